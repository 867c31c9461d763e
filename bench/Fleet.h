#pragma once

#include "trips/TripStore.h"

#include <QDate>
#include <QString>

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

struct Fleet;

// One generated database the cases run on, named by VANTREL_BENCH_SQLITE (a file) or
// VANTREL_BENCH_POSTGRES (a URI).
struct Backend {
    QString name; // "sqlite" or "postgres"
    QString location;

    // The database opened under its own connection name on first use, with the facts the
    // cases need read from it once.
    const Fleet &fleet() const;
    QString connectionName() const { return QStringLiteral("bench-") + name; }
};

QList<Backend> configuredBackends();

// Periods and rows of the generated data that the cases search, open and copy.
struct Fleet {
    QDate yearStart, yearEnd;   // the last whole calendar year of trips, or the last twelve months
    QDate monthStart, monthEnd; // the month half a year before its end (June of a calendar year)
    qint64 branch = 0;          // the lowest branch code that has trips
    qint64 tripToOpen = 0;      // the first trip that left in that month
    QDate outsideSearches;      // the date of trips the cases save: before every searched period
    TripRecord trip;            // a new trip as the trip record writes it
    Fueling fueling;
    Expense expense;
};

// A new trip's draft with three fuelings and two expenses, as the trip record and its panels
// write them before the trip is saved.
qint64 draftWithEntries(const TripStore &store, const Fleet &fleet);

double elapsedSeconds(std::chrono::steady_clock::time_point since);
// Resident memory of this process.
double rssMiB();

// Searches repeat until their time adds up to this: Google Benchmark keeps a slow search's first
// run alone and repeats a fast one, its first run then serving as a warm-up.
constexpr double searchSeconds = 2.0;

// A case run once per back end: "<backend>/<group>/<case>".
benchmark::internal::Benchmark *registerCase(const Backend &backend, const QString &group,
                                             const QString &name,
                                             std::function<void(benchmark::State &)> body);
