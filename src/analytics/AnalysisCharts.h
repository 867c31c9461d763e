#pragma once

#include "FleetAnalyticsStore.h"

#include <QList>

#include <optional>

class QChart;
class QChartView;
class QWidget;

// The two charts of the fleet analysis, drawn from the store's figures.
namespace analytics {

// A chart view in the analysis' style: light theme, legend below, numbers as Brazilians write them.
QChartView *analysisChartView(const QString &name, QWidget *parent);

// km/l per month of the given vehicles against the fleet's dashed line. A month without a value has
// no point: an empty month is not a point at 0.
void drawEconomyLines(QChart *chart, const QList<QDate> &months, const QList<VehicleEconomy> &vehicles,
                      const QList<EconomyCell> &fleet);

// One vehicle's costs per month, or the fleet's: every vehicle's months that have a distance summed,
// so that each vehicle weighs by the kilometres it ran.
QList<CostCell> costsPerMonth(const QList<VehicleCost> &costs, const QList<QDate> &months,
                              std::optional<int> vehicle);

// Fuel, expenses and commission per km stacked per month; a month without a distance has no bar.
void drawCostBars(QChart *chart, const QList<QDate> &months, const QList<CostCell> &cells);

} // namespace analytics
