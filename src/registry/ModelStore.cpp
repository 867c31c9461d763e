/*
 * Queries and writes MODELO and resolves reference names to codes: modelTypeCode, brandCode and
 * layoutCode each pass one MIN query to code(), which binds the name as :nome. insert and remove
 * each run in their own Transaction, and insert takes its CODMODELO with nextKey inside it.
 */
#include "ModelStore.h"

#include "db/Keys.h"
#include "db/Transaction.h"

ModelStore::ModelStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query ModelStore::models() const
{
    // An inner join, so a model whose CODLAYOUT has no LAYOUTVEICULO row is left out.
    return m_conexao.open(QStringLiteral(
        "SELECT M.CODMODELO, M.MODELO, L.DESCRICAO, M.QUANTIDADEESTEPE, M.CODTIPOMODELO, M.CODMARCA, "
        "M.CODLAYOUT FROM MODELO M JOIN LAYOUTVEICULO L ON M.CODLAYOUT = L.CODLAYOUT ORDER BY M.CODMODELO"));
}

void ModelStore::remove(qint64 codmodelo) const
{
    Transaction transaction(m_conexao);
    m_conexao.execute(QStringLiteral("DELETE FROM MODELO WHERE CODMODELO = :codmodelo"),
                      {{QStringLiteral("codmodelo"), codmodelo}});
    transaction.commit();
}

std::optional<qint64> ModelStore::code(const QString &sql, const QString &name) const
{
    // The statement must take a :nome parameter and return the code as its first column.
    Query query = m_conexao.open(sql, {{QStringLiteral("nome"), name}});
    // MIN over no matching row still yields one row holding NULL, so the null test is what catches
    // an unknown name; eof covers a statement that returns no row at all.
    if (query.eof() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toLongLong();
}

// Names are not unique in the reference tables: the lowest code wins, as on every back end alike.
std::optional<qint64> ModelStore::modelTypeCode(const QString &tipoModelo) const
{
    return code(QStringLiteral("SELECT MIN(CODTIPOMODELO) FROM TIPOMODELO WHERE TIPOMODELO = :nome"),
                tipoModelo);
}

std::optional<qint64> ModelStore::brandCode(const QString &marca) const
{
    return code(QStringLiteral("SELECT MIN(CODMARCA) FROM MARCA WHERE MARCA = :nome"), marca);
}

std::optional<qint64> ModelStore::layoutCode(const QString &descricao) const
{
    return code(QStringLiteral("SELECT MIN(CODLAYOUT) FROM LAYOUTVEICULO WHERE DESCRICAO = :nome"),
                descricao);
}

qint64 ModelStore::insert(const NewModel &model) const
{
    Transaction transaction(m_conexao);
    const qint64 codmodelo = nextKey(m_conexao, QStringLiteral("MODELO"), QStringLiteral("CODMODELO"));
    // An empty spare count is written as a NULL typed as qint64, so the database still knows the
    // parameter's type.
    m_conexao.execute(
        QStringLiteral(
            "INSERT INTO MODELO (CODMODELO, MODELO, QUANTIDADEESTEPE, CODTIPOMODELO, CODMARCA, CODLAYOUT) "
            "VALUES (:codmodelo, :modelo, :quantidadeestepe, :codtipomodelo, :codmarca, :codlayout)"),
        {{QStringLiteral("codmodelo"), codmodelo},
         {QStringLiteral("modelo"), model.modelo},
         {QStringLiteral("quantidadeestepe"), model.quantidadeEstepe
                                                  ? QVariant(*model.quantidadeEstepe)
                                                  : QVariant(QMetaType::fromType<qint64>())},
         {QStringLiteral("codtipomodelo"), model.codtipomodelo},
         {QStringLiteral("codmarca"), model.codmarca},
         {QStringLiteral("codlayout"), model.codlayout}});
    transaction.commit();
    return codmodelo;
}
