/*
 * Every call looks the connection up by name without opening it, so a copy follows whatever
 * connection holds that name when it runs.
 */
#include "TConexao.h"

#include "Database.h"

TConexao::TConexao() : m_connectionName(Database::defaultConnectionName()) {}

TConexao::TConexao(const QString &connectionName) : m_connectionName(connectionName) {}

Query TConexao::CriarQuery() const
{
    return Query(GetCon());
}

Query TConexao::open(const QString &sql, const QVariantHash &bindings) const
{
    Query q = CriarQuery();
    q.setSql(sql).bindAll(bindings);
    q.open();
    // Returned positioned on the first row; eof() is true at once for an empty result.
    return q;
}

void TConexao::execute(const QString &sql, const QVariantHash &bindings) const
{
    Query q = CriarQuery();
    q.setSql(sql).bindAll(bindings);
    q.exec();
}

QSqlDatabase TConexao::GetCon() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

Dialect TConexao::dialect() const
{
    return Dialect::of(GetCon());
}
