#pragma once

#include "db/TConexao.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// Rows of one table written many to a statement ("INSERT INTO T (A, B) VALUES (?, ?), (?, ?), ..."),
// prepared once and executed again for each full batch: far fewer round trips and statement
// executions than one insert per row. Values are appended in column order; every value is bound.
// Runs inside the caller's transaction.
class BulkInsert {
public:
    BulkInsert(const TConexao &conexao, const QString &table, const QStringList &columns,
               int rowsPerStatement);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    BulkInsert &operator<<(const QVariant &value)
    {
        m_values.append(value);
        if (m_values.size() == m_batchValues)
            flush();
        return *this;
    }

    // Writes the rows still waiting; returns the number of rows written in all.
    qint64 finish();

private:
    void flush();
    QString statement(int rows) const;
    void fail(const QSqlQuery &query) const;

    TConexao m_conexao;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    qsizetype m_batchValues;
    std::unique_ptr<QSqlQuery> m_full;
    QVariantList m_values;
    qint64 m_written = 0;
};
