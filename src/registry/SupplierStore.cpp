/*
 * Reads and writes FORNECEDOR; insert and update bind the same parameter set from one Supplier
 * through values(), and every write runs in its own committed Transaction. nextCode reads MAX + 1
 * outside any transaction, while insert takes its code with nextKey inside its own, so the two can
 * differ when another supplier is saved in between.
 */
#include "SupplierStore.h"

#include "db/Keys.h"
#include "db/Transaction.h"

#include <utility>

namespace {

QVariantHash values(qint64 code, const Supplier &s)
{
    return {{QStringLiteral("codigo"), code},         {QStringLiteral("razao"), s.razaoSocial},
            {QStringLiteral("fantasia"), s.fantasia}, {QStringLiteral("cnpj"), s.cnpj},
            {QStringLiteral("situacao"), s.situacao}, {QStringLiteral("cep"), s.cep},
            {QStringLiteral("endereco"), s.endereco}, {QStringLiteral("cidade"), s.cidade},
            {QStringLiteral("pais"), s.pais},         {QStringLiteral("uf"), s.uf}};
}

} // namespace

SupplierStore::SupplierStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query SupplierStore::list() const
{
    return m_conexao.open(QStringLiteral("SELECT * FROM FORNECEDOR ORDER BY IDFORNEC"));
}

qint64 SupplierStore::nextCode() const
{
    // An empty table gives NULL for MAX, which COALESCE turns into 1; a highest code of 41 gives
    // 42.
    return m_conexao
        .open(QStringLiteral("SELECT COALESCE(MAX(A.IDFORNEC) + 1, 1) AS CODIGO FROM FORNECEDOR A"))
        .value(QStringLiteral("CODIGO"))
        .toLongLong();
}

qint64 SupplierStore::insert(const Supplier &supplier) const
{
    Transaction transaction(m_conexao);
    const qint64 code = nextKey(m_conexao, QStringLiteral("FORNECEDOR"), QStringLiteral("IDFORNEC"));
    m_conexao.execute(
        QStringLiteral("INSERT INTO FORNECEDOR (IDFORNEC, RAZAOSOCIAL, FANTASIA, CNPJ, SITUACAO, "
                       "CEP, ENDERECO, CIDADE, PAIS, UF) "
                       "VALUES (:codigo, :razao, :fantasia, :cnpj, :situacao, :cep, :endereco, "
                       ":cidade, :pais, :uf)"),
        values(code, supplier));
    transaction.commit();
    return code;
}

bool SupplierStore::update(qint64 code, const Supplier &supplier) const
{
    Transaction transaction(m_conexao);
    // Built as a query rather than through execute so its rowsAffected can be read after the
    // statement runs.
    Query q = m_conexao.CriarQuery();
    q.setSql(QStringLiteral("UPDATE FORNECEDOR SET RAZAOSOCIAL = :razao, FANTASIA = :fantasia, CNPJ = :cnpj, "
                            "SITUACAO = :situacao, CEP = :cep, ENDERECO = :endereco, CIDADE = :cidade, "
                            "PAIS = :pais, UF = :uf WHERE IDFORNEC = :codigo"))
        .bindAll(values(code, supplier))
        .exec();
    // Read before the commit; the transaction is committed even when no row matched.
    const bool found = q.rowsAffected() > 0;
    transaction.commit();
    return found;
}

void SupplierStore::remove(qint64 code) const
{
    Transaction transaction(m_conexao);
    m_conexao.execute(QStringLiteral("DELETE FROM FORNECEDOR WHERE IDFORNEC = :codigo"),
                      {{QStringLiteral("codigo"), code}});
    transaction.commit();
}
