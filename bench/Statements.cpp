// Statements of the program's own stores, each against its limit: one indexed pass over the rows
// of the period on the table that drives it, read the same way. Every iteration runs the
// statement, then its limit, so that both meet the same caches.
#include "Cases.h"
#include "Fleet.h"
#include "analytics/FleetAnalyticsStore.h"
#include "common/RecordSet.h"
#include "db/Transaction.h"
#include "finance/BankStore.h"
#include "finance/LedgerReport.h"
#include "finance/LedgerStore.h"
#include "finance/PostingStore.h"
#include "registry/BranchStore.h"
#include "registry/GateStore.h"
#include "registry/ItemStore.h"
#include "registry/ModelStore.h"
#include "registry/SupplierStore.h"
#include "registry/VehicleSearchStore.h"
#include "reports/BillingReport.h"
#include "staff/EmployeeStore.h"
#include "trips/TripSearchStore.h"
#include "trips/TripStatement.h"

#include <memory>
#include <optional>
#include <tuple>

namespace {

using Clock = std::chrono::steady_clock;
using Run = std::function<int(const Fleet &, const TConexao &)>;

// RecordSet::read fetches every row, so the time includes transferring the whole result and not
// just running the statement.
int readAll(Query query)
{
    return RecordSet::read(query).rowCount();
}

// `prepare` reads, once and untimed, what the statement is given by the screen beforehand.
benchmark::internal::Benchmark *registerPair(const Backend &backend, const QString &name, Run statement,
                                             Run limit, Run prepare = {})
{
    // Each iteration times the store's statement as the iteration time, then times its limit and
    // adds that to a sum. Both run on one connection opened by Backend::fleet() under the back
    // end's connection name.
    return registerCase(backend, QStringLiteral("statement"), name,
                        [backend, statement = std::move(statement), limit = std::move(limit),
                         prepare = std::move(prepare)](benchmark::State &state) {
                            const Fleet &fleet = backend.fleet();
                            const TConexao db(backend.connectionName());
                            // The preparation runs before the loop and outside every timing; its
                            // return value is ignored.
                            if (prepare)
                                prepare(fleet, db);
                            double limitSeconds = 0;
                            int rows = 0;
                            for (auto _ : state) {
                                const Clock::time_point start = Clock::now();
                                rows = statement(fleet, db);
                                state.SetIterationTime(elapsedSeconds(start));
                                const Clock::time_point limitStart = Clock::now();
                                // DoNotOptimize keeps the limit's row count from being discarded,
                                // so its read really takes place.
                                benchmark::DoNotOptimize(limit(fleet, db));
                                limitSeconds += elapsedSeconds(limitStart);
                            }
                            // The rows counter is the count from the last iteration.
                            state.counters["rows"] = rows;
                            // With three iterations whose limits add up to 0.06 s, limit_ms comes
                            // out as 20; goal_ratio is a fixed 3 reported with every pair.
                            state.counters["limit_ms"] =
                                benchmark::Counter(limitSeconds * 1000, benchmark::Counter::kAvgIterations);
                            state.counters["goal_ratio"] = 3;
                        });
}

// The member pointers select which two dates of the shared facts form the period, so one list can
// describe both the month and the year.
struct Period {
    QString name;
    QDate Fleet::*start;
    QDate Fleet::*end;
};

// The names inicio, fim and filial match the placeholders of the limit queries; filial is added
// only when the search is by branch.
QVariantHash periodBindings(const Fleet &fleet, const Period &period, bool byBranch)
{
    QVariantHash bindings{{QStringLiteral("inicio"), fleet.*period.start},
                          {QStringLiteral("fim"), fleet.*period.end}};
    if (byBranch)
        bindings.insert(QStringLiteral("filial"), fleet.branch);
    return bindings;
}

// The month comes first, which sets the order in which the cases are registered.
QList<Period> periods()
{
    return {{QStringLiteral("month"), &Fleet::monthStart, &Fleet::monthEnd},
            {QStringLiteral("year"), &Fleet::yearStart, &Fleet::yearEnd}};
}

// An empty optional tells the store to search every branch.
std::optional<qint64> branchOf(const Fleet &fleet, bool byBranch)
{
    return byBranch ? std::optional<qint64>(fleet.branch) : std::nullopt;
}

// Two periods times with and without a branch give four suffixes (month, month_branch, year,
// year_branch), each registered for both trips and fuelings, which makes eight cases.
void registerSearches(const Backend &backend)
{
    for (const Period &period : periods()) {
        for (const bool byBranch : {false, true}) {
            const QString suffix = period.name + (byBranch ? QStringLiteral("_branch") : QString());
            registerPair(
                backend, QStringLiteral("trips_") + suffix,
                [period, byBranch](const Fleet &fleet, const TConexao &db) {
                    return readAll(TripSearchStore(db).trips(branchOf(fleet, byBranch), fleet.*period.start,
                                                             fleet.*period.end));
                },
                // Trips are found by their gate movement's date; a branch is a field of the trip.
                [period, byBranch](const Fleet &fleet, const TConexao &db) {
                    // The branch lives on VIAGEM, so only the branch limit joins it; both limits
                    // treat the dates as inclusive.
                    return readAll(db.open(
                        byBranch ? QStringLiteral("SELECT M.* FROM MOVIMENTAPORTARIA M "
                                                  "JOIN VIAGEM V ON V.IDVIAGEM = M.IDVIAGEM "
                                                  "WHERE M.DATASAIDA >= :inicio AND M.DATASAIDA <= :fim "
                                                  "AND V.CODFILIAL = :filial")
                                 : QStringLiteral("SELECT M.* FROM MOVIMENTAPORTARIA M "
                                                  "WHERE M.DATASAIDA >= :inicio AND M.DATASAIDA <= :fim"),
                        periodBindings(fleet, period, byBranch)));
                })
                ->MinTime(searchSeconds);
            registerPair(
                backend, QStringLiteral("fuelings_") + suffix,
                [period, byBranch](const Fleet &fleet, const TConexao &db) {
                    // This mirrors the trip search but over fuelings, and its limit filters on
                    // ABASTECIMENTO alone.
                    return readAll(TripSearchStore(db).fuelings(branchOf(fleet, byBranch),
                                                                fleet.*period.start, fleet.*period.end));
                },
                [period, byBranch](const Fleet &fleet, const TConexao &db) {
                    // The branch condition is appended to the query text only when it is needed,
                    // so periodBindings and the query text agree on whether filial exists.
                    return readAll(
                        db.open(QStringLiteral("SELECT A.* FROM ABASTECIMENTO A "
                                               "WHERE A.DATA >= :inicio AND A.DATA <= :fim") +
                                    (byBranch ? QStringLiteral(" AND A.CODFILIAL = :filial") : QString()),
                                periodBindings(fleet, period, byBranch)));
                })
                ->MinTime(searchSeconds);
        }
    }
}

// What the trip record reads when a trip is opened from the search.
void registerOpening(const Backend &backend)
{
    // Both sides are fixed at 50 iterations, and each reads the same trip, the first one leaving
    // in the searched month.
    registerPair(
        backend, QStringLiteral("open_trip"),
        [](const Fleet &fleet, const TConexao &db) {
            const TripSearchStore search(db);
            const TripStore trips(db);
            int rows =
                readAll(search.advance(fleet.tripToOpen)) + readAll(search.movement(fleet.tripToOpen)) +
                readAll(trips.fuelingsOf(fleet.tripToOpen)) + readAll(trips.expensesOf(fleet.tripToOpen));
            // The amount spent from the advance is not counted in the rows, but it stays part of
            // the timed work.
            benchmark::DoNotOptimize(trips.spentFromAdvance(fleet.tripToOpen));
            return rows;
        },
        [](const Fleet &fleet, const TConexao &db) {
            int rows = 0;
            // Only the table name is filled in with arg, from a fixed list; the trip key itself is
            // bound as a parameter.
            for (const QString &table : {QStringLiteral("ADIANTAMENTO"), QStringLiteral("MOVIMENTAPORTARIA"),
                                         QStringLiteral("ABASTECIMENTO"), QStringLiteral("DESPESA")})
                rows +=
                    readAll(db.open(QStringLiteral("SELECT * FROM %1 WHERE IDVIAGEM = :viagem").arg(table),
                                    {{QStringLiteral("viagem"), fleet.tripToOpen}}));
            return rows;
        })
        ->Iterations(50);
}

// What "Imprimir" reads for the selected trip's statement, against the same indexed reads of the trip's
// rows that opening it takes.
void registerStatementOfOneTrip(const Backend &backend)
{
    // An empty result, when the trip cannot be read, counts as zero rows; otherwise the six record
    // sets of the statement are summed.
    registerPair(
        backend, QStringLiteral("trip_statement"),
        [](const Fleet &fleet, const TConexao &db) {
            const std::optional<TripStatementData> data = TripStatementStore(db).read(fleet.tripToOpen);
            if (!data)
                return 0;
            return data->viagem.rowCount() + data->adiantamento.rowCount() + data->movimentacao.rowCount() +
                   data->totais.rowCount() + data->abastecimentos.rowCount() + data->despesas.rowCount();
        },
        [](const Fleet &fleet, const TConexao &db) {
            int rows = 0;
            // The limit reads five tables by trip key, while the statement returns six record
            // sets.
            for (const QString &table : {QStringLiteral("VIAGEM"), QStringLiteral("ADIANTAMENTO"),
                                         QStringLiteral("MOVIMENTAPORTARIA"), QStringLiteral("ABASTECIMENTO"),
                                         QStringLiteral("DESPESA")})
                rows +=
                    readAll(db.open(QStringLiteral("SELECT * FROM %1 WHERE IDVIAGEM = :viagem").arg(table),
                                    {{QStringLiteral("viagem"), fleet.tripToOpen}}));
            return rows;
        })
        ->Iterations(50);
}

// arg(table, key) fills %1 with the table and %2 with the key column; COALESCE makes an empty
// table give 1, and a table whose highest key is 41 gives 42.
qint64 nextFree(const TConexao &db, const QString &table, const QString &key)
{
    return db.open(QStringLiteral("SELECT COALESCE(MAX(%2), 0) + 1 AS K FROM %1").arg(table, key))
        .value(QStringLiteral("K"))
        .toLongLong();
}

// A trip saved through the trip record's save, its draft of fuelings and expenses written
// beforehand (untimed, as the user enters them one by one). The limit writes the same rows with
// keys found beforehand: what a save cannot do with less.
void registerSaving(const Backend &backend)
{
    // Each iteration writes two drafts and saves two trips, one through the store and one through
    // the plain statements, so the database grows by about two trips per iteration over the 30
    // iterations.
    registerCase(
        backend, QStringLiteral("statement"), QStringLiteral("save_trip"),
        [backend](benchmark::State &state) {
            const Fleet &fleet = backend.fleet();
            const TConexao db(backend.connectionName());
            const TripStore store(db);
            double limitSeconds = 0;
            for (auto _ : state) {
                // A new draft is needed in every iteration, because saving moves the draft's
                // entries onto the trip.
                const qint64 draft = draftWithEntries(store, fleet);
                const Clock::time_point start = Clock::now();
                benchmark::DoNotOptimize(store.insertTrip(fleet.trip, draft));
                state.SetIterationTime(elapsedSeconds(start));

                // The limit gets a draft of its own, since the first draft's entries already
                // belong to the saved trip.
                const qint64 limitDraft = draftWithEntries(store, fleet);
                // The keys are computed before limitStart, so the limit pays only for the writes.
                const qint64 trip = nextFree(db, QStringLiteral("VIAGEM"), QStringLiteral("IDVIAGEM"));
                const qint64 movement =
                    nextFree(db, QStringLiteral("MOVIMENTAPORTARIA"), QStringLiteral("IDMOVIMENTACAO"));
                const qint64 advance =
                    nextFree(db, QStringLiteral("ADIANTAMENTO"), QStringLiteral("IDADIANTAMENTO"));
                const Clock::time_point limitStart = Clock::now();
                // The five statements and the commit all fall inside the limit's timing.
                Transaction transaction(db);
                // The column name IDPOTARIASAIDA is the one the table uses here.
                db.execute(QStringLiteral(
                               "INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, KMSAIDA, DATASAIDA, "
                               "IDPOTARIASAIDA) VALUES (:id, :viagem, :km, :data, :portaria)"),
                           {{QStringLiteral("id"), movement},
                            {QStringLiteral("viagem"), trip},
                            {QStringLiteral("km"), fleet.trip.kmSaida},
                            {QStringLiteral("data"), fleet.trip.dataSaida},
                            {QStringLiteral("portaria"), fleet.trip.portariaSaida}});
                db.execute(
                    QStringLiteral("INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, "
                                   "DATAADIANTAMENTO) VALUES (:id, :viagem, :valor, :data)"),
                    {{QStringLiteral("id"), advance},
                     {QStringLiteral("viagem"), trip},
                     {QStringLiteral("valor"), *fleet.trip.valorAdiantamento},
                     {QStringLiteral("data"), fleet.trip.dataAdiantamento}});
                db.execute(QStringLiteral(
                               "INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, ROTA, SITUACAO, "
                               "VLFRETE) VALUES (:viagem, :filial, :placa, :func, :rota, :situacao, :frete)"),
                           {{QStringLiteral("viagem"), trip},
                            {QStringLiteral("filial"), fleet.trip.codFilial},
                            {QStringLiteral("placa"), fleet.trip.placa},
                            {QStringLiteral("func"), fleet.trip.codFunc},
                            {QStringLiteral("rota"), fleet.trip.rota},
                            {QStringLiteral("situacao"), fleet.trip.situacao},
                            {QStringLiteral("frete"), fleet.trip.vlFrete}});
                const QVariantHash ids{{QStringLiteral("viagem"), trip},
                                       {QStringLiteral("rascunho"), limitDraft}};
                // The same key pair moves both the fuelings and the expenses from the draft onto
                // the new trip.
                db.execute(
                    QStringLiteral("UPDATE ABASTECIMENTO SET IDVIAGEM = :viagem WHERE IDVIAGEM = :rascunho"),
                    ids);
                db.execute(QStringLiteral("UPDATE DESPESA SET IDVIAGEM = :viagem WHERE IDVIAGEM = :rascunho"),
                           ids);
                // The reservation key is the draft key with its sign flipped: a draft of -17
                // deletes reservation 17.
                db.execute(QStringLiteral("DELETE FROM RESERVAVIAGEM WHERE IDRESERVA = :reserva"),
                           {{QStringLiteral("reserva"), -limitDraft}});
                transaction.commit();
                limitSeconds += elapsedSeconds(limitStart);
            }
            // This case reports no rows counter, only the limit and the ratio.
            state.counters["limit_ms"] =
                benchmark::Counter(limitSeconds * 1000, benchmark::Counter::kAvgIterations);
            state.counters["goal_ratio"] = 3;
        })
        ->Iterations(30);
}

// The returned read ignores the facts and fetches every row and column of the table.
Run wholeTable(const QString &table)
{
    return [table](const Fleet &, const TConexao &db) {
        return readAll(db.open(QStringLiteral("SELECT * FROM %1").arg(table)));
    };
}

// The registers' lists, each read whole by its screen: their limit reads the table as it lies.
void registerRegisters(const Backend &backend)
{
    // Each entry gives the case name, the screen's statement and the table its limit reads whole.
    const QList<std::tuple<QString, Run, QString>> lists{
        {QStringLiteral("branch_list"),
         [](const Fleet &, const TConexao &db) { return readAll(BranchStore(db).branches()); },
         QStringLiteral("FILIAL")},
        {QStringLiteral("gate_branch_labels"),
         [](const Fleet &, const TConexao &db) { return readAll(db.open(GateStore::branchLabels)); },
         QStringLiteral("FILIAL")},
        {QStringLiteral("supplier_list"),
         [](const Fleet &, const TConexao &db) { return readAll(SupplierStore(db).list()); },
         QStringLiteral("FORNECEDOR")},
        // The name search runs on every key typed; its limit reads every employee.
        {QStringLiteral("employee_name_search"),
         [](const Fleet &, const TConexao &db) { return readAll(EmployeeStore(db).employeesByName("JO")); },
         QStringLiteral("FUNCIONARIO")},
        {QStringLiteral("model_list"),
         [](const Fleet &, const TConexao &db) { return readAll(ModelStore(db).models()); },
         QStringLiteral("MODELO")},
        {QStringLiteral("item_list"),
         [](const Fleet &, const TConexao &db) { return readAll(ItemStore(db).all()); },
         QStringLiteral("ITEM")},
        {QStringLiteral("bank_list"),
         [](const Fleet &, const TConexao &db) { return readAll(BankStore(db).banks()); },
         QStringLiteral("BANCO")},
        // Each account named with its bank; accounts of deleted banks are left out.
        {QStringLiteral("account_list"),
         [](const Fleet &, const TConexao &db) { return readAll(BankStore(db).accounts()); },
         QStringLiteral("CONTA")},
    };
    // Every list gets a fixed 50 iterations.
    for (const auto &[name, statement, table] : lists)
        registerPair(backend, name, statement, wholeTable(table))->Iterations(50);

    // The vehicle search names each vehicle's model, group, branch, unit, fuels and owner type.
    registerPair(
        backend, QStringLiteral("vehicle_list"),
        [](const Fleet &, const TConexao &db) { return readAll(VehicleSearchStore(db).vehicles()); },
        wholeTable(QStringLiteral("VEICULO")))
        ->Iterations(50);
    // The branch variant's limit filters VEICULO on CODFILIAL with the branch chosen by readFleet.
    registerPair(
        backend, QStringLiteral("vehicle_list_branch"),
        [](const Fleet &fleet, const TConexao &db) {
            return readAll(VehicleSearchStore(db).vehicles(fleet.branch));
        },
        [](const Fleet &fleet, const TConexao &db) {
            return readAll(db.open(QStringLiteral("SELECT * FROM VEICULO WHERE CODFILIAL = :filial"),
                                   {{QStringLiteral("filial"), fleet.branch}}));
        })
        ->Iterations(50);
}

// The billing report: its statement against one indexed pass over the period's gate movements with
// their trips and over its fuelings, read as they lie; then laying out a year's report.
void registerReports(const Backend &backend)
{
    // Each period gets one billing case.
    for (const Period &period : periods()) {
        registerPair(
            backend, QStringLiteral("billing_") + period.name,
            [period](const Fleet &fleet, const TConexao &db) {
                const QDate end = fleet.*period.end;
                // The store already returns a record set, so its rowCount is used directly instead
                // of readAll; the period's end is passed as both the second and the third
                // argument.
                return BillingStore(db).rows(fleet.*period.start, end, end).rowCount();
            },
            [period](const Fleet &fleet, const TConexao &db) {
                const QVariantHash bindings{{QStringLiteral("inicio"), fleet.*period.start},
                                            {QStringLiteral("fim"), fleet.*period.end}};
                // The limit's row count is the sum of the two separate reads.
                return readAll(db.open(QStringLiteral("SELECT M.DATAENTRADA, V.PLACA, V.VLFRETE, V.COMISSAO "
                                                      "FROM MOVIMENTAPORTARIA M "
                                                      "JOIN VIAGEM V ON V.IDVIAGEM = M.IDVIAGEM "
                                                      "WHERE M.DATASAIDA >= :inicio AND M.DATASAIDA <= :fim"),
                                       bindings)) +
                       readAll(
                           db.open(QStringLiteral("SELECT A.CODVEICULO, A.HODOMETRO, A.QTDE, A.VALORTOTAL "
                                                  "FROM ABASTECIMENTO A "
                                                  "WHERE A.DATA >= :inicio AND A.DATA <= :fim"),
                                   bindings));
            })
            ->MinTime(searchSeconds);
    }

    // What the screen does once the rows are in: lay the year's report out, every page.
    registerCase(backend, QStringLiteral("report"), QStringLiteral("billing_year_layout"),
                 [backend](benchmark::State &state) {
                     const Fleet &fleet = backend.fleet();
                     const TConexao db(backend.connectionName());
                     const QDate start = fleet.yearStart;
                     const QDate end = fleet.yearEnd;
                     // The rows are read once before the loop, so only the layout is timed.
                     const RecordSet rows = BillingStore(db).rows(start, end, end);
                     // A fixed print time of noon on the year's last day keeps the layout from
                     // depending on the clock.
                     const QDateTime printedAt(end, QTime(12, 0));
                     int pages = 0;
                     for (auto _ : state) {
                         const Clock::time_point begin = Clock::now();
                         pages = int(
                             report::layOut(report::billingReport(rows, start, end, printedAt)).pages.size());
                         state.SetIterationTime(elapsedSeconds(begin));
                     }
                     state.counters["rows"] = rows.rowCount();
                     state.counters["pages"] = pages;
                 })
        ->MinTime(searchSeconds);
}

// The three tabs of the fleet analytics over twelve months, each against a plain read of the rows its
// figures come from: the fuelings of the period (with those of the history before it that the first
// stretches need), the expenses and the gate movements with their trips.
void registerAnalytics(const Backend &backend)
{
    // The filter spans from eleven months before the year's end to its end, with the two optional
    // fields left empty; a year ending 2023-12-31 gives 2023-01-31 to 2023-12-31.
    const auto filterOf = [](const Fleet &fleet) {
        return analytics::AnalyticsFilter{fleet.yearEnd.addMonths(-11), fleet.yearEnd, std::nullopt,
                                          std::nullopt};
    };
    const auto bindings = [](const Fleet &fleet) {
        // The limit starts on the first of that month and the history 90 days earlier: 2023-01-01
        // and 2022-10-03. fim is the day after yearEnd, used with a strict <, so the whole of the
        // last day is included.
        const QDate first(fleet.yearEnd.addMonths(-11).year(), fleet.yearEnd.addMonths(-11).month(), 1);
        return QVariantHash{{QStringLiteral("inicio"), first},
                            {QStringLiteral("historia"), first.addDays(-90)},
                            {QStringLiteral("fim"), fleet.yearEnd.addDays(1)}};
    };
    // The fuelings are read from the history's start, not from the period's, to match the
    // economy's first stretches.
    const auto fuelings = [bindings](const Fleet &fleet, const TConexao &db) {
        return readAll(
            db.open(QStringLiteral("SELECT A.CODVEICULO, A.DATA, A.IDABS, A.HODOMETRO, A.QTDE, A.VALORTOTAL "
                                   "FROM ABASTECIMENTO A WHERE A.DATA >= :historia AND A.DATA < :fim"),
                    bindings(fleet)));
    };
    const auto movements = [bindings](const Fleet &fleet, const TConexao &db) {
        return readAll(db.open(
            QStringLiteral("SELECT M.DATASAIDA, M.KMSAIDA, M.KMENTRADA, V.PLACA, V.VLFRETE, V.COMISSAO "
                           "FROM MOVIMENTAPORTARIA M JOIN VIAGEM V ON V.IDVIAGEM = M.IDVIAGEM "
                           "WHERE M.DATASAIDA >= :inicio AND M.DATASAIDA < :fim"),
            bindings(fleet)));
    };
    const auto expenses = [bindings](const Fleet &fleet, const TConexao &db) {
        return readAll(db.open(QStringLiteral("SELECT D.IDVIAGEM, D.DATA, D.VALOR FROM DESPESA D "
                                              "WHERE D.DATA >= :inicio AND D.DATA < :fim"),
                               bindings(fleet)));
    };
    // The economy's limit is the fuelings read alone.
    registerPair(
        backend, QStringLiteral("analytics_economy_year"),
        [filterOf](const Fleet &fleet, const TConexao &db) {
            const analytics::EconomyReport report =
                analytics::FleetAnalyticsStore(db).economy(filterOf(fleet));
            return int(report.vehicles.size() + report.suspicious.size());
        },
        fuelings)
        ->MinTime(searchSeconds);
    // The report is shared by the statement and the preparation: the preparation fills it once
    // before the loop, and costPerKm then reads it in every iteration without paying for it.
    const auto economy = std::make_shared<analytics::EconomyReport>();
    registerPair(
        backend, QStringLiteral("analytics_cost_year"),
        [filterOf, economy](const Fleet &fleet, const TConexao &db) {
            return int(analytics::FleetAnalyticsStore(db).costPerKm(filterOf(fleet), *economy).size());
        },
        [fuelings, movements, expenses](const Fleet &fleet, const TConexao &db) {
            return fuelings(fleet, db) + movements(fleet, db) + expenses(fleet, db);
        },
        // The tab takes its kilometres from the economy the screen has just read.
        [filterOf, economy](const Fleet &fleet, const TConexao &db) {
            *economy = analytics::FleetAnalyticsStore(db).economy(filterOf(fleet));
            // The preparation's return value is ignored by registerPair.
            return 0;
        })
        ->MinTime(searchSeconds);
    // The trip results are measured against the gate movements with their trips.
    registerPair(
        backend, QStringLiteral("analytics_trips_year"),
        [filterOf](const Fleet &fleet, const TConexao &db) {
            return int(analytics::FleetAnalyticsStore(db).tripResults(filterOf(fleet)).size());
        },
        movements)
        ->MinTime(searchSeconds);
}

// The ledger's list under each of its filters, and its printed order, each against a plain read of
// the transactions it reaches.
void registerLedger(const Backend &backend)
{
    // The condition is appended to the text as it stands, and the binding function supplies its
    // parameters from the facts.
    const auto readTransactions = [](const QString &condition,
                                     std::function<QVariantHash(const Fleet &)> bind) {
        return [condition, bind](const Fleet &fleet, const TConexao &db) {
            return readAll(db.open(QStringLiteral("SELECT * FROM TRANSACOES T") + condition, bind(fleet)));
        };
    };
    // The limit binds the bounds that LedgerFilter::period computes instead of the raw period
    // dates, so both sides search the same interval.
    const auto periodOf = [](const Period &period) {
        return [period](const Fleet &fleet) {
            const LedgerFilter filter = LedgerFilter::period(fleet.*period.start, fleet.*period.end);
            return QVariantHash{{QStringLiteral("data1"), filter.inicio},
                                {QStringLiteral("data2"), filter.fim}};
        };
    };
    // The comparisons are strict on both sides, with the bounds taken from the filter's inicio and
    // fim.
    const QString inPeriod = QStringLiteral(" WHERE T.DATA > :data1 AND T.DATA < :data2");

    registerPair(
        backend, QStringLiteral("ledger_all"),
        [](const Fleet &, const TConexao &db) {
            // The unfiltered ledger is measured against a read of the whole table.
            return readAll(LedgerStore(db).transactions(LedgerFilter::all()));
        },
        wholeTable(QStringLiteral("TRANSACOES")))
        ->MinTime(searchSeconds);
    for (const Period &period : periods()) {
        registerPair(
            backend, QStringLiteral("ledger_") + period.name,
            [period](const Fleet &fleet, const TConexao &db) {
                return readAll(LedgerStore(db).transactions(
                    LedgerFilter::period(fleet.*period.start, fleet.*period.end)));
            },
            readTransactions(inPeriod, periodOf(period)))
            ->MinTime(searchSeconds);
        registerPair(
            backend, QStringLiteral("ledger_printed_") + period.name,
            [period](const Fleet &fleet, const TConexao &db) {
                return LedgerStore(db)
                    .printedRows(LedgerFilter::period(fleet.*period.start, fleet.*period.end))
                    .rowCount();
            },
            readTransactions(inPeriod, periodOf(period)))
            ->MinTime(searchSeconds);
    }
    // The number typed is the newest transaction's.
    const auto newest = [](const TConexao &db) {
        // The newest key is looked up inside each call, so both the statement and its limit pay
        // for this query within their own timing.
        return db.open(QStringLiteral("SELECT MAX(IDTRANSACOES) AS N FROM TRANSACOES"))
            .value(QStringLiteral("N"))
            .toLongLong();
    };
    registerPair(
        backend, QStringLiteral("ledger_number"),
        [newest](const Fleet &, const TConexao &db) {
            return readAll(LedgerStore(db).transactions(LedgerFilter::number(newest(db))));
        },
        [newest](const Fleet &, const TConexao &db) {
            return readAll(db.open(QStringLiteral("SELECT * FROM TRANSACOES WHERE IDTRANSACOES = :id"),
                                   {{QStringLiteral("id"), newest(db)}}));
        })
        ->Iterations(50);
    // Its limit filters TRANSACOES on FILIAL with the branch chosen by readFleet.
    registerPair(
        backend, QStringLiteral("ledger_branch"),
        [](const Fleet &fleet, const TConexao &db) {
            return readAll(LedgerStore(db).transactions(LedgerFilter::branch(fleet.branch)));
        },
        readTransactions(QStringLiteral(" WHERE T.FILIAL = :filial"),
                         [](const Fleet &fleet) {
                             return QVariantHash{{QStringLiteral("filial"), fleet.branch}};
                         }))
        ->MinTime(searchSeconds);

    // What "Imprimir" does once the rows are in: lay the year's ledger out, every page.
    registerCase(backend, QStringLiteral("report"), QStringLiteral("ledger_year_layout"),
                 [backend](benchmark::State &state) {
                     const Fleet &fleet = backend.fleet();
                     const TConexao db(backend.connectionName());
                     // The printed rows for the year are read once before the loop, so only the
                     // layout is timed.
                     const RecordSet rows =
                         LedgerStore(db).printedRows(LedgerFilter::period(fleet.yearStart, fleet.yearEnd));
                     // A fixed print time keeps the layout independent of the clock.
                     const QDateTime printedAt(fleet.yearEnd, QTime(12, 0));
                     int pages = 0;
                     for (auto _ : state) {
                         const Clock::time_point begin = Clock::now();
                         pages = int(report::layOut(report::ledgerReport(rows, printedAt)).pages.size());
                         state.SetIterationTime(elapsedSeconds(begin));
                     }
                     state.counters["rows"] = rows.rowCount();
                     state.counters["pages"] = pages;
                 })
        ->MinTime(searchSeconds);
}

// The posting's counterparty search runs on every key typed in the name field; its limit reads the
// whole table.
void registerPosting(const Backend &backend)
{
    // Each entry pairs a case name with the kind of counterparty and the table that its limit
    // reads whole.
    const QList<std::tuple<QString, CounterpartyKind, QString>> searches{
        {QStringLiteral("posting_supplier_by_name"), CounterpartyKind::Supplier,
         QStringLiteral("FORNECEDOR")},
        {QStringLiteral("posting_employee_by_name"), CounterpartyKind::Employee,
         QStringLiteral("FUNCIONARIO")},
    };
    for (const auto &[name, kind, table] : searches)
        registerPair(
            backend, name,
            [kind](const Fleet &, const TConexao &db) {
                // Every search looks for the single letter "a" in the name field.
                return readAll(
                    PostingStore(db).counterparties(kind, CounterpartyField::Name, QStringLiteral("a")));
            },
            wholeTable(table))
            ->Iterations(50);
}

} // namespace

// Google Benchmark runs cases in the order they are registered, so this order is the order the
// groups run in; no database is touched until the first case runs.
void registerStatementCases(const Backend &backend)
{
    registerSearches(backend);
    registerOpening(backend);
    registerStatementOfOneTrip(backend);
    registerSaving(backend);
    registerRegisters(backend);
    registerReports(backend);
    registerAnalytics(backend);
    registerPosting(backend);
    registerLedger(backend);
}
