/*
 * Checks that TripSearchStore's period search and single-trip lookup return exactly what
 * subqueryPerUse returns for the same filter. Both statements run over the same fixture rows, and
 * read turns each result into its column names plus rows of typed values, sorted so that row order
 * does not matter. init stores a fixed set of trips, each covering one case: both sums, none, only
 * one kind, drafts under a negative id, a fueling without a trip, movements just outside the
 * month, no movement, amounts never typed, and two movements. The insert helpers share key
 * counters, which init resets.
 */
#include "trips/TripSearchStore.h"

#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace testsupport;

namespace {

// The trip search as it was written with one subquery per total and per use, kept as the reference
// that the statement computing each total once must match value for value.
const QString subqueryPerUse = QStringLiteral(
    "SELECT V.IDVIAGEM, V.CODFILIAL, F.FANTASIA, V.PLACA, VI.VEICULO, V.CODFUNC, FU.NOME, V.SITUACAO, "
    "M.DATASAIDA, M.KMSAIDA, M.DATAENTRADA, M.KMENTRADA, A.DATAADIANTAMENTO, A.VALORADIANTAMENTO, "
    "A.VALORGASTO, A.DATAACERTO, A.DATAACERTO AS DATAACERTO_1, "
    "(SELECT SUM(AB.VALORTOTAL) FROM ABASTECIMENTO AB WHERE AB.IDVIAGEM = V.IDVIAGEM) AS TOTALABASTECIMENTO, "
    "(SELECT SUM(D.VALOR) FROM DESPESA D WHERE D.IDVIAGEM = V.IDVIAGEM) AS TOTALDESPESA, "
    "(SELECT SUM(AB.VALORTOTAL) FROM ABASTECIMENTO AB WHERE AB.IDVIAGEM = V.IDVIAGEM) + "
    "(SELECT SUM(D.VALOR) FROM DESPESA D WHERE D.IDVIAGEM = V.IDVIAGEM) AS TOTALGASTOVIAGEM, "
    "V.ROTA, V.OBS, COALESCE(V.VLFRETE, 0) AS VLFRETE "
    "FROM VIAGEM V "
    "LEFT JOIN ADIANTAMENTO A ON V.IDVIAGEM = A.IDVIAGEM "
    "LEFT JOIN MOVIMENTAPORTARIA M ON V.IDVIAGEM = M.IDVIAGEM "
    "LEFT JOIN FILIAL F ON V.CODFILIAL = F.CODIGO "
    "LEFT JOIN FUNCIONARIO FU ON V.CODFUNC = FU.MATRICULA "
    "LEFT JOIN VEICULO VI ON V.PLACA = VI.PLACA WHERE ");

struct Result {
    QStringList columns;
    QList<QStringList> rows; // every value with its type and nullness, sorted
};

// Prefixes the value with its type name, so 40 as int and 40 as double differ. A null becomes
// "null" whatever its type, so for nulls only nullness is compared.
QString described(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.metaType().name()), value.toString());
}

// Walks the query from its current row to eof, reading each value by name in the order of the
// columns.
Result read(Query q)
{
    Result result{q.columns(), {}};
    for (; !q.eof(); q.next()) {
        QStringList row;
        for (const QString &column : result.columns)
            row << described(q.value(column));
        result.rows << row;
    }
    // Neither statement orders its rows.
    std::sort(result.rows.begin(), result.rows.end());
    return result;
}

// Stores a trip with defaults that columns may override, since insert replaces equal keys. When
// saida is valid it also stores one gate movement whose key equals the trip id, which is why trip
// 10's second movement uses key 100.
void trip(qint64 id, qint64 filial, const QVariant &saida, const QVariantHash &columns = {})
{
    QVariantHash row{{"IDVIAGEM", id},   {"CODFILIAL", filial},         {"PLACA", "RHX4B21"},
                     {"CODFUNC", 10},    {"ROTA", "CURITIBA - SANTOS"}, {"SITUACAO", "ABERTO"},
                     {"VLFRETE", 1500.5}};
    row.insert(columns);
    insertRow("VIAGEM", row);
    if (saida.isValid())
        insertRow("MOVIMENTAPORTARIA",
                  {{"IDMOVIMENTACAO", id}, {"IDVIAGEM", id}, {"DATASAIDA", saida}, {"KMSAIDA", 1000.5}});
}

// Keys for ABASTECIMENTO and DESPESA rows, handed out in insert order and reset by init.
qint64 nextFueling = 1;
qint64 nextExpense = 1;

