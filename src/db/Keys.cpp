#include "Keys.h"

#include "Transaction.h"

#include <QRegularExpression>

#include <stdexcept>

qint64 nextKey(const TConexao &conexao, const QString &table, const QString &keyColumn)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(keyColumn).hasMatch())
        throw std::invalid_argument("nextKey: table and column must be plain identifiers");
    if (!Transaction::isActive(conexao))
        throw std::logic_error("nextKey: keys are allocated inside a write transaction");

    Query q = conexao.CriarQuery();
    q.setSql(QStringLiteral("SELECT COALESCE(MAX(%1) + 1, 1) AS NEXTKEY FROM %2").arg(keyColumn, table));
    q.open();
    return q.value(QStringLiteral("NEXTKEY")).toLongLong();
}
