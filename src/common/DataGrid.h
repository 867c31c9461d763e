#pragma once

#include "GridBandHeader.h"
#include "GridColumn.h"
#include "GridExport.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class GridFooter;
class QAction;
class Ui;
class Query;
class QTableView;
class QTimer;
class RecordSet;
class RecordTableModel;

// The read-only grid of every list screen: a copy of a query's rows shown as zebra-striped
// whole rows, with columns described by a table of values, sorting by a column, an optional
// footer of sums and optional bands over the column titles.
//
// Rows are counted as shown (after sorting). Fields of the result that the column table
// does not name are kept as hidden columns, so that value() reads every field of a row.
//
// Given a state key, the grid remembers the widths the user gave its columns and the order they
// were dragged into, per field, in the user's settings; a column set that changed since then keeps
// the widths of the fields it still has and its own order.
class DataGrid : public QFrame {
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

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
    // The Ui that asks for the file name (the screen holding the grid hands it its own); without one
    // the grid does not export from its menu.
    void setUi(Ui *ui) { m_ui = ui; }
    // Where the user's widths and order are kept (e.g. "f_Screen/cxGrid1"); what was kept there is
    // applied now and whenever the columns are set. Empty: nothing is remembered.
    void setStateKey(const QString &key);
    QString stateKey() const { return m_stateKey; }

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
    void hideEvent(QHideEvent *event) override;

private:
    const GridColumn &column(int index) const { return m_shown.at(index); }
    int requireColumn(const QString &field) const;
    void showColumns();
    void updateFooter();
    // Logical columns in the order they are shown: the user's order when it fits the columns.
    QList<int> columnOrder() const;
    void userResized(int column, int width);
    void userMoved();
    void loadState();
    void saveState();
    Ui *ui() const { return m_ui; }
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

    QString m_stateKey;
    // The user's order of the column table's fields; empty for the table's own order.
    QStringList m_order;
    // Widths the user gave, by upper-case field.
    QHash<QString, int> m_widths;
    // Set while the grid itself moves and sizes columns, which is not the user's doing.
    bool m_applying = false;
    bool m_unsaved = false;
    // Dragging a column's edge resizes it many times a second: the settings are written once it stops.
    QTimer *m_saveTimer;
};
