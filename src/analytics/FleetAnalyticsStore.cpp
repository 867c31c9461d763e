#include "FleetAnalyticsStore.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace analytics {

namespace {

// How far a reading may run ahead of the last accepted one per day elapsed (at least one day).
constexpr int kmPerDay = 1500;
// The chain of accepted readings starts afresh this many days before the first month: enough for the
// stretch that the period's first fueling closes, without reading a vehicle's whole past.
constexpr int historyDays = 90;

QDate firstDayOf(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate monthOfKey(const QString &key)
{
    return QDate::fromString(key + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

// Ten-thousandths of a real to cents, half away from zero.
qint64 centsOf(qint64 tenThousandths)
{
    const qint64 magnitude = (std::abs(tenThousandths) + 50) / 100;
    return tenThousandths < 0 ? -magnitude : magnitude;
}

std::optional<double> perKm(qint64 cents, const std::optional<double> &km)
{
    if (!km || *km <= 0)
        return std::nullopt;
    return double(cents) / 100.0 / *km;
}

std::optional<double> optionalNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

struct Range {
    QDate first; // first day of the first month
    QDate end;   // first day after the last month
};

Range rangeOf(const AnalyticsFilter &filter)
{
    return {firstDayOf(filter.firstMonth), firstDayOf(filter.lastMonth).addMonths(1)};
}

// A fueling counts where it has a vehicle and a date; those of a new trip nobody has saved yet wait
// under a negative draft id and count nowhere.
QString fuelingCondition(const QString &a, const AnalyticsFilter &filter)
{
    QString sql = QStringLiteral("%1.CODVEICULO IS NOT NULL AND %1.DATA IS NOT NULL "
                                 "AND (%1.IDVIAGEM IS NULL OR %1.IDVIAGEM > 0)")
                      .arg(a);
    if (filter.vehicle)
        sql += QStringLiteral(" AND %1.CODVEICULO = :veiculo").arg(a);
    if (filter.branch)
        sql += QStringLiteral(" AND %1.CODVEICULO IN (SELECT VB.CODVEICULO FROM VEICULO VB "
                              "WHERE VB.CODFILIAL = :filial)")
                   .arg(a);
    return sql;
}

// Economy reads the vehicle's main fuel only: the litres of a reagent or oil topped up at the same
// stop were not burnt over the stretch. A vehicle without a main fuel, or a fueling without a fuel,
// counts whatever it is.
QString economyFuelingCondition(const QString &a, const AnalyticsFilter &filter)
{
    return fuelingCondition(a, filter) +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM VEICULO VC WHERE VC.CODVEICULO = %1.CODVEICULO "
                          "AND VC.CODCOMBUSTIVEL1 > 0 AND VC.CODCOMBUSTIVEL1 <> %1.COMBUSTIVEL)")
               .arg(a);
}

// Conditions on a vehicle V reached by a trip's plate.
QString vehicleCondition(const AnalyticsFilter &filter)
{
    QString sql;
    if (filter.vehicle)
        sql += QStringLiteral(" AND V.CODVEICULO = :veiculo");
    if (filter.branch)
        sql += QStringLiteral(" AND V.CODFILIAL = :filial");
    return sql;
}

// The reading of a fueling: its own odometer, else the return reading of its trip.
QString readingOf(const QString &a)
{
    return QStringLiteral("CASE WHEN %1.HODOMETRO > 0 THEN %1.HODOMETRO ELSE "
                          "(SELECT MAX(MR.KMENTRADA) FROM MOVIMENTAPORTARIA MR "
                          "WHERE MR.IDVIAGEM = %1.IDVIAGEM AND MR.KMENTRADA > 0) END")
        .arg(a);
}

// Whether a reading (km, day) fits after the accepted reading (lastKm, lastDay).
QString fits(const QString &km, const QString &day, const QString &lastKm, const QString &lastDay)
{
    return QStringLiteral("(%1 >= %3 AND %1 <= %3 + %5 * CASE WHEN %2 - %4 < 1 THEN 1 ELSE %2 - %4 END)")
        .arg(km, day, lastKm, lastDay)
        .arg(kmPerDay);
}

// Exact money: SQLite holds NUMERIC values as binary reals, so each amount is made whole in its
// smallest unit before it is summed.
QString whole(const QString &value, int scale)
{
    return QStringLiteral("CAST(ROUND(%1 * %2) AS BIGINT)").arg(value).arg(scale);
}

// A trip's commission in cents, rounded half away from zero: percent × freight in whole cents is
// ten thousand times it.
QString commissionCents(const QString &vi)
{
    const QString product =
        QStringLiteral("(%1 * %2)")
            .arg(whole(vi + QStringLiteral(".COMISSAO"), 100), whole(vi + QStringLiteral(".VLFRETE"), 100));
    return QStringLiteral("COALESCE(CASE WHEN %1 >= 0 THEN (%1 + 5000) / 10000 "
                          "ELSE -((5000 - %1) / 10000) END, 0)")
        .arg(product);
}

// The stretches of the period per vehicle and month (MV: V, MES, KM, LITROS), preceded by the
// CTEs they come from; RJ lists the rejected readings.
//
// W holds each vehicle's fuelings of the period and the history before it in order, with the reading
// and day of the one before. An anomaly (AN) is a fueling whose reading is missing or does not fit
// after the reading of the fueling just before it. The chain of "last accepted reading" is walked
// (RJ, recursive) only from each vehicle's first anomaly: kind 'R' is a rejected or missing reading
// with the last accepted one before it and the litres since; the fueling after it is read next, and
// if it fits after that last accepted reading it is accepted (kind 'A', closing the stretch with
// those litres) and the walk jumps to the next anomaly. Why that is exact: a fueling the walk never
// visits follows, with no gap, a fueling that was accepted (by induction from the vehicle's first
// reading, or from the last 'A'), and it is no anomaly, so it fits after it: it is accepted and
// closes a stretch of its own litres. MV counts every fueling that way and lets each walked one trade
// that count for what it really closes, so only the walk, usually a few rows, is looked at twice.
//
// Readings before the history (historyDays before the first month) are not read: each vehicle's chain
// starts at its first reading within the history as if it were its first ever.
QString stretchesSql(const Dialect &dialect, const AnalyticsFilter &filter)
{
    const QString km = readingOf(QStringLiteral("A"));
    const QString day = dialect.dayNumber(QStringLiteral("A.DATA"));
    const QString nextKm = readingOf(QStringLiteral("N"));
    const QString nextDay = dialect.dayNumber(QStringLiteral("N.DATA"));
    const QString nextFits =
        QStringLiteral("(%1 IS NOT NULL AND (RJ.LKM IS NULL OR %2))")
            .arg(nextKm, fits(nextKm, nextDay, QStringLiteral("RJ.LKM"), QStringLiteral("RJ.LDIA")));
    return QStringLiteral(
               "WITH RECURSIVE W AS MATERIALIZED ("
               "SELECT A.IDABS AS ID, A.CODVEICULO AS V, A.DATA AS D, %1 AS DIA, COALESCE(A.QTDE, 0) AS Q, "
               "%2 AS KM, LAG(%2) OVER O AS PKM, LAG(%1) OVER O AS PDIA "
               "FROM ABASTECIMENTO A WHERE %4 AND A.DATA >= :historia AND A.DATA < :fim "
               "WINDOW O AS (PARTITION BY A.CODVEICULO ORDER BY A.DATA, A.IDABS)), "
               "AN AS MATERIALIZED (SELECT ID, V, D, Q, KM, PKM, PDIA FROM W "
               "WHERE KM IS NULL OR (PDIA IS NOT NULL AND (PKM IS NULL OR NOT %5))), "
               // Each row also carries its own reading, the reading of the fueling before it and its
               // own litres (OKM, OPKM, OQ): what it was counted with as if it were in step.
               "RJ (K, ID, V, D, LKM, LDIA, LQ, OKM, OPKM, OQ) AS ("
               "SELECT 'R', AN.ID, AN.V, AN.D, AN.PKM, AN.PDIA, AN.Q, AN.KM, AN.PKM, AN.Q FROM AN "
               "WHERE NOT EXISTS (SELECT 1 FROM AN B WHERE B.V = AN.V AND (B.D, B.ID) < (AN.D, AN.ID)) "
               "UNION ALL "
               "SELECT CASE WHEN RJ.K = 'A' THEN 'R' WHEN %6 THEN 'A' ELSE 'R' END, "
               "COALESCE(NA.ID, N.IDABS), RJ.V, COALESCE(NA.D, N.DATA), "
               "CASE WHEN RJ.K = 'A' THEN NA.PKM ELSE RJ.LKM END, "
               "CASE WHEN RJ.K = 'A' THEN NA.PDIA ELSE RJ.LDIA END, "
               "CASE WHEN RJ.K = 'A' THEN NA.Q ELSE RJ.LQ + COALESCE(N.QTDE, 0) END, "
               "CASE WHEN RJ.K = 'A' THEN NA.KM ELSE %9 END, "
               "CASE WHEN RJ.K = 'A' THEN NA.PKM ELSE RJ.OKM END, "
               "CASE WHEN RJ.K = 'A' THEN NA.Q ELSE COALESCE(N.QTDE, 0) END "
               "FROM RJ "
               "LEFT JOIN ABASTECIMENTO N ON RJ.K = 'R' AND N.IDABS = (SELECT B.IDABS FROM ABASTECIMENTO B "
               "WHERE B.CODVEICULO = RJ.V AND (B.DATA, B.IDABS) > (RJ.D, RJ.ID) AND %7 AND B.DATA < :fim "
               "ORDER BY B.DATA, B.IDABS LIMIT 1) "
               "LEFT JOIN AN NA ON RJ.K = 'A' AND NA.ID = (SELECT B.ID FROM AN B "
               "WHERE B.V = RJ.V AND (B.D, B.ID) > (RJ.D, RJ.ID) ORDER BY B.D, B.ID LIMIT 1) "
               "WHERE N.IDABS IS NOT NULL OR NA.ID IS NOT NULL), "
               // The period's fuelings counted as if every reading were in step with the one before,
               // then each row of RJ trades what it was counted with for what it closes: no fueling
               // needs looking up in RJ.
               "MV AS (SELECT X.V, X.MES, CASE WHEN SUM(X.N) > 0 THEN SUM(X.KM) END AS KM, "
               "CASE WHEN SUM(X.N) > 0 THEN SUM(X.LITROS) END AS LITROS FROM ("
               "SELECT W.V, %8 AS MES, W.KM - W.PKM AS KM, CASE WHEN W.KM - W.PKM IS NOT NULL THEN W.Q END "
               "AS LITROS, "
               "CASE WHEN W.KM - W.PKM IS NOT NULL THEN 1 ELSE 0 END AS N FROM W WHERE W.D >= "
               ":inicio "
               "UNION ALL "
               "SELECT RJ.V, %10, COALESCE(CASE WHEN RJ.K = 'A' THEN RJ.OKM - RJ.LKM END, 0) - "
               "COALESCE(RJ.OKM - RJ.OPKM, 0), "
               "COALESCE(CASE WHEN RJ.K = 'A' AND RJ.LKM IS NOT NULL THEN RJ.LQ END, 0) - "
               "COALESCE(CASE WHEN RJ.OKM - RJ.OPKM IS NOT NULL THEN RJ.OQ END, 0), "
               "CASE WHEN RJ.K = 'A' AND RJ.LKM IS NOT NULL THEN 1 ELSE 0 END - "
               "CASE WHEN RJ.OKM - RJ.OPKM IS NOT NULL THEN 1 ELSE 0 END FROM RJ WHERE RJ.D >= :inicio) X "
               "GROUP BY X.V, X.MES) ")
        .arg(day, km, economyFuelingCondition(QStringLiteral("A"), filter),
             fits(QStringLiteral("KM"), QStringLiteral("DIA"), QStringLiteral("PKM"), QStringLiteral("PDIA")),
             nextFits, economyFuelingCondition(QStringLiteral("B"), filter),
             dialect.monthOf(QStringLiteral("W.D")), nextKm)
        .arg(dialect.monthOf(QStringLiteral("RJ.D")));
}

QVariantHash bindingsOf(const AnalyticsFilter &filter, bool history)
{
    const Range range = rangeOf(filter);
    QVariantHash values{{QStringLiteral("inicio"), range.first}, {QStringLiteral("fim"), range.end}};
    if (history)
        values.insert(QStringLiteral("historia"), range.first.addDays(-historyDays));
    if (filter.vehicle)
        values.insert(QStringLiteral("veiculo"), *filter.vehicle);
    if (filter.branch)
        values.insert(QStringLiteral("filial"), *filter.branch);
    return values;
}

const QString vehicleColumns =
    QStringLiteral("V.CODVEICULO AS CODVEICULO, V.PLACA AS PLACA, F.FANTASIA AS FANTASIA FROM VEICULO V "
                   "LEFT JOIN FILIAL F ON F.CODIGO = V.CODFILIAL");

VehicleKey vehicleKey(const Query &q, int code, int plate, int branch)
{
    return {q.value(code).toInt(), q.value(plate).toString(), q.value(branch).toString()};
}

// A vehicle's entry in plate order, made with one empty cell per month when first met. Plates are
// unique; the code keeps a vehicle without plate apart from another one.
template <typename Vehicle>
Vehicle &entryOf(QMap<QString, Vehicle> &byPlate, const VehicleKey &key, const QList<QDate> &months)
{
    const QString sortKey = key.plate + QLatin1Char('\x1f') + QString::number(key.code);
    auto it = byPlate.find(sortKey);
    if (it == byPlate.end()) {
        Vehicle vehicle;
        vehicle.vehicle = key;
        for (const QDate &month : months) {
            typename decltype(vehicle.months)::value_type cell;
            cell.month = month;
            vehicle.months << cell;
        }
        vehicle.period.month = months.first();
        it = byPlate.insert(sortKey, vehicle);
    }
    return *it;
}

// Median of the months' values; runs of two or more months at 15 % or more below it.
void markWorseMonths(VehicleEconomy &vehicle)
{
    QList<double> values;
    for (const EconomyCell &cell : vehicle.months)
        if (const auto value = cell.kmPerLitre())
            values << *value;
    if (values.isEmpty())
        return;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    vehicle.median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    // The tolerance keeps a month at exactly 15 % below inside, whatever the binary rounding.
    const double limit = *vehicle.median * 0.85 + 1e-9;
    QList<QDate> run;
    const auto closeRun = [&] {
        if (run.size() >= 2)
            vehicle.worseMonths << run;
        run.clear();
    };
    for (const EconomyCell &cell : vehicle.months) {
        const auto value = cell.kmPerLitre();
        if (value && *value <= limit)
            run << cell.month;
        else
            closeRun();
    }
    closeRun();
}

void addTo(EconomyCell &sum, const EconomyCell &cell)
{
    if (!cell.kilometres)
        return;
    sum.kilometres = sum.kilometres.value_or(0) + *cell.kilometres;
    sum.litres += cell.litres;
}

} // namespace

QList<QDate> monthsOf(const AnalyticsFilter &filter)
{
    QList<QDate> months;
    const Range range = rangeOf(filter);
    for (QDate month = range.first; month < range.end; month = month.addMonths(1))
        months << month;
    return months;
}

std::optional<double> EconomyCell::kmPerLitre() const
{
    if (!kilometres || litres <= 0)
        return std::nullopt;
    return *kilometres / litres;
}

std::optional<double> CostCell::fuelPerKm() const
{
    return perKm(fuelCents, kilometres);
}

std::optional<double> CostCell::expensePerKm() const
{
    return perKm(expenseCents, kilometres);
}

std::optional<double> CostCell::commissionPerKm() const
{
    return perKm(commissionCents, kilometres);
}

std::optional<double> TripResult::resultPerKm() const
{
    return perKm(resultCents(), kilometres);
}

FleetAnalyticsStore::FleetAnalyticsStore(const TConexao &conexao) : m_conexao(conexao) {}

EconomyReport FleetAnalyticsStore::economy(const AnalyticsFilter &filter) const
{
    const QList<QDate> months = monthsOf(filter);
    EconomyReport report;
    if (months.isEmpty())
        return report;
    // One statement: the months' stretches (TIPO 0) and the period's suspicious readings (TIPO 1).
    const QString sql =
        stretchesSql(m_conexao.dialect(), filter) +
        QStringLiteral(
            "SELECT 0 AS TIPO, MV.MES, MV.KM, MV.LITROS, NULL AS IDABS, NULL AS NUMDOC, NULL AS DATA, "
            "NULL AS LEITURA, NULL AS ANTERIOR, %1 FROM MV JOIN (SELECT %2) V ON V.CODVEICULO = MV.V "
            "UNION ALL "
            // The document looked up by key for each reading: the walk is too small for the planner
            // to know, and a join would read every fueling.
            "SELECT 1, NULL, NULL, NULL, RJ.ID, (SELECT A.NUMDOC FROM ABASTECIMENTO A WHERE A.IDABS = "
            "RJ.ID), "
            "RJ.D, RJ.OKM, RJ.LKM, %1 FROM RJ "
            "JOIN (SELECT %2) V ON V.CODVEICULO = RJ.V WHERE RJ.K = 'R' AND RJ.D >= :inicio")
            .arg(QStringLiteral("V.CODVEICULO, V.PLACA, V.FANTASIA"), vehicleColumns);
    Query q = m_conexao.open(sql, bindingsOf(filter, true));
    const int kind = q.columnIndex(QStringLiteral("TIPO")), month = q.columnIndex(QStringLiteral("MES")),
              km = q.columnIndex(QStringLiteral("KM")), litres = q.columnIndex(QStringLiteral("LITROS")),
              fueling = q.columnIndex(QStringLiteral("IDABS")),
              document = q.columnIndex(QStringLiteral("NUMDOC")),
              date = q.columnIndex(QStringLiteral("DATA")),
              reading = q.columnIndex(QStringLiteral("LEITURA")),
              previous = q.columnIndex(QStringLiteral("ANTERIOR")),
              code = q.columnIndex(QStringLiteral("CODVEICULO")),
              plate = q.columnIndex(QStringLiteral("PLACA")),
              branch = q.columnIndex(QStringLiteral("FANTASIA"));

    QMap<QString, VehicleEconomy> byPlate;
    for (; !q.eof(); q.next()) {
        VehicleEconomy &vehicle = entryOf(byPlate, vehicleKey(q, code, plate, branch), months);
        if (q.value(kind).toInt() == 0) {
            const qsizetype at = months.indexOf(monthOfKey(q.value(month).toString()));
            if (at < 0)
                continue;
            EconomyCell &cell = vehicle.months[at];
            cell.kilometres = optionalNumber(q.value(km));
            cell.litres = cell.kilometres ? q.value(litres).toDouble() : 0;
            continue;
        }
        SuspiciousReading s;
        s.fueling = q.value(fueling).toInt();
        s.document = q.value(document).toLongLong();
        s.date = q.value(date).toDate();
        s.plate = vehicle.vehicle.plate;
        s.reading = q.value(reading).toDouble();
        s.previous = optionalNumber(q.value(previous));
        if (q.value(reading).isNull())
            s.problem = ReadingProblem::Missing;
        else
            s.problem = s.reading < s.previous.value_or(0) ? ReadingProblem::Backwards : ReadingProblem::Jump;
        report.suspicious << s;
    }

    for (const QDate &m : months)
        report.fleet << EconomyCell{m, std::nullopt, 0};
    for (VehicleEconomy &vehicle : byPlate) {
        for (qsizetype i = 0; i < vehicle.months.size(); ++i) {
            addTo(vehicle.period, vehicle.months[i]);
            addTo(report.fleet[i], vehicle.months[i]);
        }
        markWorseMonths(vehicle);
        report.vehicles << vehicle;
    }
    std::sort(report.suspicious.begin(), report.suspicious.end(),
              [](const SuspiciousReading &a, const SuspiciousReading &b) {
                  return std::pair(a.date, a.fueling) < std::pair(b.date, b.fueling);
              });
    return report;
}

QList<VehicleCost> FleetAnalyticsStore::costPerKm(const AnalyticsFilter &filter,
                                                  const EconomyReport &economy) const
{
    const QList<QDate> months = monthsOf(filter);
    if (months.isEmpty())
        return {};
    QHash<int, const VehicleEconomy *> distances;
    for (const VehicleEconomy &vehicle : economy.vehicles)
        distances.insert(vehicle.vehicle.code, &vehicle);
    const Dialect dialect = m_conexao.dialect();
    const QString vehicles = vehicleCondition(filter);
    // Expenses by their own date, those without one by their trip's departure; commissions by the
    // departure. Each part is read through the index of its date.
    const QString sql =
        QStringLiteral(
            "SELECT V.CODVEICULO, V.PLACA, F.FANTASIA, X.MES, X.COMB4, X.DESPESA, X.COMISSAO FROM ("
            "SELECT X.V, X.MES, SUM(X.COMB4) AS COMB4, SUM(X.DESPESA) AS DESPESA, "
            "SUM(X.COMISSAO) AS COMISSAO FROM ("
            // Every fueling's money, whatever its fuel.
            "SELECT A.CODVEICULO AS V, %6 AS MES, %7 AS COMB4, 0 AS DESPESA, 0 AS COMISSAO "
            "FROM ABASTECIMENTO A WHERE %8 AND A.DATA >= :inicio AND A.DATA < :fim "
            "UNION ALL "
            "SELECT V.CODVEICULO, %1, 0, %2, 0 FROM DESPESA D "
            "JOIN VIAGEM VI ON VI.IDVIAGEM = D.IDVIAGEM JOIN VEICULO V ON V.PLACA = VI.PLACA "
            "WHERE D.DATA >= :inicio AND D.DATA < :fim%3 "
            "UNION ALL "
            "SELECT V.CODVEICULO, %4, 0, %2, 0 FROM MOVIMENTAPORTARIA M "
            "JOIN VIAGEM VI ON VI.IDVIAGEM = M.IDVIAGEM JOIN DESPESA D ON D.IDVIAGEM = VI.IDVIAGEM "
            "JOIN VEICULO V ON V.PLACA = VI.PLACA "
            "WHERE D.DATA IS NULL AND M.DATASAIDA >= :inicio AND M.DATASAIDA < :fim%3 "
            "UNION ALL "
            "SELECT V.CODVEICULO, %4, 0, 0, %5 FROM MOVIMENTAPORTARIA M "
            "JOIN VIAGEM VI ON VI.IDVIAGEM = M.IDVIAGEM JOIN VEICULO V ON V.PLACA = VI.PLACA "
            "WHERE M.DATASAIDA >= :inicio AND M.DATASAIDA < :fim%3) X GROUP BY X.V, X.MES) X "
            // Named after the sums, so that each vehicle is looked up once per month, not per cost.
            "JOIN VEICULO V ON V.CODVEICULO = X.V LEFT JOIN FILIAL F ON F.CODIGO = V.CODFILIAL")
            .arg(dialect.monthOf(QStringLiteral("D.DATA")), whole(QStringLiteral("D.VALOR"), 100), vehicles,
                 dialect.monthOf(QStringLiteral("M.DATASAIDA")), commissionCents(QStringLiteral("VI")),
                 dialect.monthOf(QStringLiteral("A.DATA")), whole(QStringLiteral("A.VALORTOTAL"), 10000),
                 fuelingCondition(QStringLiteral("A"), filter));
    Query q = m_conexao.open(sql, bindingsOf(filter, false));
    const int code = q.columnIndex(QStringLiteral("CODVEICULO")),
              plate = q.columnIndex(QStringLiteral("PLACA")),
              branch = q.columnIndex(QStringLiteral("FANTASIA")),
              month = q.columnIndex(QStringLiteral("MES")), fuel = q.columnIndex(QStringLiteral("COMB4")),
              expense = q.columnIndex(QStringLiteral("DESPESA")),
              commission = q.columnIndex(QStringLiteral("COMISSAO"));
    QMap<QString, VehicleCost> byPlate;
    for (; !q.eof(); q.next()) {
        const VehicleKey key = vehicleKey(q, code, plate, branch);
        VehicleCost &vehicle = entryOf(byPlate, key, months);
        const qsizetype at = months.indexOf(monthOfKey(q.value(month).toString()));
        if (at < 0)
            continue;
        CostCell &cell = vehicle.months[at];
        if (const VehicleEconomy *distance = distances.value(key.code))
            cell.kilometres = distance->months.at(at).kilometres;
        cell.fuelCents = centsOf(q.value(fuel).toLongLong());
        cell.expenseCents = q.value(expense).toLongLong();
        cell.commissionCents = q.value(commission).toLongLong();
    }
    QList<VehicleCost> result;
    for (VehicleCost &vehicle : byPlate) {
        for (const CostCell &cell : vehicle.months) {
            vehicle.period.fuelCents += cell.fuelCents;
            vehicle.period.expenseCents += cell.expenseCents;
            vehicle.period.commissionCents += cell.commissionCents;
            if (cell.kilometres)
                vehicle.period.kilometres = vehicle.period.kilometres.value_or(0) + *cell.kilometres;
        }
        result << vehicle;
    }
    return result;
}

QList<TripResult> FleetAnalyticsStore::tripResults(const AnalyticsFilter &filter) const
{
    // A trip reaches its vehicle by plate; without a filter, a trip whose plate is no vehicle's
    // still counts.
    const bool filtered = filter.branch || filter.vehicle;
    const QString sql =
        QStringLiteral(
            "SELECT VI.IDVIAGEM, VI.ROTA, VI.PLACA, M.DATASAIDA, %1 AS FRETE, "
            "(SELECT SUM(%2) FROM ABASTECIMENTO A WHERE A.IDVIAGEM = VI.IDVIAGEM) AS COMB4, "
            "(SELECT SUM(%3) FROM DESPESA D WHERE D.IDVIAGEM = VI.IDVIAGEM) AS DESPESA, %4 AS COMISSAO, "
            "CASE WHEN M.KMENTRADA > 0 AND M.KMENTRADA >= M.KMSAIDA THEN M.KMENTRADA - M.KMSAIDA END AS KM "
            "FROM MOVIMENTAPORTARIA M JOIN VIAGEM VI ON VI.IDVIAGEM = M.IDVIAGEM "
            "%5 JOIN VEICULO V ON V.PLACA = VI.PLACA "
            "WHERE M.DATASAIDA >= :inicio AND M.DATASAIDA < :fim%6")
            .arg(QStringLiteral("COALESCE(%1, 0)").arg(whole(QStringLiteral("VI.VLFRETE"), 100)),
                 whole(QStringLiteral("A.VALORTOTAL"), 10000), whole(QStringLiteral("D.VALOR"), 100),
                 commissionCents(QStringLiteral("VI")), filtered ? QString() : QStringLiteral("LEFT"),
                 vehicleCondition(filter));
    Query q = m_conexao.open(sql, bindingsOf(filter, false));
    const int trip = q.columnIndex(QStringLiteral("IDVIAGEM")), route = q.columnIndex(QStringLiteral("ROTA")),
              plate = q.columnIndex(QStringLiteral("PLACA")),
              departure = q.columnIndex(QStringLiteral("DATASAIDA")),
              freight = q.columnIndex(QStringLiteral("FRETE")), fuel = q.columnIndex(QStringLiteral("COMB4")),
              expense = q.columnIndex(QStringLiteral("DESPESA")),
              commission = q.columnIndex(QStringLiteral("COMISSAO")),
              km = q.columnIndex(QStringLiteral("KM"));
    QList<TripResult> result;
    for (; !q.eof(); q.next()) {
        TripResult r;
        r.trip = q.value(trip).toInt();
        r.route = q.value(route).toString();
        r.plate = q.value(plate).toString();
        r.departure = q.value(departure).toDate();
        r.freightCents = q.value(freight).toLongLong();
        r.fuelCents = centsOf(q.value(fuel).toLongLong());
        r.expenseCents = q.value(expense).toLongLong();
        r.commissionCents = q.value(commission).toLongLong();
        r.kilometres = optionalNumber(q.value(km));
        result << r;
    }
    std::sort(result.begin(), result.end(), [](const TripResult &a, const TripResult &b) {
        return std::pair(a.resultCents(), a.trip) < std::pair(b.resultCents(), b.trip);
    });
    return result;
}

} // namespace analytics
