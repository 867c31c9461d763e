#pragma once

#include "GridColumn.h"
#include "RecordSet.h"

#include <QAbstractTableModel>
#include <QList>

#include <vector>

// The rows of a RecordSet as a table of columns of given kinds. Values stay raw: a cell is
// formatted only when its text is asked for (painting), typed only when its value is. Sorting
// keeps a permutation of the record's rows.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordTableModel(QObject *parent = nullptr);

    // sources: for each column, its field in the records. Rows come in the records' order.
    void reset(const RecordSet &records, const QList<GridColumn> &columns, const QList<int> &sources);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Numbers by value, dates by time, texts in the locale's order; nulls after everything
    // going up and before everything going down. Equal values keep the records' order.
    // Column -1 brings back the records' order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The value of a shown row, typed after its column's kind; null is an invalid QVariant.
    QVariant value(int row, int column) const;
    // The column's sum in whole cents.
    qint64 sumCents(int column) const;

private:
    int recordRow(int row) const { return m_order.empty() ? row : m_order[row]; }
    QVariant raw(int row, int column) const;

    RecordSet m_records;
    QList<GridColumn> m_columns;
    QList<int> m_sources;
    // Shown row -> record row; empty while rows are in the records' order.
    std::vector<int> m_order;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
