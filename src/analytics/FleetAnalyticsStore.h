#pragma once

#include "db/TConexao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Figures of the fleet-analytics screen, each tab read with one aggregate statement.
//
// Distances come from odometer readings taken in order per vehicle: each fueling's reading, or,
// for a fueling on a trip without its own reading, the trip's return reading. A reading that is
// missing, lower than the last accepted one, or beyond what the vehicle could run since then is
// left out and reported as suspicious. The accepted readings cut a vehicle's fuelings into
// stretches; a stretch ends at an accepted reading and holds the litres of every fueling since the
// previous accepted one (a fill-up replaces what the stretch burnt). Litres with no known stretch
// (before a vehicle's first accepted reading or after its last) count nowhere. A stretch belongs
// to the month of the fueling that closes it. Only fuelings of the vehicle's main fuel are read (a
// reagent topped up at the same stop was not burnt on the stretch); the cost tab counts every
// fueling's money.
//
// History is bounded: readings are read from 90 days before the first month on, and each vehicle's
// chain of accepted readings starts at its first reading in those days as if it were its first
// ever. The stretch that opens before the period is therefore found whenever the vehicle was fuelled
// in those 90 days; a reading older than that never decides whether a later one is accepted. Within
// the days read, the rules are applied exactly. Fuelings without a vehicle or date, and those of a
// new trip not saved yet, count nowhere.
namespace analytics {

struct AnalyticsFilter {
    QDate firstMonth;           // any day of the first month
    QDate lastMonth;            // any day of the last month, taken whole
    std::optional<int> branch;  // FILIAL.CODIGO
    std::optional<int> vehicle; // VEICULO.CODVEICULO
};

// The months of the filter, first days, in order.
QList<QDate> monthsOf(const AnalyticsFilter &filter);

struct VehicleKey {
    int code = 0;
    QString plate;
    QString branchName; // empty for a vehicle without branch
};

// One vehicle in one month; a month without a usable distance has no kilometres.
struct EconomyCell {
    QDate month;
    std::optional<double> kilometres;
    double litres = 0; // the litres counted against `kilometres` only
    std::optional<double> kmPerLitre() const;
};

struct VehicleEconomy {
    VehicleKey vehicle;
    QList<EconomyCell> months;    // one per month of the filter, in order
    EconomyCell period;           // the whole period (month = first month)
    std::optional<double> median; // median of the months' km/l
    QList<QDate> worseMonths;     // months of a run of two or more at 15 % or more below the median
};

enum class ReadingProblem { Missing, Backwards, Jump };

struct SuspiciousReading {
    int fueling = 0;     // ABASTECIMENTO.IDABS
    qint64 document = 0; // NUMDOC, 0 when none
    QDate date;
    QString plate;
    double reading = 0;             // as stored (0 when missing)
    std::optional<double> previous; // the last accepted reading before it
    ReadingProblem problem = ReadingProblem::Missing;
};

struct EconomyReport {
    QList<VehicleEconomy> vehicles;      // ordered by plate
    QList<EconomyCell> fleet;            // the whole fleet of the filter per month
    QList<SuspiciousReading> suspicious; // within the period, by date then fueling
};

struct CostCell {
    QDate month;
    qint64 fuelCents = 0;
    qint64 expenseCents = 0;
    qint64 commissionCents = 0;
    std::optional<double> kilometres;
    // Cost per kilometre in reais, empty without a distance.
    std::optional<double> fuelPerKm() const;
    std::optional<double> expensePerKm() const;
    std::optional<double> commissionPerKm() const;
};

struct VehicleCost {
    VehicleKey vehicle;
    QList<CostCell> months; // one per month of the filter
    CostCell period;
};

struct TripResult {
    int trip = 0;
    QString route;
    QString plate;
    QDate departure;
    qint64 freightCents = 0;
    qint64 fuelCents = 0;
    qint64 expenseCents = 0;
    qint64 commissionCents = 0;
    std::optional<double> kilometres; // return reading minus departure reading, when both make sense
    qint64 resultCents() const { return freightCents - fuelCents - expenseCents - commissionCents; }
    std::optional<double> resultPerKm() const;
};

class FleetAnalyticsStore {
public:
    explicit FleetAnalyticsStore(const TConexao &conexao);

    EconomyReport economy(const AnalyticsFilter &filter) const;
    // The kilometres are those of `economy`, read for the same filter: the walk of the readings is
    // not done twice.
    QList<VehicleCost> costPerKm(const AnalyticsFilter &filter, const EconomyReport &economy) const;
    // Trips that left within the period, worst result first.
    QList<TripResult> tripResults(const AnalyticsFilter &filter) const;

private:
    TConexao m_conexao;
};

} // namespace analytics
