#include "Transaction.h"

#include <QHash>

namespace {

// Nesting depth per connection; connections are used from their own thread only.
thread_local QHash<QString, int> depths;

} // namespace

Transaction::Transaction(const TConexao &conexao) : m_conexao(conexao)
{
    int &depth = depths[conexao.connectionName()];
    m_outermost = depth == 0;
    if (m_outermost)
        run(conexao.dialect().beginWriteTransaction());
    ++depth;
}

Transaction::~Transaction()
{
    --depths[m_conexao.connectionName()];
    if (m_outermost && !m_done)
        rollback();
}

void Transaction::commit()
{
    if (m_outermost)
        run(QStringLiteral("COMMIT"));
    m_done = true;
}

bool Transaction::isActive(const TConexao &conexao)
{
    return depths.value(conexao.connectionName()) > 0;
}

void Transaction::rollback() noexcept
{
    // A lost connection took its transaction with it; a ROLLBACK would only open a new session.
    if (!m_conexao.GetCon().isOpen())
        return;
    try {
        run(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The connection went while rolling back; the server drops the transaction with it.
    }
}

void Transaction::run(const QString &statement)
{
    Query q = m_conexao.CriarQuery();
    q.setSql(statement);
    q.exec();
}
