/*
 * A read-only grid built from a QTableView over a RecordTableModel, with a band header above and a
 * sum footer below in one vertical layout. setRecords() passes the rows to the model, with any
 * result fields the column table lacks added as hidden columns. showColumns() then applies the
 * column order, hidden flags and widths, and the sort, footer and first row follow. Column moves
 * and resizes by the user are recorded only while m_applying is false. They go to QSettings
 * through a single-shot timer, and also on hide, on destruction and when the state key changes.
 * Exports build a gridexport::Table of the visible columns in their on-screen order.
 */
#include "DataGrid.h"

#include "GridFooter.h"
#include "RecordSet.h"
#include "RecordTableModel.h"
#include "Ui.h"
#include "ZebraDelegate.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows measured when columns fit their contents.
constexpr int FitSampleRows = 200;
// Exports of more rows than this can take over a second: they show their progress.
constexpr int ExportProgressRows = 20000;
// A remembered width beyond this is not one a user gave: the setting is damaged.
constexpr int MaxRememberedWidth = 10000;
// The save timer restarts on every resize or move, so the settings are written 500 ms after the
// last one.
constexpr int SaveDelayMs = 500;

// Each state key gets its own group: "f_Screen/cxGrid1" becomes "grids/f_Screen/cxGrid1", holding
// "order" and a "widths" subgroup.
QString settingsGroup(const QString &key)
{
    return QStringLiteral("grids/") + key;
}

} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QFrame(parent), m_model(new RecordTableModel(this)), m_view(new QTableView(this)),
      m_bandHeader(new GridBandHeader(m_view, this)), m_footer(new GridFooter(m_view, this)),
      m_saveTimer(new QTimer(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_view->setModel(m_model);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setItemDelegate(new ZebraDelegate(m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    // Rows are chosen with the arrows; Tab moves on to the screen's next control.
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    // Fixed row height: the font's line height plus 8 pixels of padding.
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Every row the same height: nothing is measured per row.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fitting columns to their contents measures a sample of rows, not all of them.
    m_view->horizontalHeader()->setResizeContentsPrecision(FitSampleRows);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setSectionsMovable(true);
    // Rows keep the query's order until a column is chosen.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_view->installEventFilter(this);

    // Every grid exports itself, so no screen needs code of its own for it.
    m_exportXlsx = new QAction(QStringLiteral("Exportar para Excel…"), m_view);
    m_exportXlsx->setObjectName(QStringLiteral("actExportarExcel"));
    m_exportXlsx->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_exportXlsx->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_exportCsv = new QAction(QStringLiteral("Exportar CSV…"), m_view);
    m_exportCsv->setObjectName(QStringLiteral("actExportarCsv"));
    m_exportCsv->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_view->addAction(m_exportXlsx);
    m_view->addAction(m_exportCsv);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_exportXlsx, &QAction::triggered, this, [this] { askAndExport(gridexport::Format::Xlsx); });
    connect(m_exportCsv, &QAction::triggered, this, [this] { askAndExport(gridexport::Format::Csv); });

    m_bandHeader->hide();
    m_footer->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bandHeader);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    connect(m_view, &QTableView::clicked, this,
            [this](const QModelIndex &index) { emit rowClicked(index.row()); });
    connect(m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });

    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &DataGrid::saveState);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { userResized(column, width); });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionMoved, this, &DataGrid::userMoved);
}

DataGrid::~DataGrid()
{
    // Writes changes the timer has not written yet; saveState() also stops the timer.
    saveState();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    // The remembered state is read before clear(), whose setRecords() calls showColumns(), which
    // applies it.
    loadState();
    clear();
}

void DataGrid::setBands(const QList<GridBand> &bands)
{
    m_bandHeader->setBands(bands);
    m_bandHeader->setVisible(!bands.isEmpty());
    // A band stands over the columns at its place: a column dragged away would sit under another title.
    m_view->horizontalHeader()->setSectionsMovable(bands.isEmpty());
    showColumns();
}

void DataGrid::setStateKey(const QString &key)
{
    // Same key: nothing is saved or reread.
    if (key == m_stateKey)
        return;
    // Pending changes are written under the old key before the new key's state is read.
    saveState();
    m_stateKey = key;
    loadState();
    showColumns();
}

