#include "TConexao.h"

#include "Database.h"

TConexao::TConexao() : m_connectionName(Database::defaultConnectionName()) {}

TConexao::TConexao(const QString &connectionName) : m_connectionName(connectionName) {}

Query TConexao::CriarQuery() const
{
    return Query(GetCon());
}

QSqlDatabase TConexao::GetCon() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

Dialect TConexao::dialect() const
{
    return Dialect::of(GetCon());
}
