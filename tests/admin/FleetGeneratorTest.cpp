/*
 * Fills a test database through FleetGenerator with a fixed seed and a fixed today, then checks
 * the rows it wrote by SQL. The checks are that each vehicle's trips, gate movements and fuelings
 * form a history that runs forward, that money figures agree with the program's own sums, and that
 * row counts scale with the years while the seed alone fixes the values. Tests that fill more than
 * once empty the generated tables in between, so each fill starts from the same state.
 * fingerprint() reduces one fill to a list of sums so that two fills can be compared.
 */
#include "admin/FleetGenerator.h"

#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "common/GridColumn.h"
#include "db/TConexao.h"
#include "trips/TripStore.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

using testsupport::countRows;
using testsupport::scalar;
using testsupport::TestDatabase;

namespace {

// Fixed so that the generator's dates and the date windows checked below do not depend on the day
// the test runs; small() hands it to every generator.
const QDate today(2026, 3, 15);

// Options for a small run: the given years, one vehicle and seed 7 unless told otherwise, and the
// fixed today, so two calls with equal arguments must produce equal data.
FleetGenerator::Options small(int years, int vehicles = 1, quint64 seed = 7)
{
    FleetGenerator::Options options;
    options.years = years;
    options.vehicles = vehicles;
    options.seed = seed;
    options.today = today;
    return options;
}

// Every table the generator writes; emptied before a refill so the counts and sums of the next
// fill do not mix with the previous one.
const QStringList generatedTables{
    "FILIAL",    "MODELO",       "VEICULO",       "FUNCIONARIO", "HABILITACAO",
    "PORTARIA",  "ITEM",         "FORNECEDOR",    "BANCO",       "CONTA",
    "VIAGEM",    "ADIANTAMENTO", "ABASTECIMENTO", "DESPESA",     "MOVIMENTAPORTARIA",
    "TRANSACOES"};

void emptyGeneratedTables()
{
    for (const QString &table : generatedTables)
        TConexao().execute(QStringLiteral("DELETE FROM %1").arg(table));
}

qint64 cents(const QVariant &value)
{
    return qRound64(value.toDouble() * 100);
}

// Sums that change with any row's values, to tell two generated databases apart.
QStringList fingerprint()
{
    QStringList sums;
    // Each sum is kept as text, so two fingerprints compare entry by entry with no floating
    // tolerance; MAX(CPF) and SUM(NUMDOC) catch changes in people and documents that the money
    // sums would miss.
    for (const char *sql :
         {"SELECT SUM(KMSAIDA) + SUM(KMENTRADA) AS V FROM MOVIMENTAPORTARIA",
          "SELECT SUM(VALORTOTAL) AS V FROM ABASTECIMENTO", "SELECT SUM(QTDE) AS V FROM ABASTECIMENTO",
          "SELECT SUM(VALOR) AS V FROM DESPESA", "SELECT SUM(VALOR) AS V FROM TRANSACOES",
          "SELECT SUM(VALORADIANTAMENTO) AS V FROM ADIANTAMENTO", "SELECT MAX(CPF) AS V FROM FUNCIONARIO",
          "SELECT SUM(NUMDOC) AS V FROM ABASTECIMENTO"})
        sums << scalar(QString::fromLatin1(sql)).toString();
    return sums;
}

// One odometer point of a vehicle with what produced it, used only to order a vehicle's history
// and to name the offending pair in a failure message.
struct Reading {
    qint64 km;
    QDate date;
    QString what;
};

} // namespace

