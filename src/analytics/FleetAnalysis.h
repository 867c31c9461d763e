#pragma once

#include "FleetAnalyticsStore.h"
#include "app/Screen.h"

#include <QList>

class BackgroundSearch;
class DataGrid;
class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// "Análise da Frota": fuel economy, cost per kilometre and trip results of a period, optionally of
// one branch or one vehicle, as tables and charts. The figures are read in the background.
class FleetAnalysis : public Screen {
    Q_OBJECT
public:
    FleetAnalysis(ScreenRegistry &registry, Ui &ui);

    // Everything read at once, so the tabs always show the same filter.
    struct Figures {
        analytics::AnalyticsFilter filter;
        analytics::EconomyReport economy;
        QList<analytics::VehicleCost> costs;
        QList<analytics::TripResult> trips;
    };

    QDateEdit *firstMonth;
    QDateEdit *lastMonth;
    QComboBox *branch;
    QComboBox *vehicle;
    QPushButton *refresh;
    QToolButton *help;
    QTabWidget *tabs;

    DataGrid *economyGrid;
    QLabel *economyLegend;
    QChartView *economyChart;
    QPushButton *saveEconomyChart;
    DataGrid *suspiciousGrid;

    DataGrid *costGrid;
    QLabel *costChartTitle;
    QChartView *costChart;
    QPushButton *saveCostChart;

    DataGrid *routeGrid;
    DataGrid *tripGrid;

    // The filter as the fields stand; throws UserError for a period that ends before it starts.
    analytics::AnalyticsFilter readFilter() const;
    // Reads the figures of the filter in the background and shows them.
    void atualiza();
    void show(const Figures &figures);
    // The rules of the figures, as the help shows them.
    static QString helpText();

public slots:
    void FormActivate();
    void branchChanged();
    void refreshClick();
    void helpClick();
    void suspiciousDblClick();
    void economySelectionChanged();
    void costRowChanged();
    void saveEconomyChartClick();
    void saveCostChartClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(const analytics::AnalyticsFilter &filter);
    // Rows of m_figures.economy.vehicles on the chart: the selected ones, else the marked ones,
    // else the few worst.
    QList<int> chartVehicles() const;
    void buildLayout();
    void connectHandlers();
    QWidget *buildEconomyTab();
    QWidget *buildCostTab();
    QWidget *buildTripTab();
    void loadBranches();
    void loadVehicles();
    void showEconomy();
    void showCosts();
    void showTrips();
    void drawEconomyChart();
    void drawCostChart();
    void saveChart(QChartView *chart, const QString &suggested, const QString &title);
    void openFueling(qint64 idAbs);

    BackgroundSearch *m_search;
    Figures m_figures;
    bool m_shown = false;
    bool m_watchingCorrections = false;
};
