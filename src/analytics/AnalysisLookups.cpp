/*
 * Answers the analysis screen's look-ups with SQL through the held TConexao, reading each whole
 * result into a RecordSet. The branch and vehicle lists sort by name and then by code, so equal
 * names still come in a fixed order. The fueling query turns codes into names through left joins,
 * so a code with no match yields null instead of dropping the row.
 */
#include "AnalysisLookups.h"

#include "db/Query.h"

RecordSet AnalysisLookups::branches() const
{
    Query query =
        m_conexao.open(QStringLiteral("SELECT CODIGO, FANTASIA FROM FILIAL ORDER BY FANTASIA, CODIGO"));
    return RecordSet::read(query);
}

RecordSet AnalysisLookups::vehicles(std::optional<int> branch) const
{
    // There are two statements rather than a nullable parameter: without a branch, no CODFILIAL
    // filter is applied at all.
    Query query =
        branch
            ? m_conexao.open(QStringLiteral("SELECT CODVEICULO, PLACA FROM VEICULO WHERE CODFILIAL = :filial "
                                            "ORDER BY PLACA, CODVEICULO"),
                             {{QStringLiteral("filial"), *branch}})
            : m_conexao.open(
                  QStringLiteral("SELECT CODVEICULO, PLACA FROM VEICULO ORDER BY PLACA, CODVEICULO"));
    return RecordSet::read(query);
}

RecordSet AnalysisLookups::fueling(qint64 idAbs) const
{
    Query query = m_conexao.open(
        QStringLiteral(
            "SELECT A.IDABS, A.IDVIAGEM, FL.FANTASIA AS FILIAL, V.PLACA, V.VEICULO, A.DATA, A.HODOMETRO, "
            "C.COMBUSTIVAL, A.QTDE, F.FANTASIA AS FORNECEDOR, "
            "(SELECT NOME FROM FUNCIONARIO WHERE MATRICULA = A.CODFUNC) AS FUNCIONARIO, A.NUMDOC, "
            "A.VALORTOTAL, A.PAGOADIANTAMENTO "
            "FROM ABASTECIMENTO A "
            "LEFT JOIN VEICULO V ON A.CODVEICULO = V.CODVEICULO "
            "LEFT JOIN FORNECEDOR F ON A.CODFORNEC = F.IDFORNEC "
            "LEFT JOIN FILIAL FL ON A.CODFILIAL = FL.CODIGO "
            "LEFT JOIN COMBUSTIVEL C ON A.COMBUSTIVEL = C.CODCOMBUSTIVAL "
            "WHERE A.IDABS = :id"),
        {{QStringLiteral("id"), idAbs}});
    return RecordSet::read(query);
}