class FleetGeneratorTest : public QObject {
    Q_OBJECT

private slots:
    // Each vehicle's trips, gate movements and fuelings tell one story: km and dates move forward
    // together, a vehicle leaves only once it is back, and only its last trip may still be on the road.
    void historyOfEachVehicleRunsForward()
    {
        TestDatabase db;
        // One year of two vehicles, so the trip count is exactly twice the per-vehicle yearly
        // figure.
        FleetGenerator(small(1, 2)).fill();

        QCOMPARE(countRows("VIAGEM"), qint64(2 * FleetGenerator::tripsPerVehicleYear));
        // Every trip has its movement and its advance row.
        QCOMPARE(scalar("SELECT COUNT(*) FROM VIAGEM V JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM"
                        " JOIN ADIANTAMENTO A ON A.IDVIAGEM = V.IDVIAGEM")
                     .toLongLong(),
                 countRows("VIAGEM"));

        // Readings gathered per plate from departures, returns and fuelings; openTrips counts, per
        // plate, the trips with no return date.
        std::map<QString, std::vector<Reading>> readings;
        std::map<QString, int> openTrips;
        Query trips = TConexao().open(
            "SELECT V.PLACA, V.SITUACAO, M.DATASAIDA, M.KMSAIDA, M.DATAENTRADA, M.KMENTRADA FROM VIAGEM V"
            " JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM ORDER BY V.IDVIAGEM");
        for (; !trips.eof(); trips.next()) {
            const QString placa = trips.text("PLACA");
            const QDate leave = trips.value("DATASAIDA").toDate();
            // Departures fall in the year ending on the fixed today: after 15 March 2025 and no
            // later than 15 March 2026.
            QVERIFY(leave > today.addYears(-1) && leave <= today);
            readings[placa].push_back({trips.value("KMSAIDA").toLongLong(), leave, "saída"});
            // A trip with no return date adds only its departure reading and must be marked
            // ABERTO.
            if (trips.value("DATAENTRADA").isNull()) {
                ++openTrips[placa];
                QCOMPARE(trips.text("SITUACAO"), QStringLiteral("ABERTO"));
                continue;
            }
            // A returned trip ran some distance, and its return is not after today.
            QVERIFY(trips.value("KMENTRADA").toLongLong() > trips.value("KMSAIDA").toLongLong());
            QVERIFY(trips.value("DATAENTRADA").toDate() <= today);
            readings[placa].push_back(
                {trips.value("KMENTRADA").toLongLong(), trips.value("DATAENTRADA").toDate(), "entrada"});
        }
        // Only plates with an open trip are in the map, so this allows zero or one open trip per
        // vehicle, never two.
        for (const auto &[placa, open] : openTrips)
            QVERIFY2(open == 1, qPrintable(placa));

        // The LEFT JOIN keeps fuelings that belong to no trip; their movement columns come back
        // null.
        Query fuelings = TConexao().open("SELECT V.PLACA, A.DATA, A.HODOMETRO, A.IDVIAGEM, M.DATASAIDA, "
                                         "M.DATAENTRADA, M.KMSAIDA, M.KMENTRADA"
                                         " FROM ABASTECIMENTO A JOIN VEICULO V ON V.CODVEICULO = A.CODVEICULO"
                                         " LEFT JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = A.IDVIAGEM");
        qint64 outside = 0;
        for (; !fuelings.eof(); fuelings.next()) {
            const qint64 km = fuelings.value("HODOMETRO").toLongLong();
            const QDate day = fuelings.value("DATA").toDate();
            readings[fuelings.text("PLACA")].push_back({km, day, "abastecimento"});
            // A fueling outside any trip only joins the history; there are no trip bounds to check
            // it against.
            if (fuelings.value("IDVIAGEM").isNull()) {
                ++outside;
                continue;
            }
            // A fueling on a trip lies within the trip's days and km.
            QVERIFY(day >= fuelings.value("DATASAIDA").toDate());
            // Strictly above the departure km: a fueling on a trip happened after the vehicle
            // left.
            QVERIFY(km > fuelings.value("KMSAIDA").toLongLong());
            if (!fuelings.value("DATAENTRADA").isNull()) {
                QVERIFY(day <= fuelings.value("DATAENTRADA").toDate());
                QVERIFY(km <= fuelings.value("KMENTRADA").toLongLong());
            }
        }
        // Some fuelings happen off trips, but fewer than a quarter of them; with 400 fuelings the
        // limit is 100 (integer division).
        QVERIFY(outside > 0 && outside < countRows("ABASTECIMENTO") / 4);

        for (auto &[placa, list] : readings) {
            // Ordered by km, with ties broken by date; stable_sort keeps insertion order where
            // both tie. Dates must then never go back: a km 1200 reading dated 28 Feb after a km
            // 1000 reading dated 1 Mar fails, and the message names both.
            std::stable_sort(list.begin(), list.end(), [](const Reading &a, const Reading &b) {
                return a.km != b.km ? a.km < b.km : a.date < b.date;
            });
            for (size_t i = 1; i < list.size(); ++i)
                QVERIFY2(list[i].date >= list[i - 1].date,
                         qPrintable(QStringLiteral("%1: %2 em %3 (km %4) depois de %5 em %6 (km %7)")
                                        .arg(placa, list[i].what, list[i].date.toString(Qt::ISODate))
                                        .arg(list[i].km)
                                        .arg(list[i - 1].what, list[i - 1].date.toString(Qt::ISODate))
                                        .arg(list[i - 1].km)));
        }
    }