void DataGrid::sortBy(const QString &field, Qt::SortOrder order)
{
    m_view->sortByColumn(requireColumn(field), order);
}

void DataGrid::load(Query &query)
{
    setRecords(RecordSet::read(query));
}

void DataGrid::clear()
{
    // An empty set named after the column table adds no extra columns, and requireField() finds
    // every column.
    setRecords(RecordSet(fieldNames(m_columns), {}));
}

void DataGrid::setRecords(const RecordSet &records)
{
    QList<GridColumn> shown = m_columns;
    // Each result field the column table does not name is appended as a hidden text column, 100
    // pixels wide.
    for (const QString &field : records.fields()) {
        if (RecordSet::fieldIndex(fieldNames(shown), field) < 0)
            shown << GridColumn{field, {}, 100, ColumnKind::Text, true};
    }
    QList<int> sources;
    // requireField() throws for a column-table field the result lacks, before m_shown or the model
    // change, so the grid stays as it was.
    for (const GridColumn &column : shown)
        sources << records.requireField(column.field);

    const QHeaderView *header = m_view->horizontalHeader();
    // The sort column and order are read before the model reset and applied again afterwards, so a
    // chosen column also sorts the new rows.
    const int sortColumn = header->sortIndicatorSection();
    const Qt::SortOrder sortOrder = header->sortIndicatorOrder();
    m_shown = shown;
    {
        // New sections take default widths as the model changes: not the user's doing either.
        const QScopedValueRollback applying(m_applying, true);
        m_model->reset(records, shown, sources);
    }
    showColumns();
    m_view->sortByColumn(sortColumn, sortOrder);
    updateFooter();
    // The first row becomes current when there is one; -1 clears the current row and the
    // selection.
    setCurrentRow(rowCount() > 0 ? 0 : -1);
    emit loaded();
}

void DataGrid::showColumns()
{
    // While set, the header's resize and move signals from the lines below are ignored by
    // userResized() and userMoved().
    const QScopedValueRollback applying(m_applying, true);
    QHeaderView *header = m_view->horizontalHeader();
    const QList<int> order = columnOrder();
    // Each visual slot in turn receives the logical column meant for it; earlier slots are already
    // settled. Example: order [2,0,1] from [0,1,2]: logical 2 moves from visual 2 to 0, giving
    // [2,0,1], and the rest already fit.
    for (int visual = 0; visual < order.size(); ++visual) {
        const int from = header->visualIndex(order.at(visual));
        if (from != visual)
            header->moveSection(from, visual);
    }
    bool userSized = false;
    for (int c = 0; c < m_shown.size(); ++c) {
        m_view->setColumnHidden(c, m_shown.at(c).hidden);
        // Only column-table columns take a remembered width, looked up by upper-case field; -1
        // means none, and the column table's width is used.
        const int width = c < m_columns.size() ? m_widths.value(m_shown.at(c).field.toUpper(), -1) : -1;
        userSized = userSized || width > 0;
        m_view->setColumnWidth(c, width > 0 ? width : m_shown.at(c).width);
    }
    if (!m_fitContents)
        return;
    // Columns the user sized keep their width; the others fit what they show.
    if (!userSized) {
        // With no remembered width at all, every column fits its contents.
        m_view->resizeColumnsToContents();
        return;
    }
    // Otherwise only visible columns the user never sized are fitted.
    for (int c = 0; c < m_shown.size(); ++c)
        if (!m_shown.at(c).hidden && !m_widths.contains(m_shown.at(c).field.toUpper()))
            m_view->resizeColumnToContents(c);
}

QList<int> DataGrid::columnOrder() const
{
    QList<int> order;
    // The saved order is used only when columns can be moved and it names as many fields as the
    // table. An unknown or repeated field stops the loop. Example: table A,B,C with saved C,A,X
    // stops at X with [2,0], so the table order 0,1,2 is used.
    if (m_view->horizontalHeader()->sectionsMovable() && m_order.size() == m_columns.size()) {
        for (const QString &field : m_order) {
            const int column = RecordSet::fieldIndex(fieldNames(m_columns), field);
            if (column < 0 || order.contains(column))
                break;
            order << column;
        }
    }
    // An order saved for other columns is stale: the column table's own order stands.
    if (order.size() != m_columns.size()) {
        order.clear();
        for (int c = 0; c < m_columns.size(); ++c)
            order << c;
    }
    // The hidden extra columns always follow, in the result's order.
    for (int c = m_columns.size(); c < m_shown.size(); ++c)
        order << c;
    return order;
}

