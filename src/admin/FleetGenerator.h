#pragma once

#include "DemoData.h"
#include "db/TConexao.h"

#include <QDate>
#include <QString>

#include <functional>

// A road-transport company with years of history, for trying the program at the size an office
// reaches: branches, vehicles, drivers and other employees, suppliers, gates, trips with their gate
// movement, advance, fuelings and expenses, and bank postings. Every number comes from the seed, so
// the same seed, size and day give the same database.
//
// Per vehicle and year: 250 trips, about 1 500 fuelings and 1 000 expenses, and 500 bank postings,
// so that 200 vehicles over five years give 250 000 trips.
class FleetGenerator {
public:
    static constexpr quint64 defaultSeed = 1;
    static constexpr int defaultVehicles = 200;
    static constexpr int tripsPerVehicleYear = 250;
    static constexpr int postingsPerVehicleYear = 500;

    struct Options {
        int years = 1;
        int vehicles = defaultVehicles;
        quint64 seed = defaultSeed;
        // The last day of the history, which goes back `years` years from it.
        QDate today = QDate::currentDate();
    };

    // Told after each table is written: its name, its rows and the seconds it took.
    using Progress = std::function<void(const QString &table, qint64 rows, double seconds)>;

    explicit FleetGenerator(const Options &options, TConexao conexao = {});
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Writes everything in one transaction, then gathers the planners' statistics. Throws UserError
    // when the database already holds branches, vehicles or trips.
    DemoData::Summary fill() const;

private:
    Options m_options;
    TConexao m_conexao;
    Progress m_progress;
};
