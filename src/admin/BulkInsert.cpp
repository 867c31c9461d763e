/*
 * Buffers values given through operator<< and, once a batch of rowsPerStatement rows is complete,
 * binds them all to one multi-row INSERT and executes it. The full-size statement is prepared once
 * and kept in m_full, while a shorter tail batch from finish gets a fresh query. SQL failures
 * become DbError exceptions.
 */
#include "BulkInsert.h"

#include "db/DbError.h"
#include "db/Dialect.h"

#include <QSqlError>

BulkInsert::BulkInsert(const TConexao &conexao, const QString &table, const QStringList &columns,
                       int rowsPerStatement)
    : m_conexao(conexao), m_table(table), m_columns(columns), m_rowsPerStatement(rowsPerStatement),
      m_batchValues(qsizetype(rowsPerStatement) * columns.size())
{
    m_values.reserve(m_batchValues);
}

BulkInsert::~BulkInsert() = default;

QString BulkInsert::statement(int rows) const
{
    // One placeholder group per row, e.g. three columns give "(?,?,?)", repeated rows times.
    const QString row = QLatin1Char('(') +
                        QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                        QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_table, m_columns.join(QLatin1String(", ")), QStringList(rows, row).join(QLatin1Char(',')));
}

void BulkInsert::flush()
{
    const auto rows = int(m_values.size() / m_columns.size());
    if (rows == 0)
        return;
    QSqlQuery partial(m_conexao.GetCon());
    QSqlQuery *query = &partial;
    // Only a batch of exactly m_rowsPerStatement rows reuses the cached prepared statement.
    if (rows == m_rowsPerStatement) {
        if (!m_full) {
            m_full = std::make_unique<QSqlQuery>(m_conexao.GetCon());
            if (!m_full->prepare(statement(rows)))
                fail(*m_full);
        }
        query = m_full.get();
    } else if (!partial.prepare(statement(rows))) {
        fail(partial);
    }
    for (qsizetype i = 0; i < m_values.size(); ++i)
        query->bindValue(int(i), m_values.at(i));
    if (!query->exec())
        fail(*query);
    m_written += rows;
    m_values.clear();
}

qint64 BulkInsert::finish()
{
    flush();
    // Drops the prepared statement once no more rows will follow.
    m_full.reset();
    return m_written;
}

void BulkInsert::fail(const QSqlQuery &query) const
{
    const QSqlError error = query.lastError();
    QSqlDatabase db = m_conexao.GetCon();
    const Dialect dialect = Dialect::of(db);
    // A lost connection is checked first and gets its own error, ahead of the dialect's failure
    // classification.
    if (dialect.connectionLost(db, error))
        throw DbError::lostConnection(error.text());
    throw DbError(error.text(), dialect.failure(error), dialect.brokenUniqueConstraint(error.text()));
}