void DataGrid::userResized(int column, int width)
{
    // Resizes made by the grid itself, resizes of the extra columns, and widths of zero or less
    // are not remembered.
    if (m_applying || column < 0 || column >= m_columns.size() || width <= 0)
        return;
    // Upper-case keys match the ones loadState() and showColumns() use.
    m_widths.insert(m_columns.at(column).field.toUpper(), width);
    m_unsaved = true;
    m_saveTimer->start();
}

void DataGrid::userMoved()
{
    if (m_applying)
        return;
    const QHeaderView *header = m_view->horizontalHeader();
    m_order.clear();
    // The order is rebuilt from the whole header in visual order, skipping the extra columns.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < m_columns.size())
            m_order << m_columns.at(logical).field;
    }
    m_unsaved = true;
    m_saveTimer->start();
}

void DataGrid::loadState()
{
    // With no key, m_order and m_widths keep what they hold.
    if (m_stateKey.isEmpty())
        return;
    // What the user changed a moment ago is written before it is read back.
    saveState();
    m_order.clear();
    m_widths.clear();
    QSettings settings;
    settings.beginGroup(settingsGroup(m_stateKey));
    m_order = settings.value(QStringLiteral("order")).toStringList();
    settings.beginGroup(QStringLiteral("widths"));
    for (const QString &field : settings.childKeys()) {
        bool number = false;
        const int width = settings.value(field).toInt(&number);
        // Only whole numbers from 1 to MaxRememberedWidth are kept: "abc" or 20000 is dropped.
        if (number && width > 0 && width <= MaxRememberedWidth)
            m_widths.insert(field.toUpper(), width);
    }
}

void DataGrid::saveState()
{
    m_saveTimer->stop();
    // Nothing is written when nothing changed since the last write or there is no key.
    if (!m_unsaved || m_stateKey.isEmpty())
        return;
    m_unsaved = false;
    QSettings settings;
    settings.beginGroup(settingsGroup(m_stateKey));
    // Removing the whole group first drops the widths of fields that are gone and any old order.
    settings.remove(QString());
    // An empty order is not written, so it reads back as an empty list, meaning the table's own
    // order.
    if (!m_order.isEmpty())
        settings.setValue(QStringLiteral("order"), m_order);
    settings.beginGroup(QStringLiteral("widths"));
    for (auto width = m_widths.cbegin(); width != m_widths.cend(); ++width)
        settings.setValue(width.key(), width.value());
}

void DataGrid::updateFooter()
{
    QHash<int, QString> texts;
    for (int c = 0; c < m_shown.size(); ++c) {
        if (!m_shown.at(c).footerSum)
            continue;
        // Whole cents add up exactly, where doubles would drift.
        texts.insert(c, cellformat::cents(m_shown.at(c).kind, m_model->sumCents(c)));
    }
    m_footer->setTexts(texts);
    // The footer shows only when some column-table column asks for a sum.
    m_footer->setVisible(std::any_of(m_columns.cbegin(), m_columns.cend(),
                                     [](const GridColumn &column) { return column.footerSum; }));
}

int DataGrid::rowCount() const
{
    return m_model->rowCount();
}

int DataGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0) {
        // A negative row clears both the current index and the selection.
        m_view->setCurrentIndex(QModelIndex());
        m_view->clearSelection();
        return;
    }
    // selectRow() also makes the row current, which emits currentRowChanged through the connection
    // in the constructor.
    m_view->selectRow(row);
}

int DataGrid::columnIndex(const QString &field) const
{
    return RecordSet::fieldIndex(fieldNames(m_shown), field);
}

int DataGrid::requireColumn(const QString &field) const
{
    return RecordSet::requireField(fieldNames(m_shown), field);
}

