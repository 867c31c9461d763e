/*
 * Reads and writes the FILIAL table: branches() lists every row, while insertBranch and
 * updateBranch each run one statement inside a Transaction that is committed only after that
 * statement returns. Both writes bind their values through branchValues, so the insert and the
 * update fill the same fourteen named parameters from one Branch.
 */
#include "BranchStore.h"

#include "db/Keys.h"
#include "db/Transaction.h"

#include <utility>

namespace {

// The same values for the insert and the update.
QVariantHash branchValues(qint64 codigo, const Branch &b)
{
    // A typed null: PostgreSQL must know the empty house number is a number.
    const QVariant numero = b.numero ? QVariant(*b.numero) : QVariant(QMetaType::fromType<double>());
    // The keys match the named parameters of both statements; the update uses codigo only in its
    // WHERE clause, never as a value to set.
    return {{QStringLiteral("codigo"), codigo},
            {QStringLiteral("razaosocial"), b.razaoSocial},
            {QStringLiteral("fantasia"), b.fantasia},
            {QStringLiteral("cnpj"), b.cnpj},
            {QStringLiteral("cep"), b.cep},
            {QStringLiteral("endereco"), b.endereco},
            {QStringLiteral("numero"), numero},
            {QStringLiteral("complemento"), b.complemento},
            {QStringLiteral("bairro"), b.bairro},
            {QStringLiteral("uf"), b.uf},
            {QStringLiteral("municipio"), b.municipio},
            {QStringLiteral("pais"), b.pais},
            {QStringLiteral("email"), b.email},
            {QStringLiteral("fone"), b.fone}};
}

} // namespace

BranchStore::BranchStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query BranchStore::branches() const
{
    return m_conexao.open(QStringLiteral(
        "SELECT CODIGO, RAZAOSOCIAL, FANTASIA, CNPJ, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, UF, "
        "MUNICIPIO, PAIS, EMAIL, FONE FROM FILIAL ORDER BY CODIGO"));
}

qint64 BranchStore::insertBranch(const Branch &branch) const
{
    // The next code is read inside the same transaction as the insert that uses it, so the key and
    // the row it names are committed together.
    Transaction transaction(m_conexao);
    const qint64 codigo = nextKey(m_conexao, QStringLiteral("FILIAL"), QStringLiteral("CODIGO"));
    m_conexao.execute(
        QStringLiteral("INSERT INTO FILIAL (CODIGO, RAZAOSOCIAL, FANTASIA, CNPJ, CEP, ENDERECO, NUMERO, "
                       "COMPLEMENTO, BAIRRO, UF, MUNICIPIO, PAIS, EMAIL, FONE) "
                       "VALUES (:codigo, :razaosocial, :fantasia, :cnpj, :cep, :endereco, :numero, "
                       ":complemento, :bairro, :uf, :municipio, :pais, :email, :fone)"),
        branchValues(codigo, branch));
    // An exception from nextKey or the insert leaves this commit unreached and no code returned.
    transaction.commit();
    return codigo;
}

void BranchStore::updateBranch(qint64 codigo, const Branch &branch) const
{
    // A code that no row carries matches nothing in the WHERE clause, so no row changes.
    Transaction transaction(m_conexao);
    m_conexao.execute(
        QStringLiteral("UPDATE FILIAL SET RAZAOSOCIAL = :razaosocial, FANTASIA = :fantasia, CNPJ = :cnpj, "
                       "CEP = :cep, ENDERECO = :endereco, NUMERO = :numero, COMPLEMENTO = :complemento, "
                       "BAIRRO = :bairro, UF = :uf, MUNICIPIO = :municipio, PAIS = :pais, EMAIL = :email, "
                       "FONE = :fone WHERE CODIGO = :codigo"),
        branchValues(codigo, branch));
    transaction.commit();
}
