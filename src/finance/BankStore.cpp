/*
 * Reads and writes banks and their accounts on one connection. Reads hand back open queries
 * positioned on their first row. Each insert opens a Transaction, takes its key from nextKey and
 * writes the row inside it, so key and row commit together, or join an operation already open on
 * the connection. Removals report whether a row matched.
 */
#include "BankStore.h"

#include "db/Keys.h"
#include "db/Transaction.h"

BankStore::BankStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query BankStore::banks() const
{
    return m_conexao.open(QStringLiteral("SELECT IDBANCO, BANCO FROM BANCO ORDER BY IDBANCO"));
}

Query BankStore::bankChoices() const
{
    // DESCRICAO joins key and name: bank 1 named X gives "1 - X".
    return m_conexao.open(
        QStringLiteral("SELECT A.IDBANCO, A.BANCO, A.IDBANCO || ' - ' || A.BANCO AS DESCRICAO "
                       "FROM BANCO A ORDER BY A.IDBANCO"));
}

Query BankStore::accounts() const
{
    return m_conexao.open(
        QStringLiteral("SELECT C.IDCONTA, C.IDBANCO, C.AGENCIA, C.CONTA, C.DESCRICAO, C.TITULAR, B.BANCO, "
                       "B.IDBANCO || ' - ' || B.BANCO AS DESCRICAOBANCO "
                       "FROM CONTA C INNER JOIN BANCO B ON C.IDBANCO = B.IDBANCO "
                       "ORDER BY C.IDCONTA"));
}

qint64 BankStore::insertBank(const QString &banco) const
{
    // nextKey needs this open transaction; if the INSERT throws, the destructor rolls back.
    Transaction transaction(m_conexao);
    const qint64 idBanco = nextKey(m_conexao, QStringLiteral("BANCO"), QStringLiteral("IDBANCO"));
    m_conexao.execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:idbanco, :banco)"),
                      {{QStringLiteral("idbanco"), idBanco}, {QStringLiteral("banco"), banco}});
    transaction.commit();
    return idBanco;
}

// sql must bind :id; found is false when no row had that key, for example one already deleted.
bool BankStore::remove(const QString &sql, qint64 key) const
{
    Transaction transaction(m_conexao);
    Query q = m_conexao.CriarQuery();
    q.setSql(sql).bind(QStringLiteral("id"), key).exec();
    const bool found = q.rowsAffected() > 0;
    transaction.commit();
    return found;
}

bool BankStore::removeBank(qint64 idBanco) const
{
    // Accounts and transactions of the bank stay: the ledger still shows their amounts.
    return remove(QStringLiteral("DELETE FROM BANCO WHERE IDBANCO = :id"), idBanco);
}

QString BankStore::accountDescription(const QString &agencia, const QString &conta)
{
    // agencia 0001 and conta 123 give "AG:0001 CONTA:123"; an empty part leaves just its label.
    return QStringLiteral("AG:") + agencia + QStringLiteral(" CONTA:") + conta;
}

qint64 BankStore::insertAccount(const NewAccount &account) const
{
    Transaction transaction(m_conexao);
    const qint64 idConta = nextKey(m_conexao, QStringLiteral("CONTA"), QStringLiteral("IDCONTA"));
    // Query::bind stores an empty agencia, conta or titular as null, while descricao always holds
    // its labels.
    m_conexao.execute(
        QStringLiteral("INSERT INTO CONTA (IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO, TITULAR) "
                       "VALUES (:idconta, :idbanco, :agencia, :conta, :descricao, :titular)"),
        {{QStringLiteral("idconta"), idConta},
         {QStringLiteral("idbanco"), account.idBanco},
         {QStringLiteral("agencia"), account.agencia},
         {QStringLiteral("conta"), account.conta},
         {QStringLiteral("descricao"), accountDescription(account.agencia, account.conta)},
         {QStringLiteral("titular"), account.titular}});
    transaction.commit();
    return idConta;
}

bool BankStore::removeAccount(qint64 idConta) const
{
    // Deletes only the account row; nothing here touches rows that refer to it.
    return remove(QStringLiteral("DELETE FROM CONTA WHERE IDCONTA = :id"), idConta);
}
