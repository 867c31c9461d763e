/*
 * Checks FleetAnalyticsStore's economy, suspicious-reading, cost-per-km and trip-result reports
 * against a small fleet that init() inserts into a new test database, mostly over the March–May
 * 2026 filter. Helpers turn each report into compact strings of plates, months, cents and
 * kilometres, so that expected results read as tables worked by hand. Fuelings go in through
 * fuel(), and trips with their gate movements through trip(). costsOf() feeds the economy report
 * into costPerKm, which needs it. One test compares the store with walk(), an independent run of
 * the distance rules over random readings; some tests add their own vehicles on top of init's.
 */
#include "analytics/FleetAnalyticsStore.h"

#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace analytics;
using namespace testsupport;

namespace {

// A null of type double, so numeric columns receive a typed NULL.
const QVariant none = QVariant(QMetaType::fromType<double>());

void vehicle(int code, const QString &plate, int branch)
{
    insertRow("VEICULO", {{"CODVEICULO", code}, {"PLACA", plate}, {"CODFILIAL", branch}});
}

// One fueling as inserted; the trip defaults to a typed null, which makes it an off-trip fueling.
struct Fill {
    int id;
    int vehicle;
    QDate date;
    QVariant reading; // HODOMETRO as typed
    double litres;
    double amount;
    QVariant trip = QVariant(QMetaType::fromType<qint64>());
};

// The document number is ten times the id, except for fueling 103, whose document is null and
// shows as 0 in the suspicious list.
void fuel(const Fill &f)
{
    insertRow("ABASTECIMENTO",
              {{"IDABS", f.id},
               {"CODVEICULO", f.vehicle},
               {"DATA", f.date},
               {"HODOMETRO", f.reading},
               {"QTDE", f.litres},
               {"VALORTOTAL", f.amount},
               {"IDVIAGEM", f.trip},
               {"NUMDOC", f.id == 103 ? QVariant(QMetaType::fromType<qint64>()) : f.id * 10}});
}

// A trip with route "ROTA id" and its gate movement under the same id; no return date is stored,
// only the return km.
void trip(int id, const QString &plate, const QDate &departure, const QVariant &freight, double commission,
          const QVariant &kmOut, const QVariant &kmBack)
{
    insertRow("VIAGEM", {{"IDVIAGEM", id},
                         {"PLACA", plate},
                         {"ROTA", QStringLiteral("ROTA %1").arg(id)},
                         {"VLFRETE", freight},
                         {"COMISSAO", commission}});
    insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", id},
                                    {"IDVIAGEM", id},
                                    {"DATASAIDA", departure},
                                    {"KMSAIDA", kmOut},
                                    {"KMENTRADA", kmBack}});
}

void expense(int id, int tripId, const QVariant &date, double amount)
{
    insertRow("DESPESA", {{"IDDESPESA", id}, {"IDVIAGEM", tripId}, {"DATA", date}, {"VALOR", amount}});
}

// Two decimals, or "-" when there is no value.
QString twoDecimals(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 2) : QStringLiteral("-");
}

