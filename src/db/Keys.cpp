#include "Keys.h"

#include "Database.h"
#include "DbError.h"
#include "Transaction.h"

#include <QRegularExpression>
#include <QSqlDatabase>

#include <stdexcept>

namespace {

qint64 stepOn(const TConexao &conexao, const QString &sql, const QVariantHash &values, const QString &column)
{
    if (!Transaction::isActive(conexao))
        throw std::logic_error("keys and counters are taken inside a write transaction");
    if (!conexao.dialect().keysFromCounter())
        return conexao.open(sql, values).value(column).toLongLong();
    const QString name = keyConnectionName(conexao.connectionName());
    if (!QSqlDatabase::contains(name))
        Database::openCompanion(conexao.connectionName(), name);
    try {
        return TConexao(name).open(sql, values).value(column).toLongLong();
    } catch (const DbError &e) {
        // The server went away while this connection sat idle (a restart the user's own
        // connection has already got over): the failed statement closed it, the next one
        // opens it again. Stepping a counter twice at worst leaves one value unused.
        if (!e.connectionLost())
            throw;
        return TConexao(name).open(sql, values).value(column).toLongLong();
    }
}

} // namespace

qint64 stepCounter(const TConexao &conexao, const QString &sql, const QString &column)
{
    return stepOn(conexao, sql, {}, column);
}

QString keyConnectionName(const QString &connectionName)
{
    return connectionName + QStringLiteral("/chaves");
}

qint64 nextKey(const TConexao &conexao, const QString &table, const QString &keyColumn)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(keyColumn).hasMatch())
        throw std::invalid_argument("nextKey: table and column must be plain identifiers");
    if (!Transaction::isActive(conexao))
        throw std::logic_error("nextKey: keys are allocated inside a write transaction");
    if (!conexao.dialect().keysFromCounter())
        return conexao
            .open(QStringLiteral("SELECT COALESCE(MAX(%1) + 1, 1) AS NEXTKEY FROM %2").arg(keyColumn, table))
            .value(QStringLiteral("NEXTKEY"))
            .toLongLong();
    // The counter never falls below the highest stored key, so a writer that gave the table a
    // higher key of its own (the demonstration data, an import) is stepped over.
    return stepOn(conexao,
                  QStringLiteral("INSERT INTO CONTADORCHAVE (TABELA, ULTIMA) "
                                 "SELECT :tabela, COALESCE(MAX(%2), 0) + 1 FROM %1 "
                                 "ON CONFLICT (TABELA) DO UPDATE "
                                 "SET ULTIMA = GREATEST(CONTADORCHAVE.ULTIMA + 1, EXCLUDED.ULTIMA) "
                                 "RETURNING ULTIMA")
                      .arg(table, keyColumn),
                  {{QStringLiteral("tabela"), table.toUpper()}}, QStringLiteral("ULTIMA"));
}
