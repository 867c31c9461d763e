/*
 * Runs the dialect's serializing statement, with the work's number bound as :work, inside the open
 * transaction; an empty statement runs nothing.
 */
#include "Locks.h"

#include "Transaction.h"

#include <stdexcept>

void serialize(const TConexao &conexao, Serialized work)
{
    if (!Transaction::isActive(conexao))
        throw std::logic_error("serialize: the lock lasts as long as a transaction, so one must be open");
    const QString sql = conexao.dialect().serializeWork();
    if (!sql.isEmpty())
        conexao.execute(sql, {{QStringLiteral("work"), static_cast<int>(work)}});
}
