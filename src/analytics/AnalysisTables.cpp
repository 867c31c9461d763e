/*
 * Turns the analytics results into grid columns and RecordSets for the analysis screen. Each
 * column list fixes field names, titles, widths and kinds. Each record builder fills its rows in
 * that list's order, and fieldNames takes the names from the same list. Amounts arrive in cents
 * and leave as reais. A missing optional figure becomes a null QVariant instead of 0. Economy
 * records carry per-month mark fields that have no column, and route records are trip records
 * summed by route text.
 */
#include "AnalysisTables.h"

#include <QHash>
#include <QLocale>

namespace analytics {

namespace {

// A missing figure becomes a null QVariant, so a month without data is not shown as 0.
QVariant optionalValue(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// 12345 cents become 123.45.
QVariant money(qint64 cents)
{
    return QVariant(static_cast<double>(cents) / 100.0);
}

QString problemText(const SuspiciousReading &reading)
{
    switch (reading.problem) {
    case ReadingProblem::Missing:
        return QStringLiteral("Sem leitura do hodômetro");
    case ReadingProblem::Backwards:
        return QStringLiteral("Leitura menor que a anterior");
    case ReadingProblem::Jump:
        // The text shows the distance from the previous reading: 152000 after 150000 gives "Salto
        // improvável de 2.000 km" with the Brazilian thousands separator. Without a previous
        // reading, it shows the whole reading.
        return QStringLiteral("Salto improvável de %1 km")
            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                     .toString(qRound64(reading.reading - reading.previous.value_or(0))));
    }
    // Reached only for a problem value outside the three cases, and then the text is empty.
    return {};
}

// Cost per km in reais of a sum in cents over a distance; empty without one.
std::optional<double> perKm(qint64 cents, double kilometres)
{
    // A zero or negative distance gives no figure, rather than a division by zero or a negative
    // rate.
    if (kilometres <= 0)
        return std::nullopt;
    return static_cast<double>(cents) / 100.0 / kilometres;
}

} // namespace

QString monthTitle(const QDate &month)
{
    return month.toString(QStringLiteral("MM/yyyy"));
}

// Field names carry the month's position, not its date: M0 is the first month of the list and W0
// is its mark.
QString monthField(int index)
{
    return QStringLiteral("M%1").arg(index);
}

QString markField(int index)
{
    return QStringLiteral("W%1").arg(index);
}

// suspiciousRecords fills each row in exactly this field order.
const QList<GridColumn> suspiciousColumns{
    {QStringLiteral("IDABS"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("NUMDOC"), QStringLiteral("Documento"), 75, ColumnKind::Integer},
    {QStringLiteral("DATA"), QStringLiteral("Data"), 78, ColumnKind::Date},
    {QStringLiteral("PLACA"), QStringLiteral("Placa"), 70},
    {QStringLiteral("LEITURA"), QStringLiteral("Leitura"), 70, ColumnKind::Distance},
    {QStringLiteral("ANTERIOR"), QStringLiteral("Anterior"), 70, ColumnKind::Distance},
    {QStringLiteral("PROBLEMA"), QStringLiteral("Problema"), 250},
};

// The order here is the order costRecords fills: distance, the three amounts, the three per-km
// figures, then their total.
const QList<GridColumn> costColumns{
    {QStringLiteral("CODVEICULO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("PLACA"), QStringLiteral("Veículo"), 80},
    {QStringLiteral("MES"), QStringLiteral("Mês"), 70},
    {QStringLiteral("KM"), QStringLiteral("Km"), 75, ColumnKind::Distance},
    {QStringLiteral("COMBUSTIVEL"), QStringLiteral("Combustível"), 105, ColumnKind::Money},
    {QStringLiteral("DESPESAS"), QStringLiteral("Despesas"), 100, ColumnKind::Money},
    {QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 100, ColumnKind::Money},
    {QStringLiteral("COMBUSTIVELKM"), QStringLiteral("Combustível"), 85, ColumnKind::Money},
    {QStringLiteral("DESPESASKM"), QStringLiteral("Despesas"), 80, ColumnKind::Money},
    {QStringLiteral("COMISSAOKM"), QStringLiteral("Comissão"), 80, ColumnKind::Money},
    {QStringLiteral("TOTALKM"), QStringLiteral("Total"), 80, ColumnKind::Money},
};

namespace {

// What the trip and the route grids both sum.
const QList<GridColumn> resultColumns{
    {QStringLiteral("FRETE"), QStringLiteral("Frete"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("COMBUSTIVEL"), QStringLiteral("Combustível"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("DESPESAS"), QStringLiteral("Despesas"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("RESULTADO"), QStringLiteral("Resultado"), 140, ColumnKind::Money, false, true},
    {QStringLiteral("KM"), QStringLiteral("Km"), 85, ColumnKind::Distance, false, true},
    {QStringLiteral("RESULTADOKM"), QStringLiteral("Resultado/km"), 95, ColumnKind::Money},
};

} // namespace

// The trip grid's own four columns come before the shared sums, and tripRecords fills its rows in
// that order.
const QList<GridColumn> tripColumns =
    QList<GridColumn>{
        {QStringLiteral("IDVIAGEM"), QStringLiteral("Viagem"), 55, ColumnKind::Integer},
        {QStringLiteral("ROTA"), QStringLiteral("Rota"), 170},
        {QStringLiteral("PLACA"), QStringLiteral("Placa"), 72},
        {QStringLiteral("DATASAIDA"), QStringLiteral("Saída"), 80, ColumnKind::Date},
    } +
    resultColumns;

// Same widths before the sums as the trip grid, so that the two grids' sums line up.
const QList<GridColumn> routeColumns =
    QList<GridColumn>{
        {QStringLiteral("ROTA"), QStringLiteral("Rota"), 297},
        {QStringLiteral("VIAGENS"), QStringLiteral("Viagens"), 80, ColumnKind::Integer},
    } +
    resultColumns;

EconomyTable economyTable(const EconomyReport &report, const QList<QDate> &months)
{
    // One number column per month, M0 to Mn-1, sits between the vehicle columns and the period and
    // median columns.
    QList<GridColumn> columns{
        {QStringLiteral("CODVEICULO"), {}, 60, ColumnKind::Integer, true},
        {QStringLiteral("PLACA"), QStringLiteral("Veículo"), 110},
        {QStringLiteral("FILIAL"), QStringLiteral("Filial"), 130},
    };
    QStringList fields{QStringLiteral("CODVEICULO"), QStringLiteral("PLACA"), QStringLiteral("FILIAL")};
    for (int i = 0; i < months.size(); ++i) {
        columns.append({monthField(i), monthTitle(months.at(i)), 62, ColumnKind::Number});
        fields << monthField(i);
    }
    columns.append({QStringLiteral("PERIODO"), QStringLiteral("Período"), 68, ColumnKind::Number});
    columns.append({QStringLiteral("MEDIANA"), QStringLiteral("Mediana"), 68, ColumnKind::Number});
    // MARCADO and the W fields are in the record but have no column of their own.
    fields << QStringLiteral("PERIODO") << QStringLiteral("MEDIANA") << QStringLiteral("MARCADO");
    for (int i = 0; i < months.size(); ++i)
        fields << markField(i);

    QList<QVariantList> rows;
    for (const VehicleEconomy &economy : report.vehicles) {
        QVariantList row{economy.vehicle.code, economy.vehicle.plate, economy.vehicle.branchName};
        for (const EconomyCell &cell : economy.months)
            row << optionalValue(cell.kmPerLitre());
        // MARCADO is 1 when any month is worse. Each W field flags one month, so a worse third
        // month sets W2 to 1.
        row << optionalValue(economy.period.kmPerLitre()) << optionalValue(economy.median)
            << (economy.worseMonths.isEmpty() ? 0 : 1);
        for (const EconomyCell &cell : economy.months)
            row << (economy.worseMonths.contains(cell.month) ? 1 : 0);
        rows << row;
    }
    // The fleet's own line closes the table.
    QVariantList fleet{QVariant(), QStringLiteral("Média da frota"), QString()};
    double kilometres = 0;
    double litres = 0;
    for (const EconomyCell &cell : report.fleet) {
        fleet << optionalValue(cell.kmPerLitre());
        // Only months with km/l count, so kilometres is filled there. The period figure is total
        // kilometres over total litres: 3000 km on 1000 l gives 3.0, not the mean of the monthly
        // figures.
        if (cell.kmPerLitre()) {
            kilometres += *cell.kilometres;
            litres += cell.litres;
        }
    }
    // The fleet line has no median, and its MARCADO and every W field are 0.
    fleet << (litres > 0 ? QVariant(kilometres / litres) : QVariant()) << QVariant() << 0;
    for (int i = 0; i < months.size(); ++i)
        fleet << 0;
    // With no vehicle rows the fleet line is left out too, so the table is empty.
    if (!rows.isEmpty())
        rows << fleet;

    return {columns, RecordSet(fields, rows)};
}

RecordSet suspiciousRecords(const QList<SuspiciousReading> &readings)
{
    QList<QVariantList> rows;
    for (const SuspiciousReading &reading : readings)
        rows << QVariantList{reading.fueling,
                             reading.document == 0 ? QVariant() : QVariant(reading.document),
                             reading.date,
                             reading.plate,
                             reading.reading > 0 ? QVariant(reading.reading) : QVariant(),
                             optionalValue(reading.previous),
                             problemText(reading)};
    return RecordSet(fieldNames(suspiciousColumns), rows);
}

RecordSet costRecords(const QList<VehicleCost> &costs, const QList<QDate> &months)
{
    QList<QVariantList> rows;
    const auto add = [&rows](const VehicleKey &key, const QString &month, const CostCell &cell) {
        std::optional<double> total;
        if (cell.kilometres && *cell.kilometres > 0)
            total = perKm(cell.fuelCents + cell.expenseCents + cell.commissionCents, *cell.kilometres);
        rows << QVariantList{key.code,
                             key.plate,
                             month,
                             optionalValue(cell.kilometres),
                             money(cell.fuelCents),
                             money(cell.expenseCents),
                             money(cell.commissionCents),
                             optionalValue(cell.fuelPerKm()),
                             optionalValue(cell.expensePerKm()),
                             optionalValue(cell.commissionPerKm()),
                             optionalValue(total)};
    };
    for (const VehicleCost &cost : costs) {
        const CostCell &period = cost.period;
        // A vehicle with neither costs nor distance in the period says nothing.
        if (period.fuelCents == 0 && period.expenseCents == 0 && period.commissionCents == 0 &&
            !period.kilometres)
            continue;
        for (int i = 0; i < cost.months.size(); ++i) {
            const CostCell &cell = cost.months.at(i);
            // Only months with a cost or a distance get a row, and each vehicle closes with its
            // Período row. months.value falls back to the cell's own month when the list is
            // shorter.
            if (cell.fuelCents != 0 || cell.expenseCents != 0 || cell.commissionCents != 0 || cell.kilometres)
                add(cost.vehicle, monthTitle(months.value(i, cell.month)), cell);
        }
        add(cost.vehicle, QStringLiteral("Período"), period);
    }
    return RecordSet(fieldNames(costColumns), rows);
}

namespace {

// A blank or whitespace-only route is grouped under "(sem rota)" in both the trip grid and the
// route grid.
QString routeOf(const TripResult &trip)
{
    const QString route = trip.route.trimmed();
    return route.isEmpty() ? QStringLiteral("(sem rota)") : route;
}

} // namespace

RecordSet tripRecords(const QList<TripResult> &trips)
{
    QList<QVariantList> rows;
    for (const TripResult &trip : trips)
        rows << QVariantList{trip.trip,
                             routeOf(trip),
                             trip.plate,
                             trip.departure,
                             money(trip.freightCents),
                             money(trip.fuelCents),
                             money(trip.expenseCents),
                             money(trip.commissionCents),
                             money(trip.resultCents()),
                             optionalValue(trip.kilometres),
                             optionalValue(trip.resultPerKm())};
    return RecordSet(fieldNames(tripColumns), rows);
}

RecordSet routeRecords(const QList<TripResult> &trips)
{
    // result sums every trip, but resultWithKm sums only the trips with a distance, so result per
    // km divides matching sums. Results of 1000 and 500 with 200 km on the first trip only give
    // 5.00 per km, not 7.50.
    struct Route {
        qint64 trips = 0;
        qint64 freight = 0;
        qint64 fuel = 0;
        qint64 expenses = 0;
        qint64 commission = 0;
        qint64 result = 0;
        double kilometres = 0;
        qint64 resultWithKm = 0;
    };
    QHash<QString, Route> routes;
    // order keeps the routes in the order they first appear, because iterating a QHash gives no
    // fixed order.
    QStringList order;
    for (const TripResult &trip : trips) {
        const QString route = routeOf(trip);
        if (!routes.contains(route))
            order << route;
        Route &sum = routes[route];
        ++sum.trips;
        sum.freight += trip.freightCents;
        sum.fuel += trip.fuelCents;
        sum.expenses += trip.expenseCents;
        sum.commission += trip.commissionCents;
        sum.result += trip.resultCents();
        if (trip.kilometres && *trip.kilometres > 0) {
            sum.kilometres += *trip.kilometres;
            sum.resultWithKm += trip.resultCents();
        }
    }
    QList<QVariantList> rows;
    for (const QString &route : order) {
        const Route &sum = routes.value(route);
        rows << QVariantList{route,
                             sum.trips,
                             money(sum.freight),
                             money(sum.fuel),
                             money(sum.expenses),
                             money(sum.commission),
                             money(sum.result),
                             sum.kilometres > 0 ? QVariant(sum.kilometres) : QVariant(),
                             optionalValue(perKm(sum.resultWithKm, sum.kilometres))};
    }
    return RecordSet(fieldNames(routeColumns), rows);
}

} // namespace analytics
