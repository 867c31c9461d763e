#pragma once

#include "FleetAnalyticsStore.h"
#include "common/GridColumn.h"
#include "common/RecordSet.h"

#include <QDate>
#include <QList>

// The tables of the fleet analysis, as the grids show them, built from the store's figures.
namespace analytics {

// "03/2026": how a month is titled in tables and charts.
QString monthTitle(const QDate &month);
// The economy table's field of the month at `index`, and the field that marks it as worse.
QString monthField(int index);
QString markField(int index);

extern const QList<GridColumn> suspiciousColumns;
extern const QList<GridColumn> costColumns;
extern const QList<GridColumn> tripColumns;
extern const QList<GridColumn> routeColumns; // one row per route: its trips' sums

// Vehicles × months of km/l, then the period and the median; the fleet's own line closes it.
struct EconomyTable {
    QList<GridColumn> columns;
    RecordSet records;
};
EconomyTable economyTable(const EconomyReport &report, const QList<QDate> &months);

RecordSet suspiciousRecords(const QList<SuspiciousReading> &readings);
// Each vehicle's months with a cost or a distance, then its period; vehicles with neither left out.
RecordSet costRecords(const QList<VehicleCost> &costs, const QList<QDate> &months);
RecordSet tripRecords(const QList<TripResult> &trips);
// Routes in the order their first trip comes.
RecordSet routeRecords(const QList<TripResult> &trips);

} // namespace analytics
