/*
 * Lists, inserts and renames rows of ITEM; each write is its own committed Transaction, and insert
 * takes the next IDITEM with nextKey inside that transaction before writing.
 */
#include "ItemStore.h"

#include "db/Keys.h"
#include "db/Transaction.h"

ItemStore::ItemStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query ItemStore::all() const
{
    // In code order: a changed row would otherwise move to the end on PostgreSQL.
    return m_conexao.open(QStringLiteral("SELECT * FROM ITEM ORDER BY IDITEM"));
}

qint64 ItemStore::insert(const QString &item) const
{
    Transaction transaction(m_conexao);
    // Read inside the transaction, so the key and the row it names are written together.
    const qint64 idItem = nextKey(m_conexao, QStringLiteral("ITEM"), QStringLiteral("IDITEM"));
    m_conexao.execute(QStringLiteral("INSERT INTO ITEM (IDITEM, ITEM) VALUES (:id, :item)"),
                      {{QStringLiteral("id"), idItem}, {QStringLiteral("item"), item}});
    transaction.commit();
    return idItem;
}

void ItemStore::update(qint64 idItem, const QString &item) const
{
    Transaction transaction(m_conexao);
    // Only the name changes; IDITEM is bound solely to pick the row.
    m_conexao.execute(QStringLiteral("UPDATE ITEM SET ITEM = :item WHERE IDITEM = :id"),
                      {{QStringLiteral("id"), idItem}, {QStringLiteral("item"), item}});
    transaction.commit();
}
