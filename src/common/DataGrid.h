#pragma once

#include "GridBandHeader.h"
#include "GridColumn.h"
#include "GridExport.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QVariant>

class GridFooter;
class QAction;
class Ui;
class Query;
class QTableView;
class RecordSet;
class RecordTableModel;

// The read-only grid of every list screen: a copy of a query's rows shown as zebra-striped
// whole rows, with columns described by a table of values, sorting by a column, an optional
// footer of sums and optional bands over the column titles.
//
// Rows are counted as shown (after sorting). Fields of the result that the column table
// does not name are kept as hidden columns, so that value() reads every field of a row.
class DataGrid : public QFrame {
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    // Sets the columns shown, in order, and empties the grid.
    void setColumns(const QList<GridColumn> &columns);
    // Empty: no band row.
    void setBands(const QList<GridBand> &bands);
    // Sorts now and after every load until the user clicks another column title.
    void sortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    // Each load widens or narrows the columns to their titles and the values of the first rows
    // instead of the widths of the column table.
    void setColumnsFitContents(bool on) { m_fitContents = on; }

    // Reads every row of an opened query. A field of the column table that the result lacks
    // throws DbError and leaves the grid as it was.
    void load(Query &query);
    void setRecords(const RecordSet &records);
    // No rows, as a closed table.
    void clear();

    int rowCount() const;
    // -1 when no row is current.
    int currentRow() const;
    void setCurrentRow(int row);
    // The row's value of a field, typed after its column's kind (dates as QDate, numbers
    // as double); a null value gives an invalid QVariant. Unknown fields throw DbError.
    QVariant value(int row, const QString &field) const;
    // The value as an edit receives it when a screen copies it: empty for null, numbers with
    // a decimal comma, money with two decimals, dates dd/MM/yyyy.
    QString text(int row, const QString &field) const;
    // Column of a field, matched without regard to case; -1 when there is none.
    int columnIndex(const QString &field) const;
    // The footer's text under a column (empty when it has no sum).
    QString footerText(const QString &field) const;

    // Writes the visible columns in their order, the rows in their current order and the footer
    // sums to a file. Many rows show a progress dialog with "Cancelar"; false when cancelled.
    // A file that cannot be written throws UserError and leaves nothing under `path`.
    bool exportTo(const QString &path, gridexport::Format format);
    // The context menu's "Exportar para Excel…" (Ctrl+E) and "Exportar CSV…": asks for the file name
    // and exports, showing any failure.
    void askAndExport(gridexport::Format format);
    // The Ui that asks for the file name; by default the one of the screen holding the grid.
    void setUi(Ui *ui) { m_ui = ui; }

    QTableView *view() const { return m_view; }
    GridBandHeader *bandHeader() const { return m_bandHeader; }
    GridFooter *footer() const { return m_footer; }

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void currentRowChanged(int row);
    // A key released while the grid has the focus (screens delete a row on Delete).
    void keyReleased(int key);
    // The rows of a load (or a clear) are in place and sorted.
    void loaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const GridColumn &column(int index) const { return m_shown.at(index); }
    int requireColumn(const QString &field) const;
    void showColumns();
    void updateFooter();
    Ui *ui() const;
    gridexport::Table exportTable() const;

    QList<GridColumn> m_columns;
    // m_columns followed by the result's other fields, hidden: the model's columns.
    QList<GridColumn> m_shown;
    RecordTableModel *m_model;
    QTableView *m_view;
    GridBandHeader *m_bandHeader;
    GridFooter *m_footer;
    bool m_fitContents = false;
    Ui *m_ui = nullptr;
    QAction *m_exportXlsx;
    QAction *m_exportCsv;
};
