// Sixteen users saving trips at once on PostgreSQL, each on its own connection: the time of each
// save (the trip record's one transaction), their median and 99th percentile.
#include "Cases.h"
#include "Fleet.h"
#include "db/Database.h"

#include <algorithm>
#include <atomic>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int writers = 16;
constexpr int savesEach = 20;

double percentile(std::vector<double> sorted, double p)
{
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted.at(index);
}

} // namespace

void registerWriterCases(const Backend &backend)
{
    if (backend.name != QLatin1String("postgres"))
        return;
    registerCase(
        backend, QStringLiteral("writers"), QStringLiteral("16_saving_trips"),
        [backend](benchmark::State &state) {
            const Fleet &fleet = backend.fleet();
            for (auto _ : state) {
                std::vector<double> saves;
                std::mutex savesLock;
                std::atomic<int> failures = 0;
                std::string failure;
                std::latch ready(writers);
                const auto start = std::chrono::steady_clock::now();
                std::vector<std::thread> threads;
                for (int w = 0; w < writers; ++w)
                    threads.emplace_back([&, w] {
                        const QString name = backend.connectionName() + QStringLiteral("-writer-%1").arg(w);
                        std::vector<double> mine;
                        try {
                            Database::openCompanion(backend.connectionName(), name);
                            const TripStore store{TConexao(name)};
                            ready.arrive_and_wait();
                            for (int i = 0; i < savesEach; ++i) {
                                const qint64 draft = draftWithEntries(store, fleet);
                                const auto saveStart = std::chrono::steady_clock::now();
                                store.insertTrip(fleet.trip, draft);
                                mine.push_back(elapsedSeconds(saveStart));
                            }
                        } catch (const std::exception &e) {
                            const std::lock_guard lock(savesLock);
                            if (failures++ == 0)
                                failure = e.what();
                        }
                        Database::close(name);
                        const std::lock_guard lock(savesLock);
                        saves.insert(saves.end(), mine.begin(), mine.end());
                    });
                for (std::thread &thread : threads)
                    thread.join();
                state.SetIterationTime(elapsedSeconds(start));
                if (failures > 0) {
                    state.SkipWithError(
                        ("saves failed: " + std::to_string(failures.load()) + ", first: " + failure).c_str());
                    break;
                }
                state.counters["saves"] = static_cast<double>(saves.size());
                state.counters["median_ms"] = percentile(saves, 0.5) * 1000;
                state.counters["p99_ms"] = percentile(saves, 0.99) * 1000;
            }
            state.counters["goal_median_ms"] = 30;
            state.counters["goal_p99_ms"] = 100;
        })
        ->Iterations(1);
}
