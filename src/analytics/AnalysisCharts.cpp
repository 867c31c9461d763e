/*
 * Builds and redraws the two fleet-analysis charts with Qt Charts. analysisChartView makes a view,
 * and its chart is then handed to drawEconomyLines or drawCostBars on each redraw. Each draw first
 * strips the chart of its series and axes and adds the new series. Only then does it create a
 * month category axis and a value axis and attach both to every series. costsPerMonth prepares the
 * cells that drawCostBars stacks, summing one vehicle's months or every vehicle's months position
 * by position.
 */
#include "AnalysisCharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace analytics {

namespace {

constexpr QColor fleetLine{0x37, 0x47, 0x4F};
// Colours are handed out by the vehicle's position and wrap after eight, so the ninth vehicle gets
// the first vehicle's colour.
const QList<QColor> vehicleColors{{0x1E, 0x88, 0xE5}, {0xE5, 0x39, 0x35}, {0x43, 0xA0, 0x47},
                                  {0xFB, 0x8C, 0x00}, {0x8E, 0x24, 0xAA}, {0x00, 0xAC, 0xC1},
                                  {0x6D, 0x4C, 0x41}, {0xC0, 0xCA, 0x33}};
const QList<QColor> costColors{{0x1E, 0x88, 0xE5}, {0xFB, 0x8C, 0x00}, {0x8E, 0x24, 0xAA}};

// removeAllSeries deletes the series, but removeAxis only gives the axis back to the caller, so
// each axis is deleted here.
void clearChart(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QBarCategoryAxis *monthAxis(const QList<QDate> &months)
{
    auto *axis = new QBarCategoryAxis;
    // March 2024 becomes "03/24". Categories follow the order of months, which is the x index
    // every series uses.
    for (const QDate &month : months)
        axis->append(month.toString(QStringLiteral("MM/yy")));
    return axis;
}

void attachAxes(QChart *chart, QAbstractAxis *x, QAbstractAxis *y)
{
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

} // namespace

QChartView *analysisChartView(const QString &name, QWidget *parent)
{
    auto *chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    return view;
}

void drawEconomyLines(QChart *chart, const QList<QDate> &months, const QList<VehicleEconomy> &vehicles,
                      const QList<EconomyCell> &fleet)
{
    clearChart(chart);
    // low starts at the largest double so the first value replaces it. high stays 0 when no cell
    // has a value, and the range step below checks for that.
    double low = std::numeric_limits<double>::max();
    double high = 0;
    const auto line = [&](const QString &name, const QList<EconomyCell> &cells, const QPen &pen) {
        auto *series = new QLineSeries;
        series->setName(name);
        series->setPointsVisible(true);
        for (int i = 0; i < cells.size(); ++i) {
            if (const std::optional<double> value = cells.at(i).kmPerLitre()) {
                // x is the month's position, matching the category axis. A month without km/l is
                // skipped, which leaves a gap in the line.
                series->append(i, *value);
                low = std::min(low, *value);
                high = std::max(high, *value);
            }
        }
        chart->addSeries(series);
        // After adding: the chart's theme colours every series it is given.
        series->setPen(pen);
    };
    for (int n = 0; n < vehicles.size(); ++n)
        line(vehicles.at(n).vehicle.plate, vehicles.at(n).months,
             QPen(vehicleColors.at(n % vehicleColors.size()), 2));
    line(QStringLiteral("Média da frota"), fleet, QPen(fleetLine, 3, Qt::DashLine));

    auto *y = new QValueAxis;
    y->setTitleText(QStringLiteral("km/l"));
    y->setLabelFormat(QStringLiteral("%.1f"));
    // With no value at all the axis keeps its default range. Values from 8 to 12 km/l give 7.2 to
    // 12.6 before applyNiceNumbers rounds the range.
    if (high > 0) {
        y->setRange(low * 0.9, high * 1.05);
        y->applyNiceNumbers();
    }
    attachAxes(chart, monthAxis(months), y);
}

QList<CostCell> costsPerMonth(const QList<VehicleCost> &costs, const QList<QDate> &months,
                              std::optional<int> vehicle)
{
    QList<CostCell> cells;
    for (const QDate &month : months) {
        CostCell cell;
        cell.month = month;
        cells << cell;
    }
    for (const VehicleCost &cost : costs) {
        // When no vehicle is given, every vehicle is summed into the fleet's cells.
        if (vehicle && cost.vehicle.code != *vehicle)
            continue;
        // Cells are matched by position, so each vehicle's months must line up with months. Any
        // extra cells on either side are ignored.
        for (int i = 0; i < cost.months.size() && i < cells.size(); ++i) {
            const CostCell &cell = cost.months.at(i);
            // A month without a positive distance adds none of its costs either, so the per-km
            // figures divide only costs that have kilometres behind them.
            if (!cell.kilometres || *cell.kilometres <= 0)
                continue;
            CostCell &sum = cells[i];
            sum.fuelCents += cell.fuelCents;
            sum.expenseCents += cell.expenseCents;
            sum.commissionCents += cell.commissionCents;
            // value_or(0) starts the sum at the first vehicle that contributes. A month with no
            // contributor keeps its kilometres empty.
            sum.kilometres = sum.kilometres.value_or(0) + *cell.kilometres;
        }
    }
    return cells;
}

void drawCostBars(QChart *chart, const QList<QDate> &months, const QList<CostCell> &cells)
{
    clearChart(chart);
    auto *fuel = new QBarSet(QStringLiteral("Combustível"));
    auto *expenses = new QBarSet(QStringLiteral("Despesas"));
    auto *commission = new QBarSet(QStringLiteral("Comissão"));
    double high = 0;
    // A month without a per-km figure gets 0 in each set, which keeps all three sets as long as
    // the category list.
    for (const CostCell &cell : cells) {
        *fuel << cell.fuelPerKm().value_or(0);
        *expenses << cell.expensePerKm().value_or(0);
        *commission << cell.commissionPerKm().value_or(0);
        // high is the tallest stack. For example, 0.80 + 0.30 + 0.10 gives 1.20 and an axis up to
        // 1.32 before rounding. With no data the axis runs from 0 to 1.
        high = std::max(high, cell.fuelPerKm().value_or(0) + cell.expensePerKm().value_or(0) +
                                  cell.commissionPerKm().value_or(0));
    }
    auto *series = new QStackedBarSeries;
    // The counter pairs the sets with costColors in order: fuel, expenses, commission.
    for (int i = 0; QBarSet * set : {fuel, expenses, commission}) {
        set->setColor(costColors.at(i++));
        set->setBorderColor(set->color());
        series->append(set);
    }
    chart->addSeries(series);
    auto *y = new QValueAxis;
    y->setTitleText(QStringLiteral("R$/km"));
    y->setLabelFormat(QStringLiteral("%.2f"));
    y->setRange(0, high > 0 ? high * 1.1 : 1);
    y->applyNiceNumbers();
    attachAxes(chart, monthAxis(months), y);
}

} // namespace analytics
