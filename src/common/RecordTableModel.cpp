/*
 * Presents a RecordSet as a read-only Qt table model, with columns described by GridColumn and
 * mapped through m_sources to fields of the set. Sorting never moves records: sort builds one key
 * per row, ranks texts once per distinct text with the locale's collator, and stores the new order
 * in m_order. recordRow turns a shown row into a record row, and persistent indexes are moved
 * along. Cells pass through cellformat helpers by column kind, for display, for typed access and
 * for totals in cents.
 */
#include "RecordTableModel.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <numeric>

namespace {

// What a sort compares for one row: its group (numbers before dates before texts, nulls last)
// and, within the group, a whole number or a decimal.
enum class Group : quint8 { Number, Date, Stamp, Time, Text, Null };

struct SortKey {
    // Null is the default group, so rows left with a default key sort after all others in
    // ascending order.
    Group group = Group::Null;
    bool whole = false;
    qint64 integer = 0; // whole numbers, days, milliseconds; a text's id, later its rank
    double number = 0;
};

bool lessThan(const SortKey &a, const SortKey &b)
{
    // Groups compare first: any number precedes any date, and a null follows everything in
    // ascending order and precedes everything in descending order.
    if (a.group != b.group)
        return a.group < b.group;
    // Two whole numbers compare exactly as integers; if either is a decimal, both compare as
    // doubles, so 2 and 2.5 compare as 2.0 < 2.5.
    if (a.group == Group::Number && !(a.whole && b.whole))
        return a.number < b.number;
    return a.integer < b.integer;
}

// The key of a typed value; a text gets the id it is ranked by later.
SortKey keyOf(const QVariant &value, qint64 textId, std::vector<QString> &extraTexts)
{
    SortKey key;
    if (!value.isValid() || value.isNull())
        return key;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    // Bool sorts as the whole numbers 0 and 1.
    case QMetaType::Bool:
        key.group = Group::Number;
        key.whole = true;
        key.integer = value.toLongLong();
        key.number = static_cast<double>(key.integer);
        return key;
    case QMetaType::Double:
    case QMetaType::Float:
        key.group = Group::Number;
        key.number = value.toDouble();
        return key;
    case QMetaType::QDate:
        key.group = Group::Date;
        key.integer = value.toDate().toJulianDay();
        return key;
    case QMetaType::QDateTime:
        key.group = Group::Stamp;
        // Stamps compare by instant, so local and UTC values interleave in real-time order.
        key.integer = value.toDateTime().toMSecsSinceEpoch();
        return key;
    case QMetaType::QTime:
        key.group = Group::Time;
        key.integer = value.toTime().msecsSinceStartOfDay();
        return key;
    default:
        key.group = Group::Text;
        // Every other type, texts included, keys as text. A kept text uses its code; any other
        // value gets a negative id (-1 for the first extra, -2 for the second), and its string is
        // saved for ranking.
        if (textId >= 0) {
            key.integer = textId;
        } else {
            key.integer = -1 - static_cast<qint64>(extraTexts.size());
            extraTexts.push_back(value.toString());
        }
        return key;
    }
}

} // namespace