// "PLATE m1 m2 m3 | period" in km/l.
QStringList economyRows(const EconomyReport &report)
{
    QStringList rows;
    // Each vehicle's months in order, then "|" and the whole period.
    for (const VehicleEconomy &v : report.vehicles) {
        QStringList cells{v.vehicle.plate};
        for (const EconomyCell &cell : v.months)
            cells << twoDecimals(cell.kmPerLitre());
        cells << QStringLiteral("|") << twoDecimals(v.period.kmPerLitre());
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

QString problemName(ReadingProblem problem)
{
    switch (problem) {
    case ReadingProblem::Missing:
        return QStringLiteral("missing");
    case ReadingProblem::Backwards:
        return QStringLiteral("backwards");
    case ReadingProblem::Jump:
        return QStringLiteral("jump");
    }
    return {};
}

QStringList suspiciousRows(const EconomyReport &report)
{
    QStringList rows;
    // Fueling, document, date, plate, problem, the reading, and the accepted reading before it or
    // "-" when there is none.
    for (const SuspiciousReading &s : report.suspicious)
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                    .arg(s.fueling)
                    .arg(s.document)
                    .arg(s.date.toString(Qt::ISODate), s.plate, problemName(s.problem))
                    .arg(s.reading, 0, 'f', 0)
                    .arg(s.previous ? QString::number(*s.previous, 'f', 0) : QStringLiteral("-"));
    return rows;
}

// "PLATE month: fuel expense commission km" per month with anything, in cents and kilometres.
QStringList costRows(const QList<VehicleCost> &costs)
{
    QStringList rows;
    // Months where every money figure is zero and there is no km are left out.
    for (const VehicleCost &v : costs)
        for (const CostCell &c : v.months)
            if (c.fuelCents || c.expenseCents || c.commissionCents || c.kilometres)
                rows << QStringLiteral("%1 %2: %3 %4 %5 %6 %7")
                            .arg(v.vehicle.plate, c.month.toString(QStringLiteral("MM")))
                            .arg(c.fuelCents)
                            .arg(c.expenseCents)
                            .arg(c.commissionCents)
                            .arg(c.kilometres ? QString::number(*c.kilometres) : QStringLiteral("-"),
                                 twoDecimals(c.fuelPerKm()));
    return rows;
}

QStringList tripRows(const QList<TripResult> &trips)
{
    QStringList rows;
    // Trip, route, plate and departure, then freight, fuel, expenses and commission = result, then
    // km and result per km, or "-".
    for (const TripResult &t : trips)
        rows << QStringLiteral("%1 %2 %3 %4: %5 %6 %7 %8 = %9 %10 %11")
                    .arg(t.trip)
                    .arg(t.route, t.plate, t.departure.toString(Qt::ISODate))
                    .arg(t.freightCents)
                    .arg(t.fuelCents)
                    .arg(t.expenseCents)
                    .arg(t.commissionCents)
                    .arg(t.resultCents())
                    .arg(t.kilometres ? QString::number(*t.kilometres) : QStringLiteral("-"),
                         twoDecimals(t.resultPerKm()));
    return rows;
}

// The distance rules walked fueling by fueling, as a clerk would with the list in hand.
struct Walked {
    QMap<QString, std::pair<double, double>> months; // "vehicle yyyy-MM" -> kilometres, litres
    QStringList suspicious;                          // "fueling problem previous", in order of date and key
};

// Sorts by vehicle, date and id, and keeps per vehicle the last accepted reading with its date,
// plus the litres poured since. A flagged fueling keeps its litres pending and does not move the
// last reading; it is listed only from periodStart on. An accepted fueling from periodStart on
// closes a stretch: its km beyond the last reading and all pending litres go to its month.
Walked walk(QList<Fill> fills, const QDate &periodStart)
{
    std::sort(fills.begin(), fills.end(), [](const Fill &a, const Fill &b) {
        return std::tuple(a.vehicle, a.date, a.id) < std::tuple(b.vehicle, b.date, b.id);
    });
    Walked walked;
    QList<std::tuple<QDate, int, QString>> suspicious;
    std::optional<std::pair<double, QDate>> last;
    double litres = 0;
    int vehicle = -1;
    for (const Fill &f : fills) {
        if (f.vehicle != vehicle) {
            vehicle = f.vehicle;
            // A new vehicle starts with no reading and no pending litres.
            last.reset();
            litres = 0;
        }
        litres += f.litres;
        const std::optional<double> km =
            f.reading.toDouble() > 0 ? std::optional<double>(f.reading.toDouble()) : std::nullopt;
        QString problem;
        // Checked in order: 0 or null is missing, below the last accepted reading is backwards,
        // and more than 1500 km per day past it is a jump, with zero days counting as one. For
        // CCC3C33, 920000 two days after 20000 exceeds 23000, and 22600 on the same day as 21000
        // exceeds 22500.
        if (!km)
            problem = QStringLiteral("missing");
        else if (last && *km < last->first)
            problem = QStringLiteral("backwards");
        else if (last && *km > last->first + 1500 * std::max<qint64>(1, last->second.daysTo(f.date)))
            problem = QStringLiteral("jump");
        if (!problem.isEmpty()) {
            // A fueling flagged before the period is not listed, but it is still skipped for
            // distance.
            if (f.date >= periodStart)
                suspicious << std::tuple(f.date, f.id,
                                         QStringLiteral("%1 %2 %3")
                                             .arg(f.id)
                                             .arg(problem)
                                             .arg(last ? QString::number(last->first) : QStringLiteral("-")));
            continue;
        }
        // Stretches closed before periodStart still set the last reading, so the first stretch in
        // the period measures from it.
        if (last && f.date >= periodStart) {
            auto &month =
                walked.months[QStringLiteral("%1 %2").arg(f.vehicle).arg(f.date.toString("yyyy-MM"))];
            month.first += *km - last->first;
            month.second += litres;
        }
        last = std::pair(*km, f.date);
        litres = 0;
    }
    // Sorted by date and then fueling id, the order the store lists them in.
    std::sort(suspicious.begin(), suspicious.end());
    for (const auto &s : suspicious)
        walked.suspicious << std::get<2>(s);
    return walked;
}

// costPerKm reuses the distances of an economy report, so economy is computed first with the same
// filter.
QList<VehicleCost> costsOf(const AnalyticsFilter &filter)
{
    const FleetAnalyticsStore store{TConexao()};
    return store.costPerKm(filter, store.economy(filter));
}

// From 9 March to 2 May 2026, for all branches and vehicles; months are taken whole, so March to
// May.
const AnalyticsFilter marchToMay{QDate(2026, 3, 9), QDate(2026, 5, 2), std::nullopt, std::nullopt};

} // namespace

class FleetAnalyticsStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        // A new database for each test, with two branches and six vehicles; EEE5E55 is the only
        // vehicle of branch 2.
        m_db = std::make_unique<TestDatabase>();
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ"}});
        insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "LITORAL"}});
        vehicle(1, "AAA1A11", 1);
        vehicle(2, "BBB2B22", 1);
        vehicle(3, "CCC3C33", 1);
        vehicle(4, "DDD4D44", 1);
        vehicle(5, "EEE5E55", 2);
        vehicle(6, "FFF6F66", 1);
        // Amounts whose cents differ when rounded one by one, or when summed in binary.
        const QList<Fill> fills{
            // A stretch opened before the period; a missing reading; a fueling on a trip that takes
            // the trip's return reading; no fueling in May.
            {101, 1, QDate(2026, 2, 25), 10000, 50, 400},
            {102, 1, QDate(2026, 3, 5), 10600, 200, 1000.004},
            {103, 1, QDate(2026, 3, 12), 0, 100, 500.004},
            {104, 1, QDate(2026, 3, 20), 11500, 150, 750.004},
            {105, 1, QDate(2026, 4, 10), 12400, 300, 1200.0025},
            {106, 1, QDate(2026, 4, 20), none, 200, 800.0025, 1},
            // A reading going backwards.
            {201, 2, QDate(2026, 3, 2), 50000, 40, 200},
            {202, 2, QDate(2026, 3, 10), 50800, 300, 1500},
            {203, 2, QDate(2026, 3, 15), 5100, 100, 500},
            {204, 2, QDate(2026, 3, 25), 51700, 200, 1000},
            // A huge jump, then one beyond the same day's allowance (one day counted).
            {301, 3, QDate(2026, 3, 1), 20000, 100, 500},
            {302, 3, QDate(2026, 3, 3), 920000, 100, 500},
            {303, 3, QDate(2026, 3, 4), 21000, 200, 1000},
            {304, 3, QDate(2026, 3, 4), 22600, 100, 500},
            {305, 3, QDate(2026, 3, 6), 22600, 100, 500},
            // A missing reading before any, then a single one.
            {400, 4, QDate(2026, 3, 20), none, 30, 300},
            {401, 4, QDate(2026, 4, 5), 30000, 80, 400},
            // Readings that fit after each other but not after the last accepted one.
            {601, 6, QDate(2026, 3, 1), 80000, 50, 100},
            {602, 6, QDate(2026, 3, 2), 800, 50, 100},
            {603, 6, QDate(2026, 3, 3), 900, 50, 100},
            {604, 6, QDate(2026, 3, 4), 81000, 100, 100},
            // Another branch.
            {501, 5, QDate(2026, 3, 10), 1000, 60, 300},
            {502, 5, QDate(2026, 5, 10), 2000, 250, 1500, 4},
            // A new trip's draft, not saved yet: counts nowhere.
            {901, 1, QDate(2026, 3, 15), 99999, 500, 2500, -7},
        };
        // Fueling 901 belongs to trip -7, a draft, and must count in no report; fueling 106 has no
        // reading but is on trip 1.
        for (const Fill &f : fills)
            fuel(f);
        // Trip 1 leaves on 28 March with commission 10.5 and returns at 13000; trip 2 returns at a
        // lower km than it left; trip 3 has no freight and a return km of 0; trip 5 leaves in
        // February.
        trip(1, "AAA1A11", QDate(2026, 3, 28), 5000.50, 10.5, 12400, 13000);
        trip(2, "AAA1A11", QDate(2026, 3, 30), 100.10, 5, 12500, 12300); // came back "before" it left
        trip(3, "BBB2B22", QDate(2026, 4, 15), none, 10, 51700, 0);      // no freight, no return
        trip(4, "EEE5E55", QDate(2026, 5, 5), 2000, 0, 1000, 1900);
        trip(5, "AAA1A11", QDate(2026, 2, 20), 900, 10, 9000, 9900); // before the period
        expense(1, 1, QDate(2026, 3, 29), 120.50);
        // It lands in March, because trip 1 left on 28 March.
        expense(2, 1, QVariant(QMetaType::fromType<QDate>()), 30.25); // by the trip's departure
        expense(3, 1, QDate(2026, 4, 2), 10.10);
        expense(4, 3, QDate(2026, 4, 16), 80);
        expense(5, 5, QDate(2026, 3, 1), 7); // a trip before the period, an expense within it
    }
    void cleanup() { m_db.reset(); }

    void monthsAreWholeFromFirstToLast()
    {
        // Every month touched by the range, each held as its first day.
        QCOMPARE(monthsOf(marchToMay), (QList<QDate>{{2026, 3, 1}, {2026, 4, 1}, {2026, 5, 1}}));
        // 31 December to 1 January spans two months.
        QCOMPARE(monthsOf({QDate(2025, 12, 31), QDate(2026, 1, 1), {}, {}}),
                 (QList<QDate>{{2025, 12, 1}, {2026, 1, 1}}));
        // An end before the start gives no months.
        QVERIFY(monthsOf({QDate(2026, 2, 1), QDate(2026, 1, 31), {}, {}}).isEmpty());
    }

    void economyCountsOnlyTheDistanceTheLitresCovered()
    {
        const EconomyReport report = FleetAnalyticsStore(TConexao()).economy(marchToMay);
        // AAA1A11's March is 10000→10600 on 200 l plus 10600→11500 on 100 + 150 l, 1500 km on 450
        // l = 3.33; its April is 11500→12400 on 300 l and 12400→13000 on 200 l, 3.00. BBB2B22: 800
        // km on 300 l and 900 km on 100 + 200 l, 1700 / 600 = 2.83. FFF6F66: 1000 km on 50 + 50 +
        // 100 l. EEE5E55's May: 1000→2000 on 250 l.
        QCOMPARE(economyRows(report), (QStringList{
                                          "AAA1A11 3.33 3.00 - | 3.16",
                                          "BBB2B22 2.83 - - | 2.83",
                                          "CCC3C33 5.20 - - | 5.20",
                                          "DDD4D44 - - - | -",
                                          "EEE5E55 - - 4.00 | 4.00",
                                          "FFF6F66 5.00 - - | 5.00",
                                      }));
        // Litres of the missing reading stay in the stretch the next reading closes; the stretch
        // opened in February counts in March; the trip's return reading closes April's second one.
        const VehicleEconomy &first = report.vehicles.first();
        QCOMPARE(first.vehicle.branchName, QStringLiteral("MATRIZ"));
        // The 5 March fueling is before the 9 March start, yet it counts, because the period runs
        // from 1 March.
        QCOMPARE(first.months[0].kilometres, std::optional<double>(1500));
        QCOMPARE(first.months[0].litres, 450.0);
        QCOMPARE(first.months[1].kilometres, std::optional<double>(1500));
        QCOMPARE(first.months[1].litres, 500.0);
        QVERIFY(!first.months[2].kilometres);
        QCOMPARE(first.period.kilometres, std::optional<double>(3000));
        QCOMPARE(first.period.litres, 950.0);
        // DDD4D44's 30000 on 5 April has no accepted reading before it.
        QCOMPARE(report.vehicles[3].months[1].litres, 0.0); // a single fueling closes nothing

        QStringList fleet;
        for (const EconomyCell &cell : report.fleet)
            fleet << cell.month.toString(QStringLiteral("MM")) + QLatin1Char(' ') +
                         twoDecimals(cell.kmPerLitre());
        // March is 1500 + 1700 + 2600 + 1000 = 6800 km on 450 + 600 + 500 + 200 = 1750 l, 3.89;
        // April has only AAA1A11 and May only EEE5E55.
        QCOMPARE(fleet, (QStringList{"03 3.89", "04 3.00", "05 4.00"}));
        QCOMPARE(report.fleet[0].kilometres, std::optional<double>(6800));
        QCOMPARE(report.fleet[0].litres, 1750.0);
    }

    void suspiciousReadingsAreListedWithTheReadingBefore()
    {
        const EconomyReport report = FleetAnalyticsStore(TConexao()).economy(marchToMay);
        // Ordered by date and then fueling id. FFF6F66's 800 and 900 are both measured against the
        // accepted 80000, not against each other; 103's null document prints 0; 400 has no reading
        // before it.
        QCOMPARE(suspiciousRows(report), (QStringList{
                                             "602 6020 2026-03-02 FFF6F66 backwards 800 80000",
                                             "302 3020 2026-03-03 CCC3C33 jump 920000 20000",
                                             "603 6030 2026-03-03 FFF6F66 backwards 900 80000",
                                             "304 3040 2026-03-04 CCC3C33 jump 22600 21000",
                                             "103 0 2026-03-12 AAA1A11 missing 0 10600",
                                             "203 2030 2026-03-15 BBB2B22 backwards 5100 50800",
                                             "400 4000 2026-03-20 DDD4D44 missing 0 -",
                                         }));
        // Before the period they are not listed.
        const EconomyReport april =
            FleetAnalyticsStore(TConexao()).economy({QDate(2026, 4, 1), QDate(2026, 5, 1), {}, {}});
        // Every flagged fueling is in March, before this April–May period.
        QVERIFY(april.suspicious.isEmpty());
    }

    void costPerKmIsInWholeCentsByTheDateOfEachCost()
    {
        // AAA1A11's March fuel is 1000.004 + 500.004 + 750.004 = 2250.012, or 225001 cents, where
        // rounding each would give 225000. Its expenses are 120.50 + 30.25 + 7.00 = 157.75, and
        // its commission is 10.5 % of 5000.50 plus 5 % of 100.10 = 530.0575, or 53006. April's
        // fuel is 1200.0025 + 800.0025 = 2000.005, or 200001. BBB2B22's 80.00 falls in April by
        // its date, and fueling 901 is absent.
        QCOMPARE(costRows(costsOf(marchToMay)), (QStringList{
                                                    "AAA1A11 03: 225001 15775 53006 1500 1.50",
                                                    "AAA1A11 04: 200001 1010 0 1500 1.33",
                                                    "BBB2B22 03: 320000 0 0 1700 1.88",
                                                    "BBB2B22 04: 0 8000 0 - -",
                                                    "CCC3C33 03: 300000 0 0 2600 1.15",
                                                    "DDD4D44 03: 30000 0 0 - -",
                                                    "DDD4D44 04: 40000 0 0 - -",
                                                    "EEE5E55 03: 30000 0 0 - -",
                                                    "EEE5E55 05: 150000 0 0 1000 1.50",
                                                    "FFF6F66 03: 40000 0 0 1000 0.40",
                                                }));
        const QList<VehicleCost> costs = costsOf(marchToMay);
        const CostCell &period = costs.first().period;
        // 425002 = 225001 + 200001.
        QCOMPARE(period.fuelCents, qint64(425002));
        // 16085 are trip 1's three expenses and 700 is trip 5's; costs follow each expense's date,
        // not its trip's.
        QCOMPARE(period.expenseCents, qint64(16085 + 700));
        QCOMPARE(period.commissionCents, qint64(53006));
        QCOMPARE(period.kilometres, std::optional<double>(3000));
        // 16785 cents over 3000 km is 0.056 per km; 53006 over 3000 is 0.177.
        QCOMPARE(twoDecimals(period.expensePerKm()), QStringLiteral("0.06"));
        QCOMPARE(twoDecimals(period.commissionPerKm()), QStringLiteral("0.18"));
    }

    void tripResultsComeWorstFirst()
    {
        // Ascending by result. Trip 1: 500050 - 80000 (fueling 106) - 16085 (all its expenses,
        // April's included) - 52505 = 351460 over 600 km. Trip 2 has no km because it came back
        // lower, and trip 3 none because it never returned. Trip 4 runs 1900 - 1000 = 900 km,
        // 500.00 / 900 = 0.56. Trip 5 left before the period and is absent.
        QCOMPARE(tripRows(FleetAnalyticsStore(TConexao()).tripResults(marchToMay)),
                 (QStringList{
                     "3 ROTA 3 BBB2B22 2026-04-15: 0 0 8000 0 = -8000 - -",
                     "2 ROTA 2 AAA1A11 2026-03-30: 10010 0 0 501 = 9509 - -",
                     "4 ROTA 4 EEE5E55 2026-05-05: 200000 150000 0 0 = 50000 900 0.56",
                     "1 ROTA 1 AAA1A11 2026-03-28: 500050 80000 16085 52505 = 351460 600 5.86",
                 }));
    }

    void filtersKeepTheBranchOrVehicleOnEveryTab()
    {
        const FleetAnalyticsStore store{TConexao()};
        AnalyticsFilter branch = marchToMay;
        branch.branch = 2;
        // Branch 2 holds only EEE5E55 and trip 4.
        QCOMPARE(economyRows(store.economy(branch)), QStringList{"EEE5E55 - - 4.00 | 4.00"});
        QCOMPARE(costRows(costsOf(branch)),
                 (QStringList{"EEE5E55 03: 30000 0 0 - -", "EEE5E55 05: 150000 0 0 1000 1.50"}));
        QCOMPARE(store.tripResults(branch).size(), 1);
        QCOMPARE(store.tripResults(branch).first().trip, 4);

        AnalyticsFilter one = marchToMay;
        one.vehicle = 3;
        const EconomyReport economy = store.economy(one);
        QCOMPARE(economyRows(economy), QStringList{"CCC3C33 5.20 - - | 5.20"});
        // Vehicle 3's two jumps are kept, and the fleet row sums only that vehicle.
        QCOMPARE(economy.suspicious.size(), 2);
        QCOMPARE(economy.fleet[0].kilometres, std::optional<double>(2600));
        QCOMPARE(costRows(costsOf(one)), QStringList{"CCC3C33 03: 300000 0 0 2600 1.15"});
        QVERIFY(store.tripResults(one).isEmpty());

        one.vehicle = 1;
        // Vehicle 1 is of branch 1, so the two filters together match nothing on any tab.
        one.branch = 2; // a vehicle of another branch
        QVERIFY(store.economy(one).vehicles.isEmpty());
        QVERIFY(costsOf(one).isEmpty());
        QVERIFY(store.tripResults(one).isEmpty());
    }

    // A truck's reagent topped up at the diesel stop: neither a reading nor litres of the economy, but
    // money of the fuel cost. A fueling without a fuel counts as the main one.
    void economyReadsTheMainFuelOnly()
    {
        // Its main fuel is code 1; fuelings of code 5 are skipped for readings and litres but
        // still paid.
        insertRow("VEICULO", {{"CODVEICULO", 7}, {"PLACA", "GGG7G77"}, {"CODCOMBUSTIVEL1", 1}});
        const auto fill = [](int id, const QDate &date, double reading, double litres, double amount,
                             const QVariant &fuelCode) {
            insertRow("ABASTECIMENTO", {{"IDABS", id},
                                        {"CODVEICULO", 7},
                                        {"DATA", date},
                                        {"HODOMETRO", reading},
                                        {"QTDE", litres},
                                        {"VALORTOTAL", amount},
                                        {"COMBUSTIVEL", fuelCode}});
        };
        // Stretches are 10000→11000 on 200 l and 11000→11600 on 100 l from the fueling with a null
        // fuel: 1600 / 300 = 5.33. The money covers all five fuelings: 600 + 90 + 1200 + 60 + 600
        // = 2550.
        fill(701, QDate(2026, 3, 1), 10000, 100, 600, 1);
        fill(702, QDate(2026, 3, 1), 10000, 20, 90, 5);
        fill(703, QDate(2026, 3, 10), 11000, 200, 1200, 1);
        fill(704, QDate(2026, 3, 10), 5, 15, 60, 5); // a reagent's typo is no suspicious reading
        fill(705, QDate(2026, 3, 20), 11600, 100, 600, QVariant(QMetaType::fromType<int>()));
        AnalyticsFilter one = marchToMay;
        one.vehicle = 7;
        const FleetAnalyticsStore store{TConexao()};
        const EconomyReport economy = store.economy(one);
        QCOMPARE(economyRows(economy), QStringList{"GGG7G77 5.33 - - | 5.33"});
        QVERIFY(economy.suspicious.isEmpty());
        QCOMPARE(costRows(costsOf(one)), QStringList{"GGG7G77 03: 255000 0 0 1600 1.59"});
    }

    // A noisy fleet, against the rules walked one fueling at a time: missing, repeated, backward and
    // far-off readings in every order, several on one day.
    void economyMatchesTheReadingsWalkedOneByOne()
    {
        // A fixed seed, so the noisy readings, and any failure, repeat on every run.
        QRandomGenerator random(20260313);
        QList<Fill> fills;
        int id = 1000;
        for (int v = 11; v <= 13; ++v) {
            vehicle(v, QStringLiteral("RND%1").arg(v), 1);
            QDate date(2025, 11, 1);
            double odometer = 100000 * v;
            // Sixty fuelings per vehicle, 0 to 2 days and 0 to 899 km apart. About one reading in
            // twenty is zeroed, one is set back 1000 to 50999 km, one is pushed ahead 5000 to
            // 204999 km, and one is followed by an extra 4000 km before the next fueling.
            for (int i = 0; i < 60; ++i) {
                date = date.addDays(random.bounded(3));
                odometer += random.bounded(900);
                double reading = odometer;
                const int kind = random.bounded(20);
                if (kind == 0)
                    reading = 0;
                else if (kind == 1)
                    reading = odometer - 1000 - random.bounded(50000);
                else if (kind == 2)
                    reading = odometer + 5000 + random.bounded(200000);
                else if (kind == 3)
                    odometer += 4000; // a long run between two fuelings, one of them a jump
                // Amounts are 1, since only readings and litres matter here.
                fills << Fill{++id, v, date, reading, double(10 + random.bounded(300)), 1};
            }
        }
        for (const Fill &f : fills)
            fuel(f);
        // Fuelings start in November, so December's first stretches open from readings taken
        // before the period.
        const QDate start(2025, 12, 1);
        const Walked expected = walk(fills, start);

        const EconomyReport report =
            FleetAnalyticsStore(TConexao()).economy({start, QDate(2026, 3, 1), std::nullopt, std::nullopt});
        // Only the RND vehicles are compared, because init's March fuelings fall in this period
        // too; keys match walk()'s vehicle code and month.
        QMap<QString, std::pair<double, double>> months;
        for (const VehicleEconomy &v : report.vehicles)
            for (const EconomyCell &cell : v.months)
                if (cell.kilometres && v.vehicle.plate.startsWith(QStringLiteral("RND")))
                    months[QStringLiteral("%1 %2").arg(v.vehicle.code).arg(cell.month.toString("yyyy-MM"))] =
                        std::pair(*cell.kilometres, cell.litres);
        QCOMPARE(months, expected.months);
        QStringList suspicious;
        for (const SuspiciousReading &s : report.suspicious)
            if (s.plate.startsWith(QStringLiteral("RND")))
                suspicious << QStringLiteral("%1 %2 %3")
                                  .arg(s.fueling)
                                  .arg(problemName(s.problem))
                                  .arg(s.previous ? QString::number(*s.previous) : QStringLiteral("-"));
        QCOMPARE(suspicious, expected.suspicious);
        // Guards against a seed that produces too few problems to test anything.
        QVERIFY(expected.suspicious.size() > 10);
    }

    // One stretch a month of 100 litres: months at exactly 15 % below the median, two running, are
    // marked; a single one is not, nor two with an empty month between them.
    void worseMonthsNeedTwoRunningBelowTheMedian()
    {
        vehicle(7, "GGG7G77", 1);
        // Km per litre for January to October 2025; a 0 leaves that month without a fueling. The
        // nine values have a median of 4.0, and 15 % below it is 3.4: February and March are
        // marked together, May's 3.0 stands alone, and July's 3.0 follows the empty June.
        const QList<double> kmPerLitre{4.0, 3.4, 3.4, 4.0, 3.0, 0, 3.0, 4.0, 4.0, 4.0};
        double reading = 100000;
        // The December 2024 fueling opens January's stretch before the period starts.
        fuel({701, 7, QDate(2024, 12, 15), reading, 100, 0});
        for (int i = 0; i < kmPerLitre.size(); ++i) {
            if (kmPerLitre[i] == 0)
                continue;
            // 100 litres per month, so the km added is the month's km per litre times 100.
            reading += kmPerLitre[i] * 100;
            fuel({702 + i, 7, QDate(2025, 1 + i, 15), reading, 100, 0});
        }
        const EconomyReport report =
            FleetAnalyticsStore(TConexao()).economy({QDate(2025, 1, 1), QDate(2025, 10, 1), std::nullopt, 7});
        QCOMPARE(report.vehicles.size(), 1);
        const VehicleEconomy &v = report.vehicles.first();
        QCOMPARE(v.median, std::optional<double>(4.0));
        QCOMPARE(v.worseMonths, (QList<QDate>{{2025, 2, 1}, {2025, 3, 1}}));
        QCOMPARE(twoDecimals(v.months[5].kmPerLitre()), QStringLiteral("-"));
        // July's stretch starts at May's reading and still runs 300 km on 100 l.
        QCOMPARE(twoDecimals(v.months[6].kmPerLitre()), QStringLiteral("3.00"));
    }
};

VANTREL_TEST(FleetAnalyticsStoreTest, Database)
#include "FleetAnalyticsStoreTest.moc"
