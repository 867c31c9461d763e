/*
 * Builds and runs the SQL of the trip search and the fueling search through the held connection,
 * always with named bindings rather than values pasted into the text. trips and trip both go
 * through tripsWhere, which pairs the trip header columns with per-trip spending totals that the
 * connection's dialect joins in for only the trips the same condition reaches. advance prices the
 * advance against the paid-from-advance subqueries. movement, fuelings and branchName are single
 * statements.
 */
#include "TripSearchStore.h"

#include "TripStore.h"

namespace {

// Each trip's totals are worked out once, for the trips the condition reaches, rather than once per
// column that shows them; a sum over no rows stays null.
const QString tripTotals =
    QStringLiteral("(SELECT SUM(AB.VALORTOTAL) FROM ABASTECIMENTO AB WHERE AB.IDVIAGEM = V.IDVIAGEM) "
                   "AS ABASTECIMENTO, "
                   "(SELECT SUM(D.VALOR) FROM DESPESA D WHERE D.IDVIAGEM = V.IDVIAGEM) AS DESPESA");

// Every join is outer, so a trip with no advance, movement, branch, driver or vehicle still gives
// its row. A trip with no freight shows 0 rather than null. The text ends with a space because the
// totals join is appended directly after it.
const QString tripColumns = QStringLiteral(
    "SELECT V.IDVIAGEM, V.CODFILIAL, F.FANTASIA, V.PLACA, VI.VEICULO, V.CODFUNC, FU.NOME, V.SITUACAO, "
    "M.DATASAIDA, M.KMSAIDA, M.DATAENTRADA, M.KMENTRADA, A.DATAADIANTAMENTO, A.VALORADIANTAMENTO, "
    "A.VALORGASTO, A.DATAACERTO, A.DATAACERTO AS DATAACERTO_1, "
    "T.ABASTECIMENTO AS TOTALABASTECIMENTO, T.DESPESA AS TOTALDESPESA, "
    "T.ABASTECIMENTO + T.DESPESA AS TOTALGASTOVIAGEM, "
    "V.ROTA, V.OBS, COALESCE(V.VLFRETE, 0) AS VLFRETE "
    "FROM VIAGEM V "
    "LEFT JOIN ADIANTAMENTO A ON V.IDVIAGEM = A.IDVIAGEM "
    "LEFT JOIN MOVIMENTAPORTARIA M ON V.IDVIAGEM = M.IDVIAGEM "
    "LEFT JOIN FILIAL F ON V.CODFILIAL = F.CODIGO "
    "LEFT JOIN FUNCIONARIO FU ON V.CODFUNC = FU.MATRICULA "
    "LEFT JOIN VEICULO VI ON V.PLACA = VI.PLACA ");

// The trips a condition over V and M reaches.
const QString tripsReached = QStringLiteral(
    "SELECT V.IDVIAGEM FROM VIAGEM V LEFT JOIN MOVIMENTAPORTARIA M ON V.IDVIAGEM = M.IDVIAGEM WHERE ");

// Correlated subqueries over V.IDVIAGEM for what was paid out of the advance. They are built once
// and placed into advance, where each is used three times.
const QString paidFuelings = spentFromAdvance::fuelings(QStringLiteral("V.IDVIAGEM"));
const QString paidExpenses = spentFromAdvance::expenses(QStringLiteral("V.IDVIAGEM"));

} // namespace

TripSearchStore::TripSearchStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query TripSearchStore::tripsWhere(const QString &condition, const QVariantHash &bindings) const
{
    // The condition is used twice. Inside tripsReached it limits which trips the totals are worked
    // out for, and again as the outer WHERE. The joined text sits between the last LEFT JOIN and
    // WHERE, so it must read as a further join giving alias T. One set of bindings serves both
    // uses.
    const QString totals =
        m_conexao.dialect().joinPerRow(QStringLiteral("T"), tripTotals, QStringLiteral("VIAGEM V"),
                                       QStringLiteral("V.IDVIAGEM"), tripsReached + condition);
    return m_conexao.open(tripColumns + totals + QStringLiteral("WHERE ") + condition, bindings);
}