RecordTableModel::RecordTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordTableModel::reset(const RecordSet &records, const QList<GridColumn> &columns,
                             const QList<int> &sources)
{
    // The sort state is dropped together with the data, so a later sort call always runs, even on
    // the column that was sorted before.
    beginResetModel();
    m_records = records;
    m_columns = columns;
    m_sources = sources;
    m_order.clear();
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    endResetModel();
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records.rowCount();
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordTableModel::raw(int row, int column) const
{
    // The shown row goes through recordRow and the column through m_sources to reach the cell in
    // the RecordSet.
    return m_records.value(recordRow(row), m_sources.at(column));
}

QVariant RecordTableModel::value(int row, int column) const
{
    return cellformat::typed(m_columns.at(column).kind, raw(row, column));
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Display formatting starts from the raw value, while UserRole gives the value typed by
        // the column's kind.
        return cellformat::display(m_columns.at(index.column()).kind, raw(index.row(), index.column()));
    case Qt::UserRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (m_columns.at(index.column()).isNumeric())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal captions are supplied; row headers fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).caption();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void RecordTableModel::sort(int column, Qt::SortOrder order)
{
    if (column >= m_columns.size())
        return;
    // A negative column means no sort: sorted stays empty and the order is recorded as ascending.
    if (column < 0)
        order = Qt::AscendingOrder;
    // Repeating the current sort does nothing, so no layout change is emitted.
    if (column == m_sortColumn && order == m_sortOrder)
        return;

    const int rows = m_records.rowCount();
    std::vector<int> sorted;
    if (column >= 0) {
        const int source = m_sources.at(column);
        const ColumnKind kind = m_columns.at(column).kind;
        // Texts kept once are typed and keyed once, not once per row.
        std::vector<QString> extraTexts;
        const int textCount = m_records.textCount(source);
        std::vector<SortKey> codeKeys;
        codeKeys.reserve(textCount);
        // Each kept text is typed by the column's kind and keyed once, with its code as its id.
        for (int code = 0; code < textCount; ++code)
            codeKeys.push_back(
                keyOf(cellformat::typed(kind, m_records.textAt(source, code)), code, extraTexts));
        std::vector<SortKey> keys(rows);
        for (int r = 0; r < rows; ++r) {
            // Null rows keep the default key, in group Null.
            if (m_records.isNull(r, source))
                continue;
            const int code = m_records.textCode(r, source);
            // A row with a text code reuses that text's key; any other value is typed and keyed on
            // its own.
            keys[r] = code >= 0 ? codeKeys[code]
                                : keyOf(cellformat::typed(kind, m_records.value(r, source)), -1, extraTexts);
        }

        // Texts are ranked in the locale's order once per distinct text (id >= 0: a kept text;
        // id < 0: one not kept, -1 - its place in extraTexts).
        const auto textOf = [&](qint64 id) {
            return id >= 0 ? m_records.textAt(source, static_cast<int>(id))
                           : extraTexts[static_cast<size_t>(-1 - id)];
        };
        std::vector<qint64> ids;
        // Only the kept texts that some row still keys as text are ranked; a text that typed into
        // another group is skipped.
        std::vector<bool> used(textCount, false);
        for (const SortKey &key : keys)
            if (key.group == Group::Text && key.integer >= 0)
                used[key.integer] = true;
        for (int code = 0; code < textCount; ++code)
            if (used[code])
                ids.push_back(code);
        for (size_t i = 0; i < extraTexts.size(); ++i)
            ids.push_back(-1 - static_cast<qint64>(i));
        if (!ids.empty()) {
            QCollator collator;
            std::vector<QCollatorSortKey> collated;
            collated.reserve(ids.size());
            for (const qint64 id : ids)
                collated.push_back(collator.sortKey(textOf(id)));
            std::vector<int> byText(ids.size());
            std::iota(byText.begin(), byText.end(), 0);
            std::stable_sort(byText.begin(), byText.end(),
                             [&](int a, int b) { return collated[a].compare(collated[b]) < 0; });
            std::vector<qint64> codeRanks(textCount, 0);
            std::vector<qint64> extraRanks(extraTexts.size(), 0);
            qint64 rank = 0;
            for (size_t i = 0; i < byText.size(); ++i) {
                // Equal collation keys share a rank, so texts sorted as a, b, b get ranks 0, 1, 1
                // and tie in the row sort.
                if (i > 0 && collated[byText[i - 1]].compare(collated[byText[i]]) != 0)
                    ++rank;
                const qint64 id = ids[byText[i]];
                (id >= 0 ? codeRanks[id] : extraRanks[-1 - id]) = rank;
            }
            for (SortKey &key : keys)
                if (key.group == Group::Text)
                    key.integer = key.integer >= 0 ? codeRanks[key.integer] : extraRanks[-1 - key.integer];
        }

        sorted.resize(rows);
        std::iota(sorted.begin(), sorted.end(), 0);
        // Stable sorts keep ties in record order. Descending swaps the arguments instead of
        // reversing the result, so ties still keep record order while nulls come first.
        if (order == Qt::AscendingOrder)
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](int a, int b) { return lessThan(keys[a], keys[b]); });
        else
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](int a, int b) { return lessThan(keys[b], keys[a]); });
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Selected and current rows follow their records to where they now stand.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> recordRows;
    recordRows.reserve(before.size());
    for (const QModelIndex &index : before)
        recordRows.push_back(recordRow(index.row()));
    m_order = std::move(sorted);
    m_sortColumn = column;
    m_sortOrder = order;
    if (!before.isEmpty()) {
        // The inverse of the new order: shownRow[record] is the row where that record now stands.
        std::vector<int> shownRow(rows);
        for (int r = 0; r < rows; ++r)
            shownRow[recordRow(r)] = r;
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after << index(shownRow[recordRows[i]], before.at(i).column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

qint64 RecordTableModel::sumCents(int column) const
{
    // Sums the column in cents: each value is typed by kind, null rows are skipped, and a value
    // that types to invalid counts as 0. Each kept text is converted once, and every row with that
    // text code reuses the result.
    const int source = m_sources.at(column);
    const ColumnKind kind = m_columns.at(column).kind;
    const auto cents = [kind](const QVariant &raw) -> qint64 {
        const QVariant value = cellformat::typed(kind, raw);
        return value.isValid() ? cellformat::toCents(value) : 0;
    };
    std::vector<qint64> codeCents;
    codeCents.reserve(m_records.textCount(source));
    for (int code = 0; code < m_records.textCount(source); ++code)
        codeCents.push_back(cents(m_records.textAt(source, code)));
    qint64 total = 0;
    for (int r = 0; r < m_records.rowCount(); ++r) {
        if (m_records.isNull(r, source))
            continue;
        const int code = m_records.textCode(r, source);
        total += code >= 0 ? codeCents[code] : cents(m_records.value(r, source));
    }
    return total;
}