QVariant DataGrid::value(int row, const QString &field) const
{
    // An unknown field throws before the row is checked; an out-of-range row gives an invalid
    // QVariant.
    const int column = requireColumn(field);
    if (row < 0 || row >= rowCount())
        return {};
    return m_model->value(row, column);
}

QString DataGrid::text(int row, const QString &field) const
{
    // Formats by the column's kind through cellformat::edit.
    return cellformat::edit(column(requireColumn(field)).kind, value(row, field));
}

QString DataGrid::footerText(const QString &field) const
{
    // An unknown field gives -1, which is passed to the footer as it is.
    return m_footer->text(columnIndex(field));
}

gridexport::Table DataGrid::exportTable() const
{
    gridexport::Table table;
    // Visible columns in the order the user sees them (titles may have been dragged).
    QList<int> columns;
    const QHeaderView *header = m_view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Hidden columns, including the extra result fields, are left out.
        if (!m_view->isColumnHidden(logical))
            columns << logical;
    }
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &shown = column(columns.at(i));
        table.columns << shown;
        if (shown.footerSum)
            table.footerCents.insert(i, m_model->sumCents(columns.at(i)));
    }
    table.rowCount = rowCount();
    // Maps an export column position to its model column; the lambda captures `this`, so the table
    // must not outlive the grid.
    table.value = [this, columns](int row, int c) {
        return m_model->value(row, columns.at(c));
    };
    return table;
}

bool DataGrid::exportTo(const QString &path, gridexport::Format format)
{
    const gridexport::Table table = exportTable();
    // Up to 20000 rows are written without a dialog.
    if (table.rowCount <= ExportProgressRows)
        return gridexport::write(table, format, path);
    // Progress arrives as a fraction from 0 to 1 and is scaled to 1000 steps: 0.25 shows 250.
    constexpr int steps = 1000;
    QProgressDialog dialog(QStringLiteral("Exportando..."), QStringLiteral("Cancelar"), 0, steps, this);
    dialog.setObjectName(QStringLiteral("ExportProgress"));
    dialog.setWindowTitle(QStringLiteral("Exportar"));
    // Window-modal, so that setValue() keeps the program painting and answering "Cancelar".
    dialog.setWindowModality(Qt::WindowModal);
    // The dialog appears only once the export has run for 500 ms.
    dialog.setMinimumDuration(500);
    dialog.setMinimumWidth(300);
    dialog.setValue(0);
    return gridexport::write(table, format, path, [&dialog](double done) {
        dialog.setValue(int(done * steps));
        // Returning false tells the writer to stop; exportTo() returns whatever the writer
        // returns.
        return !dialog.wasCanceled();
    });
}

void DataGrid::askAndExport(gridexport::Format format)
{
    Ui *asker = ui();
    // Without a Ui, the menu actions do nothing.
    if (!asker)
        return;
    asker->guarded([&] {
        const bool xlsx = format == gridexport::Format::Xlsx;
        const QString extension = xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
        QString name = window()->windowTitle().trimmed();
        // Characters not allowed in file names become spaces: "Clientes/Fornecedores" gives
        // "Clientes Fornecedores".
        name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral(" "));
        if (name.isEmpty())
            name = QStringLiteral("Planilha");
        QString path = asker->askSaveFileName(
            xlsx ? QStringLiteral("Exportar para Excel") : QStringLiteral("Exportar CSV"),
            QDir::home().filePath(name + extension),
            xlsx ? QStringLiteral("Planilha do Excel (*.xlsx)")
                 : QStringLiteral("CSV separado por ponto e vírgula (*.csv)"),
            window());
        // An empty path means the user cancelled the file dialog.
        if (path.isEmpty())
            return;
        // The extension is compared without case, so "dados.XLSX" is kept as typed.
        if (!path.endsWith(extension, Qt::CaseInsensitive))
            path += extension;
        exportTo(path, format);
    });
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only key releases on the view itself are forwarded, and the event then goes on as usual.
    if (watched == m_view && event->type() == QEvent::KeyRelease)
        emit keyReleased(static_cast<QKeyEvent *>(event)->key());
    return QFrame::eventFilter(watched, event);
}

void DataGrid::hideEvent(QHideEvent *event)
{
    // The screen is closing (or the grid's page was left): keep what the user set now.
    saveState();
    QFrame::hideEvent(event);
}
