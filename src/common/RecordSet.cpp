/*
 * Builds and reads the unchanging column store behind RecordSet. Each value passes through a
 * ColumnBuilder, which marks nulls in a bit set and picks a Cell kind. It turns the value into an
 * unsigned payload: zigzag for signed numbers and days, the bit pattern for doubles, a per-column
 * code for texts. The payload goes into PackedInts stores, which widen only when a larger one
 * arrives. Column::value reverses that encoding to give back a QVariant of the type the driver
 * gave, and once finish has trimmed every column the Data is held as const and only read.
 */
#include "RecordSet.h"

#include "db/DbError.h"
#include "db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QTime>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

// Milliseconds in one day; a stamp is stored as its Julian day times this plus its time of day.
constexpr qint64 MsecsPerDay = 86400000;

// Unsigned whole numbers stored in the fewest bytes that hold the largest one so far; a wider
// value widens the whole store once.
class PackedInts {
public:
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // Decodes element i at the current width; i must be below size().
    quint64 at(qsizetype i) const
    {
        switch (m_width) {
        case 1:
            return m_bytes[i];
        case 2:
            return load<quint16>(i);
        case 4:
            return load<quint32>(i);
        default:
            return load<quint64>(i);
        }
    }

    // Widening happens before the new slot is added, so widen rewrites only the old elements. For
    // example, three bytes holding 7, 9 and 200 become six bytes when 300 arrives (widthOf(300) is
    // 2), and 300 then takes the fourth two-byte slot.
    void append(quint64 value)
    {
        const int width = widthOf(value);
        if (width > m_width)
            widen(width);
        m_bytes.resize(m_bytes.size() + m_width);
        store(m_size++, value);
    }

    // Fills up to a size with zeros.
    void resize(qsizetype size)
    {
        // ColumnBuilder::kindIndex relies on this so that every earlier row reads 0, the first
        // kind; growing the vector value-initialises the new bytes.
        m_bytes.resize(size * m_width);
        m_size = size;
    }

    void squeeze() { m_bytes.shrink_to_fit(); }
    // Capacity rather than size, so storedBytes counts reserved space as well.
    qsizetype bytes() const { return static_cast<qsizetype>(m_bytes.capacity()); }

private:
    static int widthOf(quint64 value)
    {
        // The limits 0xff, 0xffff and 0xffffffff pick 1, 2, 4 or 8 bytes; for example, 70000 needs
        // 4.
        return value <= 0xff ? 1 : value <= 0xffff ? 2 : value <= 0xffffffffu ? 4 : 8;
    }

    template <typename T>
    T load(qsizetype i) const
    {
        T v;
        // memcpy rather than a pointer cast, because the offset i * sizeof(T) need not be aligned
        // for T; bytes are in the machine's own order, the same as store writes them.
        std::memcpy(&v, m_bytes.data() + i * sizeof(T), sizeof(T));
        return v;
    }

    // Cutting the value down to the current width loses nothing only because append has already
    // widened for any value that needs more.
    void store(qsizetype i, quint64 value)
    {
        switch (m_width) {
        case 1:
            m_bytes[i] = static_cast<quint8>(value);
            break;
        case 2: {
            const auto v = static_cast<quint16>(value);
            std::memcpy(m_bytes.data() + i * 2, &v, 2);
            break;
        }
        case 4: {
            const auto v = static_cast<quint32>(value);
            std::memcpy(m_bytes.data() + i * 4, &v, 4);
            break;
        }
        default:
            std::memcpy(m_bytes.data() + i * 8, &value, 8);
        }
    }

    void widen(int width)
    {
        // Values are read out before m_width changes, since at() decodes by m_width.
        std::vector<quint64> values(m_size);
        for (qsizetype i = 0; i < m_size; ++i)
            values[i] = at(i);
        m_width = width;
        m_bytes.assign(m_size * width, 0);
        // Reserving twice the new size, and at least 64 bytes, spares the appends that follow from
        // reallocating at once.
        m_bytes.reserve(std::max<qsizetype>(m_size * width * 2, 64));
        for (qsizetype i = 0; i < m_size; ++i)
            store(i, values[i]);
    }

    std::vector<quint8> m_bytes;
    qsizetype m_size = 0;
    int m_width = 1;
};