    // Money adds up as the program adds it: fueling totals are litres times a pump price to the cent,
    // the advance's "Valor Gasto" is what the trip record computes, the trip's commission is its driver's.
    void moneyAddsUpAsTheProgramComputesIt()
    {
        TestDatabase db;
        // One vehicle over one year.
        FleetGenerator(small(1)).fill();

        Query fuelings = TConexao().open("SELECT QTDE, VALORTOTAL FROM ABASTECIMENTO");
        for (; !fuelings.eof(); fuelings.next()) {
            const double total = fuelings.value("VALORTOTAL").toDouble();
            const qint64 totalCents = cents(total);
            // The stored total must already be a whole number of cents.
            QCOMPARE(double(totalCents) / 100, total);
            const qint64 centilitres = cents(fuelings.value("QTDE"));
            // At least 5 litres per fueling, which also keeps the division below away from zero.
            QVERIFY(centilitres >= 500);
            // The pump's price has three decimals: one of the two nearest gives the total to the cent.
            const qint64 below = totalCents * 1000 / centilitres;
            const auto totalAt = [&](qint64 mills) {
                return (centilitres * mills + 500) / 1000;
            };
            QVERIFY2(totalAt(below) == totalCents || totalAt(below + 1) == totalCents,
                     qPrintable(fuelings.text("QTDE") + " x ? = " + fuelings.text("VALORTOTAL")));
            // The price found lies between 2.500 and 8.000 per litre.
            QVERIFY(below >= 2500 && below <= 8000);
        }

        // The expected spent amount is built from the same spentFromAdvance SQL expressions the
        // program uses, applied to the advance's own trip. An advance with no spent value, or with
        // one that is off by more than 0.001, is counted, and there must be none.
        QCOMPARE(
            scalar(
                QStringLiteral("SELECT COUNT(*) FROM ADIANTAMENTO A WHERE A.VALORADIANTAMENTO IS NOT NULL"
                               " AND (A.VALORGASTO IS NULL OR ABS(A.VALORGASTO - (%1 + %2)) > 0.001)")
                    .arg(spentFromAdvance::fuelings("A.IDVIAGEM"), spentFromAdvance::expenses("A.IDVIAGEM")))
                .toLongLong(),
            qint64(0));
        // Most trips had an advance, and those without spent nothing out of one.
        const qint64 advances =
            scalar("SELECT COUNT(*) FROM ADIANTAMENTO WHERE VALORADIANTAMENTO IS NOT NULL").toLongLong();
        // More than 70 % of trips had an advance, but not all of them.
        QVERIFY(advances > countRows("VIAGEM") * 7 / 10 && advances < countRows("VIAGEM"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM ADIANTAMENTO WHERE VALORADIANTAMENTO IS NULL AND VALORGASTO IS "
                        "NOT NULL")
                     .toLongLong(),
                 qint64(0));
        QCOMPARE(
            scalar("SELECT COUNT(*) FROM ADIANTAMENTO A WHERE A.VALORADIANTAMENTO IS NULL AND EXISTS"
                   " (SELECT 1 FROM DESPESA D WHERE D.IDVIAGEM = A.IDVIAGEM AND D.PAGOADIANTAMENTO = 'S')")
                .toLongLong(),
            qint64(0));
        // Takes the last trip that spent something: TripStore's figure for it, in cents, must
        // equal the stored VALORGASTO in cents.
        const qint64 spent =
            scalar("SELECT MAX(IDVIAGEM) FROM ADIANTAMENTO WHERE VALORGASTO > 0").toLongLong();
        QCOMPARE(TripStore().spentFromAdvance(spent),
                 cents(scalar("SELECT VALORGASTO FROM ADIANTAMENTO WHERE IDVIAGEM = :v", {{"v", spent}})));

        // Counts the trips whose driver is a MOTORISTA whose commission matches the trip's; that
        // must be every trip.
        QCOMPARE(scalar("SELECT COUNT(*) FROM VIAGEM V JOIN FUNCIONARIO F ON F.MATRICULA = V.CODFUNC"
                        " WHERE F.FUNCAO = 'MOTORISTA' AND F.COMISAO = V.COMISSAO")
                     .toLongLong(),
                 countRows("VIAGEM"));
        // A posting's sign is its operation's.
        QCOMPARE(scalar("SELECT COUNT(*) FROM TRANSACOES T JOIN TIPOOPERACAOBANCO O ON O.ID = T.TIPOOPERACAO"
                        " WHERE (O.OP = '-') <> (T.VALOR < 0)")
                     .toLongLong(),
                 qint64(0));
    }

