// The benchmark suite: statements, screens, concurrent writers and start-up, on every database
// named by VANTREL_BENCH_SQLITE and VANTREL_BENCH_POSTGRES. bench/run prepares those and reads
// the results; Google Benchmark's own options (--benchmark_filter, ...) work as usual.
#include "Cases.h"
#include "Fleet.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);

    const QList<Backend> backends = configuredBackends();
    if (backends.isEmpty()) {
        std::fprintf(stderr,
                     "Set VANTREL_BENCH_SQLITE (a file) and/or VANTREL_BENCH_POSTGRES (a URI) to a "
                     "database generated with vantrel-admin demo --fleet-years; bench/run does it.\n");
        return 2;
    }
    for (const Backend &backend : backends) {
        registerStatementCases(backend);
        registerScreenCases(backend);
        registerWriterCases(backend);
        registerStartUpCases(backend);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