// Maps signed to unsigned so that small magnitudes stay small: 0 gives 0, -1 gives 1, 1 gives 2,
// -2 gives 3. For -1 the two halves are ...FE and ...FF, whose xor is 1, so a column of small
// negative numbers can stay one byte wide.
quint64 zigzag(qint64 v)
{
    return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63);
}

// Inverse of zigzag: 3 gives 1 xor -1, which is -2.
qint64 unzigzag(quint64 v)
{
    return static_cast<qint64>(v >> 1) ^ -static_cast<qint64>(v & 1);
}

// How a cell's value is kept. Anything else the driver may give is kept as it came.
enum class Cell : quint8 {
    Int,
    LongLong,
    UInt,
    ULongLong,
    Double,
    Bool,
    Date,
    Time,
    // Both stamp kinds share one encoding; only the kind decides whether the value is rebuilt as
    // local time or UTC.
    LocalStamp,
    UtcStamp,
    Text,
    // For Other, the payload is an index into the column's others list.
    Other
};

} // namespace

// fields names each column, rows counts the rows, and columns holds one Column per field in the
// same order.
struct RecordSet::Data {
    struct Column {
        // Null rows: their bit set, their payload the index of the null's type.
        std::vector<quint64> nulls;
        // The distinct metatypes of the column's nulls. A null row's payload indexes this list, so
        // a null comes back typed as the driver gave it.
        std::vector<QMetaType> nullTypes;
        // The kinds of the column's values; with more than one, kindOfRow says which.
        std::vector<Cell> kinds;
        // Stays empty while the column has one kind; once a second kind appears, it holds one
        // index into kinds per row.
        PackedInts kindOfRow;
        PackedInts payload;
        // Texts kept once each, one after the other.
        std::vector<char16_t> chars;
        // Offsets into chars: text n spans starts[n] to starts[n+1]. Because of the leading 0,
        // textCount is one less than the size of starts.
        std::vector<quint32> starts{0};
        QList<QVariant> others;

        // An empty nulls means the column never held a null; otherwise finish has sized it to
        // cover every row.
        bool isNull(qsizetype row) const { return !nulls.empty() && (nulls[row / 64] >> (row % 64) & 1u); }
        Cell kind(qsizetype row) const
        {
            // With one kind the per-row store is empty and never read. A column whose rows are all
            // null has no kinds, so callers test isNull first.
            return kinds.size() == 1 ? kinds.front() : kinds[kindOfRow.at(row)];
        }
        int textCount() const { return static_cast<int>(starts.size() - 1); }
        QStringView text(qsizetype code) const
        {
            // The view points into chars and lasts only as long as the Column.
            return QStringView(chars.data() + starts[code], starts[code + 1] - starts[code]);
        }
        QVariant value(qsizetype row) const;
    };

    QStringList fields;
    qsizetype rows = 0;
    std::vector<Column> columns;
};

QVariant RecordSet::Data::Column::value(qsizetype row) const
{
    // The payload is read before the null test because for a null row it is the index into
    // nullTypes.
    const quint64 p = payload.at(row);
    if (isNull(row))
        return QVariant(nullTypes[p]);
    switch (kind(row)) {
    case Cell::Int:
        // Int and LongLong are both zigzagged; the kind alone restores the exact QVariant type.
        return QVariant(static_cast<int>(unzigzag(p)));
    case Cell::LongLong:
        return QVariant(static_cast<qlonglong>(unzigzag(p)));
    case Cell::UInt:
        return QVariant(static_cast<uint>(p));
    case Cell::ULongLong:
        return QVariant(static_cast<qulonglong>(p));
    case Cell::Double:
        // The payload is the double's own bit pattern, as encode stored it.
        return QVariant(std::bit_cast<double>(p));
    case Cell::Bool:
        return QVariant(p != 0);
    case Cell::Date:
        return QVariant(QDate::fromJulianDay(unzigzag(p)));
    case Cell::Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(static_cast<int>(p)));
    case Cell::LocalStamp:
    case Cell::UtcStamp: {
        const qint64 msecs = unzigzag(p);
        // Division is rounded down so that a negative count still yields a time of day in range:
        // -1 gives day -1 and time 86399999, and 86400001 gives day 1 and time 1.
        const qint64 day = msecs >= 0 ? msecs / MsecsPerDay : (msecs + 1) / MsecsPerDay - 1;
        return QVariant(
            QDateTime(QDate::fromJulianDay(day),
                      QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs - day * MsecsPerDay)),
                      kind(row) == Cell::UtcStamp ? Qt::UTC : Qt::LocalTime));
    }
    case Cell::Text:
        // toString copies the kept text, so the returned value does not refer to the store.
        return QVariant(text(static_cast<qsizetype>(p)).toString());
    case Cell::Other:
        return others.at(static_cast<qsizetype>(p));
    }
    return {};
}