Query TripSearchStore::trips(std::optional<qint64> codFilial, const QDate &inicio, const QDate &fim) const
{
    // Both bounds are inclusive. A trip with no gate movement has a null M.DATASAIDA, fails both
    // comparisons, and so is never listed by period.
    QString condition = QStringLiteral("M.DATASAIDA >= :inicio AND M.DATASAIDA <= :fim");
    QVariantHash bindings{{QStringLiteral("inicio"), inicio}, {QStringLiteral("fim"), fim}};
    // With no branch given, the trips of every branch are listed.
    if (codFilial) {
        condition += QStringLiteral(" AND V.CODFILIAL = :filial");
        bindings.insert(QStringLiteral("filial"), *codFilial);
    }
    return tripsWhere(condition, bindings);
}

Query TripSearchStore::trip(qint64 idViagem) const
{
    return tripsWhere(QStringLiteral("V.IDVIAGEM = :viagem"), {{QStringLiteral("viagem"), idViagem}});
}

Query TripSearchStore::advance(qint64 idViagem) const
{
    // The inner join gives no row for a trip without an advance. The remaining amount is the
    // advance less both paid sums. For example, an advance of 1000 with 600 in fuelings and 250 in
    // expenses paid from it leaves VLRESTANTE 150. arg replaces every %1 and %2.
    return m_conexao.open(QStringLiteral("SELECT V.IDVIAGEM, D.VALORADIANTAMENTO, D.DATAADIANTAMENTO, D.OBS, "
                                         "D.VALORADIANTAMENTO - (%1 + %2) AS VLRESTANTE, D.DATAACERTO, "
                                         "%1 AS VLABASTECIMENTO, %2 AS VLDESPESA, %1 + %2 AS VLTOTALGASTO "
                                         "FROM VIAGEM V JOIN ADIANTAMENTO D ON V.IDVIAGEM = D.IDVIAGEM "
                                         "WHERE V.IDVIAGEM = :viagem")
                              .arg(paidFuelings, paidExpenses),
                          {{QStringLiteral("viagem"), idViagem}});
}

Query TripSearchStore::movement(qint64 idViagem) const
{
    // Gates that are not found leave their names null, but the movement row stays.
    return m_conexao.open(
        QStringLiteral("SELECT A.*, P1.PORTARIA AS PORTARIASAIDA, P2.PORTARIA AS PORTARIAENTRADA "
                       "FROM MOVIMENTAPORTARIA A "
                       "LEFT JOIN PORTARIA P1 ON A.IDPOTARIASAIDA = P1.CODIGOPORTARIA "
                       "LEFT JOIN PORTARIA P2 ON A.IDPORTARIAENTRADA = P2.CODIGOPORTARIA "
                       "WHERE A.IDVIAGEM = :viagem"),
        {{QStringLiteral("viagem"), idViagem}});
}

Query TripSearchStore::fuelings(std::optional<qint64> codFilial, const QDate &inicio, const QDate &fim) const
{
    // Fuelings with no trip (IDVIAGEM null) are listed alongside the trips' fuelings.
    QString sql =
        QStringLiteral("SELECT A.*, V.VEICULO, V.PLACA, C.COMBUSTIVAL, F.IDFORNEC, F.FANTASIA "
                       "FROM ABASTECIMENTO A "
                       "LEFT JOIN VEICULO V ON A.CODVEICULO = V.CODVEICULO "
                       "LEFT JOIN FORNECEDOR F ON A.CODFORNEC = F.IDFORNEC "
                       "LEFT JOIN COMBUSTIVEL C ON A.COMBUSTIVEL = C.CODCOMBUSTIVAL "
                       "WHERE A.DATA >= :inicio AND A.DATA <= :fim "
                       // Fuelings of a new trip nobody has saved yet wait under a negative draft id.
                       "AND (A.IDVIAGEM IS NULL OR A.IDVIAGEM > 0)");
    // The placeholder and its binding are added under the same test, so they always stay in step.
    if (codFilial)
        sql += QStringLiteral(" AND A.CODFILIAL = :filial");
    // The key keeps fuelings of one day in the order they were entered.
    sql += QStringLiteral(" ORDER BY A.DATA, A.IDABS");
    QVariantHash bindings{{QStringLiteral("inicio"), inicio}, {QStringLiteral("fim"), fim}};
    if (codFilial)
        bindings.insert(QStringLiteral("filial"), *codFilial);
    return m_conexao.open(sql, bindings);
}

QString TripSearchStore::branchName(qint64 codFilial) const
{
    const Query q = m_conexao.open(QStringLiteral("SELECT A.FANTASIA FROM FILIAL A WHERE A.CODIGO = :codigo"),
                                   {{QStringLiteral("codigo"), codFilial}});
    return q.text(QStringLiteral("FANTASIA"));
}