void fueling(const QVariant &idViagem, const QVariant &valor)
{
    insertRow("ABASTECIMENTO", {{"IDABS", nextFueling++},
                                {"IDVIAGEM", idViagem},
                                {"CODFILIAL", 1},
                                {"DATA", QDate(2026, 3, 3)},
                                {"VALORTOTAL", valor}});
}

void expense(const QVariant &idViagem, const QVariant &valor)
{
    insertRow("DESPESA", {{"IDDESPESA", nextExpense++}, {"IDVIAGEM", idViagem}, {"VALOR", valor}});
}

} // namespace

class TripSearchStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        nextFueling = nextExpense = 1;
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ"}});
        insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "LITORAL"}});
        insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}});
        insertRow("VEICULO", {{"CODVEICULO", 1}, {"PLACA", "RHX4B21"}, {"VEICULO", "SCANIA 1"}});

        const QDate first(2026, 3, 1);
        const QDate last(2026, 3, 31);
        // Several fuelings and expenses, with fractions that do not add up exactly in binary.
        trip(1, 1, first);
        fueling(1, 270.1234);
        fueling(1, 0.1);
        fueling(1, 0.2);
        expense(1, 12.34);
        expense(1, 0.7);
        insertRow("ADIANTAMENTO", {{"IDADIANTAMENTO", 1},
                                   {"IDVIAGEM", 1},
                                   {"VALORADIANTAMENTO", 500},
                                   {"DATAADIANTAMENTO", first},
                                   {"VALORGASTO", 12.5}});
        trip(2, 1, last); // neither fuelings nor expenses
        trip(3, 2, QDate(2026, 3, 15));
        expense(3, 40); // expenses only
        // A null freight of type double, which the reference turns into 0 through COALESCE.
        trip(4, 2, QDate(2026, 3, 16), {{"VLFRETE", QVariant(QMetaType::fromType<double>())}});
        fueling(4, 99.99); // fuelings only
        // Drafts of a new trip wait under the negative of their reservation, here one that is also a trip's
        // id.
        fueling(-1, 300);
        expense(-1, 25);
        fueling(QVariant(QMetaType::fromType<qint64>()), 120); // an individual fueling
        // Trips 5 and 6 leave a day before and a day after the month, to test both edges of the
        // period.
        trip(5, 1, first.addDays(-1));
        fueling(5, 10);
        trip(6, 1, last.addDays(1));
        expense(6, 10);
        // Without a movement, trip 7 is absent from every period search but is still found by id,
        // with null movement columns from the LEFT JOIN.
        trip(7, 1, QVariant()); // no gate movement
        fueling(7, 5);
        // Fuelings and expenses whose amount was never typed: their sums stay null.
        trip(8, 2, QDate(2026, 3, 20));
        fueling(8, QVariant(QMetaType::fromType<double>()));
        expense(8, 3);
        trip(9, 1, QDate(2026, 3, 21));
        fueling(9, QVariant(QMetaType::fromType<double>()));
        fueling(9, 7.5);
        // Two gate movements: the trip is listed once per movement in the period.
        trip(10, 1, QDate(2026, 3, 22));
        insertRow("MOVIMENTAPORTARIA",
                  {{"IDMOVIMENTACAO", 100}, {"IDVIAGEM", 10}, {"DATASAIDA", QDate(2026, 3, 23)}});
        fueling(10, 50);
        expense(10, 5);
    }
    void cleanup() { m_db.reset(); }

    // An invalid filial means no branch filter. For the month, trips 1, 2, 3, 4, 8, 9 and trip 10
    // twice make 8 rows; branch 1 keeps 1, 2, 9 and 10 twice, which is 5; branch 2 keeps 3, 4 and
    // 8. The edge rows pick up trips 5 and 1, then 2 and 6, and the single day finds only trip
    // 10's second movement.
    void tripSearchMatchesOneSubqueryPerUse_data()
    {
        QTest::addColumn<QVariant>("filial");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<int>("rows");
        const QVariant all;
        QTest::newRow("month") << all << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 8;
        QTest::newRow("month, branch 1") << QVariant(1) << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 5;
        QTest::newRow("month, branch 2") << QVariant(2) << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 3;
        QTest::newRow("branch without trips") << QVariant(3) << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 0;
        QTest::newRow("edges only") << all << QDate(2026, 2, 28) << QDate(2026, 3, 1) << 2;
        QTest::newRow("last day and after") << all << QDate(2026, 3, 31) << QDate(2026, 4, 30) << 2;
        QTest::newRow("one day") << all << QDate(2026, 3, 23) << QDate(2026, 3, 23) << 1;
        QTest::newRow("empty period") << all << QDate(2026, 5, 1) << QDate(2026, 5, 31) << 0;
    }

    void tripSearchMatchesOneSubqueryPerUse()
    {
        QFETCH(QVariant, filial);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(int, rows);
        // The same condition and bindings go to the reference, while the store takes the branch as
        // an optional number and the dates directly.
        QString condition = QStringLiteral("M.DATASAIDA >= :inicio AND M.DATASAIDA <= :fim");
        QVariantHash bindings{{"inicio", inicio}, {"fim", fim}};
        std::optional<qint64> codFilial;
        if (filial.isValid()) {
            condition += QStringLiteral(" AND V.CODFILIAL = :filial");
            bindings.insert("filial", filial);
            codFilial = filial.toLongLong();
        }
        const Result expected = read(TConexao().open(subqueryPerUse + condition, bindings));
        const Result actual = read(TripSearchStore().trips(codFilial, inicio, fim));
        QCOMPARE(actual.columns, expected.columns);
        // The count is checked separately so that the fixture really yields the intended rows; two
        // equally empty results would otherwise pass.
        QCOMPARE(actual.rows.size(), rows);
        QCOMPARE(actual.rows, expected.rows);
    }

    void oneTripMatchesOneSubqueryPerUse()
    {
        // 7 has no gate movement, 10 two of them, 11 does not exist.
        for (qint64 id = 1; id <= 11; ++id) {
            const Result expected = read(
                TConexao().open(subqueryPerUse + QStringLiteral("V.IDVIAGEM = :viagem"), {{"viagem", id}}));
            const Result actual = read(TripSearchStore().trip(id));
            QCOMPARE(actual.columns, expected.columns);
            QCOMPARE(actual.rows, expected.rows);
            QCOMPARE(actual.rows.size(), id == 10 ? 2 : id == 11 ? 0 : 1);
        }
    }

    void totalsAreNullWhereThereIsNothingToSum_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QVariant>("abastecimento");
        QTest::addColumn<QVariant>("despesa");
        QTest::addColumn<QVariant>("total");
        // Trip 1 has fuelings of 270.1234 + 0.1 + 0.2 = 270.4234 and expenses of 12.34 + 0.7 =
        // 13.04, for a total of 283.4634. The total is null whenever one side is null, since SQL
        // addition with a null gives null. A SUM over only null amounts is null, while a null
        // beside 7.5 is skipped.
        const QVariant null;
        // The draft under -1 and the individual fueling belong to no trip.
        QTest::newRow("both") << qint64(1) << QVariant(270.4234) << QVariant(13.04) << QVariant(283.4634);
        QTest::newRow("neither") << qint64(2) << null << null << null;
        QTest::newRow("expenses only") << qint64(3) << null << QVariant(40) << null;
        QTest::newRow("fuelings only") << qint64(4) << QVariant(99.99) << null << null;
        QTest::newRow("amount never typed") << qint64(8) << null << QVariant(3) << null;
        QTest::newRow("one amount never typed") << qint64(9) << QVariant(7.5) << null << null;
    }

    void totalsAreNullWhereThereIsNothingToSum()
    {
        QFETCH(qint64, id);
        QFETCH(QVariant, abastecimento);
        QFETCH(QVariant, despesa);
        QFETCH(QVariant, total);
        const Query q = TripSearchStore().trip(id);
        // Null must meet null; otherwise the values must agree within 1e-9, since sums such as 0.1
        // + 0.2 are not exact in binary.
        const auto check = [&q](const char *column, const QVariant &expected) {
            const QVariant value = q.value(QLatin1String(column));
            if (expected.isNull())
                return value.isNull();
            return !value.isNull() && qAbs(value.toDouble() - expected.toDouble()) < 1e-9;
        };
        // The trip must have a row before its columns are read.
        QVERIFY(!q.eof());
        QVERIFY(check("TOTALABASTECIMENTO", abastecimento));
        QVERIFY(check("TOTALDESPESA", despesa));
        QVERIFY(check("TOTALGASTOVIAGEM", total));
    }
};
VANTREL_TEST(TripSearchStoreTest, Database)

#include "TripSearchStoreTest.moc"