namespace {

// Fills one column, a value at a time.
class ColumnBuilder {
public:
    // The builder holds a reference, so the column must stay in place until finish; callers size
    // data->columns before they create builders.
    explicit ColumnBuilder(RecordSet::Data::Column &column) : m_column(column) {}

    void append(const QVariant &value)
    {
        // Rows are numbered by the builder's own count, so every value appended, null or not,
        // takes the next row.
        const qsizetype row = m_rows++;
        if (value.isNull()) {
            const size_t word = static_cast<size_t>(row / 64);
            if (word >= m_column.nulls.size())
                m_column.nulls.resize(std::max(word + 1, m_column.nulls.size() * 2));
            m_column.nulls[word] |= quint64(1) << (row % 64);
            // A null has no kind of its own: the first one stands in.
            append(0, nullTypeIndex(value.metaType()));
            return;
        }
        quint64 payload = 0;
        const Cell cell = encode(value, payload);
        append(kindIndex(cell, row), payload);
    }

    void finish()
    {
        // A column that never saw a null keeps no bits at all; otherwise it keeps exactly
        // ceil(rows / 64) words, so 130 rows give 3.
        m_column.nulls.resize(m_column.nulls.empty() ? 0 : (m_rows + 63) / 64);
        m_column.nulls.shrink_to_fit();
        m_column.payload.squeeze();
        m_column.kindOfRow.squeeze();
        m_column.chars.shrink_to_fit();
        m_column.starts.shrink_to_fit();
        // The text lookup table is needed only while texts are being appended.
        m_slots = {};
    }

private:
    void append(quint64 kind, quint64 payload)
    {
        // Kind indexes are stored per row only once a second kind exists; at that point kindIndex
        // has already filled the earlier rows with 0.
        if (!m_column.kindOfRow.isEmpty() || m_column.kinds.size() > 1)
            m_column.kindOfRow.append(kind);
        m_column.payload.append(payload);
    }

    // The position of a cell's kind in the column's kinds; the second kind starts a per-row record.
    quint64 kindIndex(Cell cell, qsizetype row)
    {
        // A linear search over at most the twelve Cell kinds.
        for (size_t i = 0; i < m_column.kinds.size(); ++i)
            if (m_column.kinds[i] == cell)
                return i;
        if (m_column.kinds.empty()) {
            m_column.kinds.push_back(cell);
            return 0;
        }
        m_column.kinds.push_back(cell);
        // On the second kind, the earlier rows (all of the first kind or null, both index 0) get
        // zeros. For example, ints in rows 0 to 4 and then a text at row 5 resize the store to 5
        // entries, and append then adds 1 for row 5.
        if (m_column.kinds.size() == 2)
            m_column.kindOfRow.resize(row);
        return m_column.kinds.size() - 1;
    }

    // Each distinct metatype of a null is stored once, and its position is the null row's payload.
    quint64 nullTypeIndex(QMetaType type)
    {
        for (size_t i = 0; i < m_column.nullTypes.size(); ++i)
            if (m_column.nullTypes[i] == type)
                return i;
        m_column.nullTypes.push_back(type);
        return m_column.nullTypes.size() - 1;
    }

