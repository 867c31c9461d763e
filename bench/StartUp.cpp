// Start-up: from starting the real program on the generated database to its log-in window
// painted, against a Qt program that only shows an empty window. Runs alternate between the two.
#include "Cases.h"
#include "Fleet.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The child inherits this process's environment plus three settings: Qt's offscreen platform, the
// flag that makes the program quit once its window is shown, and the database location. The time
// measured covers everything from starting the process to its exit. A child still running after
// 120 seconds is killed, and this throws, as does an abnormal exit or a non-zero exit code, which
// carries the child's standard error.
double runToWindow(const QString &program, const QString &database)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VANTREL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VANTREL_DATABASE"), database);
    process.setProcessEnvironment(environment);
    // The clock starts before QProcess::start so that creating the process is part of the time.
    const auto start = std::chrono::steady_clock::now();
    process.start(program, {});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error(program.toStdString() + " did not end");
    }
    // The time is taken before the exit status is checked, so the check is not part of it.
    const double seconds = elapsedSeconds(start);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return seconds;
}

} // namespace

// Each of the five iterations runs the real program, whose time becomes the iteration time, and
// then the empty window, whose times are summed. kAvgIterations divides that sum by the number of
// iterations: 1.0 s over 5 runs is reported as limit_ms 200.
void registerStartUpCases(const Backend &backend)
{
    registerCase(backend, QStringLiteral("startup"), QStringLiteral("login_window"),
                 [backend](benchmark::State &state) {
                     double emptySeconds = 0;
                     for (auto _ : state) {
                         state.SetIterationTime(
                             runToWindow(QStringLiteral(VANTREL_BINARY), backend.location));
                         // The empty-window program never reads the database variable; passing it
                         // keeps both launches alike.
                         emptySeconds += runToWindow(QStringLiteral(EMPTY_WINDOW_BINARY), backend.location);
                     }
                     state.counters["limit_ms"] =
                         benchmark::Counter(emptySeconds * 1000, benchmark::Counter::kAvgIterations);
                     state.counters["goal_ratio"] = 2;
                 })
        ->Iterations(5);
}
