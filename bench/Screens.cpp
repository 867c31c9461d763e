// The trip and fueling searches through their real windows (offscreen, QtUi), from the click on
// the search button to the grid painted with its rows. The search may finish inside the click or
// later on the event loop: either way the case waits for DataGrid::loaded() with rows, while a
// timer samples how long the event loop stood still. Also the export of the year's fuelings from
// that grid to a spreadsheet.
#include "Cases.h"
#include "Fleet.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The controls a search case works.
struct SearchScreen {
    QWidget *window;
    QLineEdit *edtFilial;
    DateEdit *Data1;
    DateEdit *data2;
    QPushButton *button;
    DataGrid *grid;
};

struct Click {
    double seconds = 0;
    double frozenSeconds = 0; // the longest the event loop did not turn
    int rows = 0;
};

// A search that shows nothing within this time is taken as stuck (a message box waiting for
// nobody, say) and fails the case.
constexpr int stuckMs = 600000;

Click clickAndWait(const SearchScreen &screen, const QDate &start, const QDate &end)
{
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    qint64 shownAt = -1;
    bool stuck = false;

    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    // A load without rows is the grid being emptied before the search's rows arrive.
    const QMetaObject::Connection loaded = QObject::connect(screen.grid, &DataGrid::loaded, &loop, [&] {
        if (shownAt >= 0 || screen.grid->rowCount() == 0)
            return;
        screen.grid->view()->viewport()->repaint();
        shownAt = clock.nsecsElapsed();
        loop.quit();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] {
        stuck = true;
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
        loop.quit();
    });

    QTimer::singleShot(0, &loop, [&] {
        screen.edtFilial->clear();
        screen.Data1->setDate(start);
        screen.data2->setDate(end);
        clock.start();
        ticker.start();
        watchdog.start(stuckMs);
        screen.button->click();
    });
    loop.exec();
    QObject::disconnect(loaded);
    if (stuck || shownAt < 0)
        throw std::runtime_error("the search showed no rows (stuck, failed or an empty period)");
    longestGap = std::max(longestGap, shownAt - lastTick);
    return {shownAt / 1e9, longestGap / 1e9, screen.grid->rowCount()};
}

struct Goals {
    double ms;
    double rssMiB = 0;    // resident memory after the case; 0: none
    double growthMiB = 0; // what the case added to it; 0: none
};

// The fueling or the trip search, shown and settled.
SearchScreen shownSearchScreen(ScreenRegistry &registry, bool fuelings)
{
    SearchScreen screen;
    if (fuelings) {
        Tf_CAbastecimento1 *s = registry.f_CAbastecimento1;
        screen = {s, s->edtFilial, s->Data1, s->data2, s->cxButton1, s->cxGrid1};
    } else {
        Tf_ViagemPesquisa *s = registry.f_ViagemPesquisa;
        screen = {s, s->edtFilial, s->Data1, s->data2, s->cxButton1, s->cxGrid1};
    }
    screen.window->show();
    // Activation fills the dates with today's; it has to be over before the case sets them.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return screen;
}

void registerSearchScreen(const Backend &backend, const QString &name, bool fuelings, QDate Fleet::*start,
                          QDate Fleet::*end, Goals goals)
{
    registerCase(backend, QStringLiteral("screen"), name, [=](benchmark::State &state) {
        const Fleet &fleet = backend.fleet();
        QtUi ui;
        ScreenRegistry registry(ui, TConexao(backend.connectionName()));
        const SearchScreen screen = shownSearchScreen(registry, fuelings);

        const double rssBefore = rssMiB();
        double frozen = 0;
        int rows = 0;
        for (auto _ : state) {
            const Click click = clickAndWait(screen, fleet.*start, fleet.*end);
            state.SetIterationTime(click.seconds);
            frozen = std::max(frozen, click.frozenSeconds);
            rows = click.rows;
        }
        QApplication::processEvents();
        const double rssAfter = rssMiB();
        state.counters["rows"] = rows;
        state.counters["frozen_ms"] = frozen * 1000;
        state.counters["rss_mib"] = rssAfter;
        state.counters["rss_growth_mib"] = rssAfter - rssBefore;
        state.counters["goal_ms"] = goals.ms;
        if (goals.rssMiB > 0)
            state.counters["goal_rss_mib"] = goals.rssMiB;
        if (goals.growthMiB > 0)
            state.counters["goal_growth_mib"] = goals.growthMiB;
        screen.window->close();
    })->MinTime(searchSeconds);
}

// The grid's own export (with its progress dialog), timed from start to the file renamed into place.
void registerExportScreen(const Backend &backend, const QString &name, gridexport::Format format, Goals goals)
{
    registerCase(backend, QStringLiteral("screen"), name, [=](benchmark::State &state) {
        const Fleet &fleet = backend.fleet();
        QtUi ui;
        ScreenRegistry registry(ui, TConexao(backend.connectionName()));
        const SearchScreen screen = shownSearchScreen(registry, true);
        const int rows = clickAndWait(screen, fleet.yearStart, fleet.yearEnd).rows;

        const QTemporaryDir folder;
        const QString path = folder.filePath(format == gridexport::Format::Xlsx ? QStringLiteral("x.xlsx")
                                                                                : QStringLiteral("x.csv"));
        const double rssBefore = rssMiB();
        QElapsedTimer clock;
        for (auto _ : state) {
            clock.start();
            if (!screen.grid->exportTo(path, format))
                throw std::runtime_error("the export was cancelled");
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        }
        const double rssAfter = rssMiB();
        state.counters["rows"] = rows;
        state.counters["file_mib"] = QFileInfo(path).size() / (1024.0 * 1024.0);
        state.counters["rss_growth_mib"] = rssAfter - rssBefore;
        state.counters["goal_ms"] = goals.ms;
        screen.window->close();
    })->Iterations(2);
}

} // namespace

void registerScreenCases(const Backend &backend)
{
    const double tripYearMs = backend.name == QLatin1String("sqlite") ? 1500 : 2000;
    registerSearchScreen(backend, QStringLiteral("trips_year"), false, &Fleet::yearStart, &Fleet::yearEnd,
                         {tripYearMs, 0, 100});
    registerSearchScreen(backend, QStringLiteral("trips_month"), false, &Fleet::monthStart, &Fleet::monthEnd,
                         {150});
    registerSearchScreen(backend, QStringLiteral("fuelings_month"), true, &Fleet::monthStart,
                         &Fleet::monthEnd, {150});
    registerSearchScreen(backend, QStringLiteral("fuelings_year"), true, &Fleet::yearStart, &Fleet::yearEnd,
                         {3000, 300});
    // Over a second per 100 000 rows would be noticed; the dialog keeps the window painting meanwhile.
    registerExportScreen(backend, QStringLiteral("export_fuelings_year_xlsx"), gridexport::Format::Xlsx,
                         {6000});
    registerExportScreen(backend, QStringLiteral("export_fuelings_year_csv"), gridexport::Format::Csv,
                         {3000});
}