    // Returns the kind and sets payload. An invalid date or time, or a date-time that is neither
    // local nor UTC, falls through to Other, where the variant is kept unchanged and reads back as
    // given.
    Cell encode(const QVariant &value, quint64 &payload)
    {
        switch (value.typeId()) {
        case QMetaType::Int:
            payload = zigzag(value.toInt());
            return Cell::Int;
        case QMetaType::LongLong:
            payload = zigzag(value.toLongLong());
            return Cell::LongLong;
        case QMetaType::UInt:
            payload = value.toUInt();
            return Cell::UInt;
        case QMetaType::ULongLong:
            payload = value.toULongLong();
            return Cell::ULongLong;
        case QMetaType::Double:
            payload = std::bit_cast<quint64>(value.toDouble());
            return Cell::Double;
        case QMetaType::Bool:
            payload = value.toBool() ? 1 : 0;
            return Cell::Bool;
        case QMetaType::QDate: {
            const QDate date = value.toDate();
            if (!date.isValid())
                break;
            // Zigzag keeps a negative Julian day representable.
            payload = zigzag(date.toJulianDay());
            return Cell::Date;
        }
        case QMetaType::QTime: {
            const QTime time = value.toTime();
            if (!time.isValid())
                break;
            payload = static_cast<quint64>(time.msecsSinceStartOfDay());
            return Cell::Time;
        }
        case QMetaType::QDateTime: {
            // The wall-clock date and time are kept, with the zone they are read in.
            const QDateTime stamp = value.toDateTime();
            if (!stamp.isValid() || (stamp.timeSpec() != Qt::LocalTime && stamp.timeSpec() != Qt::UTC))
                break;
            // The count is Julian day 0 plus the stamp's own date and time, so no conversion
            // between zones takes place.
            payload = zigzag(stamp.date().toJulianDay() * MsecsPerDay + stamp.time().msecsSinceStartOfDay());
            return stamp.timeSpec() == Qt::UTC ? Cell::UtcStamp : Cell::LocalStamp;
        }
        case QMetaType::QString:
            payload = textCode(value.toString());
            return Cell::Text;
        default:
            break;
        }
        // Others are appended in row order, so the payload is the variant's position in others.
        payload = static_cast<quint64>(m_column.others.size());
        m_column.others.append(value);
        return Cell::Other;
    }

    quint64 addText(const QString &text)
    {
        // Characters are copied as UTF-16 units; the offsets are quint32, so a column's texts
        // together must stay below 2^32 units.
        m_column.chars.insert(m_column.chars.end(), text.utf16(), text.utf16() + text.size());
        m_column.starts.push_back(static_cast<quint32>(m_column.chars.size()));
        // A new text's code is its index, which is one less than the new count.
        return static_cast<quint64>(m_column.textCount() - 1);
    }

    // Open addressing over the codes of the texts stored so far (slot: code + 1, 0 free).
    quint64 textCode(const QString &text)
    {
        // A column whose texts hardly repeat (remarks, document numbers) gains nothing from
        // looking each one up: past a sample, its texts are just stored in turn.
        if (m_uniqueTexts)
            return addText(text);
        // The check runs only once, on the 4096th text seen. If more than 2048 distinct texts are
        // stored by then, every later text is stored without lookup and the table is freed;
        // earlier duplicates keep their shared codes.
        if (++m_textsSeen == UniqueSample && m_column.textCount() > UniqueSample / 2) {
            m_uniqueTexts = true;
            m_slots = {};
            return addText(text);
        }
        // Keeps the table at most about half full, so a probe always reaches a free slot. Its size
        // starts at 64 and doubles, so it stays a power of two and the mask works.
        if (static_cast<qsizetype>(m_slots.size()) < 2 * (m_column.textCount() + 1))
            rehash(std::max<size_t>(64, m_slots.size() * 2));
        const size_t mask = m_slots.size() - 1;
        // Linear probing from the hash: a free slot means the text is new and is added under that
        // slot, while a slot whose text matches gives back its existing code.
        for (size_t i = qHash(QStringView(text)) & mask;; i = (i + 1) & mask) {
            const quint32 slot = m_slots[i];
            if (slot == 0) {
                const quint64 code = addText(text);
                m_slots[i] = static_cast<quint32>(code + 1);
                return code;
            }
            if (m_column.text(slot - 1) == text)
                return slot - 1;
        }
    }

    // Reinserts every stored code, since slot positions depend on the mask; no text comparisons
    // are needed because the codes are distinct.
    void rehash(size_t size)
    {
        m_slots.assign(size, 0);
        const size_t mask = size - 1;
        for (int code = 0; code < m_column.textCount(); ++code) {
            size_t i = qHash(m_column.text(code)) & mask;
            while (m_slots[i] != 0)
                i = (i + 1) & mask;
            m_slots[i] = static_cast<quint32>(code + 1);
        }
    }

    static constexpr qsizetype UniqueSample = 4096;

    RecordSet::Data::Column &m_column;
    qsizetype m_rows = 0;
    // A slot holds a text code plus one; 0 marks it free.
    std::vector<quint32> m_slots;
    qsizetype m_textsSeen = 0;
    bool m_uniqueTexts = false;
};

} // namespace

