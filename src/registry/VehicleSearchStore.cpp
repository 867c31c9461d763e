/*
 * Holds the statements the vehicle search runs over its own copy of the connection. The vehicle
 * list uses LEFT JOINs, so a vehicle whose code has no matching row is still listed. Small
 * look-ups turn one code into a display text, and a delete runs inside a transaction.
 */
#include "VehicleSearchStore.h"

#include "db/Transaction.h"

#include <utility>

namespace {

// Ends with a space, so a WHERE or ORDER BY clause can be appended directly.
const QString vehicleList =
    QStringLiteral("SELECT A.*, M.MODELO, G.GRUPO, F.FANTASIA, ME.UNIDADEDEMEDIDA, "
                   "C1.CODCOMBUSTIVAL AS CODCOMBUSTIVAL1, C2.CODCOMBUSTIVAL AS CODCOMBUSTIVAL2, "
                   "T.PROPRIETARIO AS TIPOPROPRIETARIO "
                   "FROM VEICULO A "
                   "LEFT JOIN MODELO M ON A.CODMODELO = M.CODMODELO "
                   "LEFT JOIN GRUPODEVEICULO G ON A.CODGRUPO = G.CODGRUPOVEICULO "
                   "LEFT JOIN FILIAL F ON A.CODFILIAL = F.CODIGO "
                   "LEFT JOIN MEDIDA ME ON A.CODMEDIDA = ME.CODMEDIDA "
                   "LEFT JOIN COMBUSTIVEL C1 ON A.CODCOMBUSTIVEL1 = C1.CODCOMBUSTIVAL "
                   "LEFT JOIN COMBUSTIVEL C2 ON A.CODCOMBUSTIVEL2 = C2.CODCOMBUSTIVAL "
                   "LEFT JOIN TIPOPROPRIETARIO T ON A.CODTIPOPROPRIETARIO = T.CODTIPOPROPRIETARIO ");

} // namespace

VehicleSearchStore::VehicleSearchStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query VehicleSearchStore::vehicles(std::optional<qint64> codFilial) const
{
    // With no branch every vehicle is listed; with one, rows are filtered through :filial. Both
    // orders are by vehicle code.
    if (!codFilial)
        return m_conexao.open(vehicleList + QStringLiteral("ORDER BY A.CODVEICULO"));
    return m_conexao.open(vehicleList + QStringLiteral("WHERE A.CODFILIAL = :filial ORDER BY A.CODVEICULO"),
                          {{QStringLiteral("filial"), *codFilial}});
}

QString VehicleSearchStore::firstText(const QString &sql, std::optional<qint64> code) const
{
    // No code gives an empty string without a query.
    if (!code)
        return {};
    // Each statement renames its column to NOME, so this one reader serves all of them.
    return m_conexao.open(sql, {{QStringLiteral("codigo"), *code}}).value(QStringLiteral("NOME")).toString();
}

QString VehicleSearchStore::branchName(qint64 codFilial) const
{
    return firstText(QStringLiteral("SELECT FANTASIA AS NOME FROM FILIAL WHERE CODIGO = :codigo"), codFilial);
}

QString VehicleSearchStore::branchLabel(std::optional<qint64> codFilial) const
{
    // Builds "code - name" in SQL the same way VehicleStore::filiais does, so the text equals an
    // item of the form's branch list.
    return firstText(
        QStringLiteral("SELECT CODIGO || ' - ' || FANTASIA AS NOME FROM FILIAL WHERE CODIGO = :codigo"),
        codFilial);
}

QString VehicleSearchStore::costCentreName(std::optional<qint64> codCentroDeCusto) const
{
    return firstText(QStringLiteral("SELECT A.CENTRODECUSTO AS NOME FROM CENTRODECUSTO A "
                                    "WHERE A.CODCENTRODECUSTO = :codigo"),
                     codCentroDeCusto);
}

QString VehicleSearchStore::fuelName(std::optional<qint64> codCombustivel) const
{
    return firstText(
        QStringLiteral("SELECT A.COMBUSTIVAL AS NOME FROM COMBUSTIVEL A WHERE A.CODCOMBUSTIVAL = :codigo"),
        codCombustivel);
}

QString VehicleSearchStore::vehicleTypeName(std::optional<qint64> codTipo) const
{
    return firstText(
        QStringLiteral("SELECT A.TIPOVEICULO AS NOME FROM TIPOVEICULO A WHERE A.CODTIPOVEICULO = :codigo"),
        codTipo);
}

void VehicleSearchStore::remove(qint64 codVeiculo) const
{
    // commit runs only if execute returns without throwing.
    Transaction transaction(m_conexao);
    m_conexao.execute(QStringLiteral("DELETE FROM VEICULO WHERE CODVEICULO = :codigo"),
                      {{QStringLiteral("codigo"), codVeiculo}});
    transaction.commit();
}