    // Trips and postings grow exactly with the years, fuelings and expenses about so; the seed alone
    // decides the data.
    void sizeFollowsTheYearsAndTheSeedDecidesTheData()
    {
        TestDatabase db;
        FleetGenerator(small(1)).fill();
        const QStringList oneYear = fingerprint();
        // One-year counts kept as the base for the two-year run.
        const qint64 trips = countRows("VIAGEM");
        const qint64 fuelings = countRows("ABASTECIMENTO");
        const qint64 expenses = countRows("DESPESA");
        QCOMPARE(trips, qint64(FleetGenerator::tripsPerVehicleYear));
        QCOMPARE(countRows("TRANSACOES"), qint64(FleetGenerator::postingsPerVehicleYear));
        // Fuelings fall strictly between 5 and 7 per trip, and expenses strictly between 3 and 5.
        QVERIFY(fuelings > trips * 5 && fuelings < trips * 7);
        QVERIFY(expenses > trips * 3 && expenses < trips * 5);

        emptyGeneratedTables();
        // Two years on an emptied database: trips and postings exactly double, and the randomly
        // sized counts stay within a fifth of double.
        FleetGenerator(small(2)).fill();
        QCOMPARE(countRows("VIAGEM"), 2 * trips);
        QCOMPARE(countRows("TRANSACOES"), qint64(2 * FleetGenerator::postingsPerVehicleYear));
        QVERIFY(qAbs(countRows("ABASTECIMENTO") - 2 * fuelings) < fuelings / 5);
        QVERIFY(qAbs(countRows("DESPESA") - 2 * expenses) < expenses / 5);
        // The earliest departure lies more than one year but less than two years before today.
        QVERIFY(scalar("SELECT MIN(DATASAIDA) FROM MOVIMENTAPORTARIA").toDate() > today.addYears(-2));
        QVERIFY(scalar("SELECT MIN(DATASAIDA) FROM MOVIMENTAPORTARIA").toDate() < today.addYears(-1));

        emptyGeneratedTables();
        // Seed 7 again, after emptying, gives the same sums, so only the seed and the options feed
        // the data.
        FleetGenerator(small(1)).fill();
        QCOMPARE(fingerprint(), oneYear);

        emptyGeneratedTables();
        // Seed 8 must change every one of the sums, not just some.
        FleetGenerator(small(1, 1, 8)).fill();
        const QStringList otherSeed = fingerprint();
        for (qsizetype i = 0; i < oneYear.size(); ++i)
            QVERIFY2(otherSeed.at(i) != oneYear.at(i), qPrintable(oneYear.at(i)));
    }
};

VANTREL_TEST(FleetGeneratorTest, Database)

#include "FleetGeneratorTest.moc"