RecordSet::RecordSet()
{
    // Every default-constructed set shares this one empty Data, so after the first one none of
    // them allocates.
    static const auto empty = std::make_shared<const Data>();
    m_data = empty;
}

RecordSet::RecordSet(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

RecordSet::RecordSet(const QStringList &fields, const QList<QVariantList> &rows)
{
    auto data = std::make_shared<Data>();
    data->fields = fields;
    data->columns.resize(fields.size());
    // Builders bind to the columns by reference, so columns is resized before this and never again
    // while they work.
    std::vector<ColumnBuilder> builders(data->columns.begin(), data->columns.end());
    for (const QVariantList &row : rows) {
        for (size_t c = 0; c < builders.size(); ++c)
            builders[c].append(c < static_cast<size_t>(row.size()) ? row.at(c) : QVariant());
    }
    for (ColumnBuilder &builder : builders)
        builder.finish();
    data->rows = rows.size();
    m_data = std::move(data);
}

RecordSet RecordSet::read(Query &query)
{
    auto data = std::make_shared<Data>();
    data->fields = query.columns();
    const int count = static_cast<int>(data->fields.size());
    data->columns.resize(count);
    std::vector<ColumnBuilder> builders(data->columns.begin(), data->columns.end());
    // Starts from the query's current row and leaves the query at eof. Rows are counted here
    // because the builders keep only their own counts.
    for (; !query.eof(); query.next()) {
        for (int c = 0; c < count; ++c)
            builders[c].append(query.value(c));
        ++data->rows;
    }
    for (ColumnBuilder &builder : builders)
        builder.finish();
    // From here on the Data is reachable only as const.
    return RecordSet(std::shared_ptr<const Data>(std::move(data)));
}

const QStringList &RecordSet::fields() const
{
    return m_data->fields;
}

int RecordSet::rowCount() const
{
    return static_cast<int>(m_data->rows);
}

int RecordSet::fieldIndex(const QStringList &fields, const QString &field)
{
    for (int i = 0; i < fields.size(); ++i) {
        // Returns the first match, so when two fields differ only in case the earlier one wins.
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RecordSet::requireField(const QStringList &fields, const QString &field)
{
    const int index = fieldIndex(fields, field);
    if (index < 0)
        throw DbError(QStringLiteral("Campo '%1' não encontrado no resultado da consulta.").arg(field));
    return index;
}

QVariant RecordSet::value(int row, const QString &field) const
{
    return value(row, requireField(field));
}

QVariant RecordSet::value(int row, int field) const
{
    // The row is checked only in debug builds; the field goes through vector::at, which throws
    // std::out_of_range when it is out of range.
    Q_ASSERT(row >= 0 && row < rowCount());
    return m_data->columns.at(field).value(row);
}

bool RecordSet::isNull(int row, int field) const
{
    return m_data->columns.at(field).isNull(row);
}

QVariantList RecordSet::row(int row) const
{
    QVariantList values;
    values.reserve(m_data->fields.size());
    for (const Data::Column &column : m_data->columns)
        values << column.value(row);
    return values;
}

int RecordSet::textCount(int field) const
{
    return m_data->columns.at(field).textCount();
}

QString RecordSet::textAt(int field, int code) const
{
    return m_data->columns.at(field).text(code).toString();
}

int RecordSet::textCode(int row, int field) const
{
    const Data::Column &column = m_data->columns.at(field);
    // A row counts as a text only if it is not null and its kind is Text; its payload is then the
    // text code.
    if (column.isNull(row) || column.kinds.empty() || column.kind(row) != Cell::Text)
        return -1;
    return static_cast<int>(column.payload.at(row));
}

qsizetype RecordSet::storedBytes() const
{
    qsizetype bytes = 0;
    for (const Data::Column &column : m_data->columns) {
        // Counts reserved capacity: eight bytes per null word, two per UTF-16 unit, four per
        // offset, and only the QVariant itself for each other value, not what that value points
        // to.
        bytes += column.payload.bytes() + column.kindOfRow.bytes() +
                 static_cast<qsizetype>(column.nulls.capacity() * 8 + column.chars.capacity() * 2 +
                                        column.starts.capacity() * 4) +
                 column.others.size() * static_cast<qsizetype>(sizeof(QVariant));
    }
    return bytes;
}
