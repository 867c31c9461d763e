/*
 * Turns the environment into a list of back ends, and opens each back end's database the first
 * time a case asks for it, caching the facts read from its data. Those facts are a searched year
 * and month, a branch and a trip, and sample trip, fueling and expense records dated before the
 * data. The cases read them through Backend::fleet() inside their bodies, so opening and reading
 * happen when a case first runs, not when it is registered. The helpers that follow write a draft
 * with entries, measure time and resident memory, and register a case so that a thrown exception
 * skips it with its message.
 */
#include "Fleet.h"

#include "db/ConnectionSettings.h"
#include "db/Database.h"

#include <QFile>
#include <QHash>

#include <memory>

// SQLite comes before PostgreSQL, and the list is empty when neither variable is set; each
// variable's value is taken as the location without being checked.
QList<Backend> configuredBackends()
{
    QList<Backend> backends;
    if (qEnvironmentVariableIsSet("VANTREL_BENCH_SQLITE"))
        backends << Backend{QStringLiteral("sqlite"), qEnvironmentVariable("VANTREL_BENCH_SQLITE")};
    if (qEnvironmentVariableIsSet("VANTREL_BENCH_POSTGRES"))
        backends << Backend{QStringLiteral("postgres"), qEnvironmentVariable("VANTREL_BENCH_POSTGRES")};
    return backends;
}

namespace {

// The statement must name its single value K; the value is converted with toLongLong, which gives
// 0 for a value that is not a number.
qint64 firstKey(const TConexao &db, const QString &sql, const QVariantHash &bindings = {})
{
    return db.open(sql, bindings).value(QStringLiteral("K")).toLongLong();
}

std::unique_ptr<Fleet> readFleet(const TConexao &db)
{
    auto fleet = std::make_unique<Fleet>();
    // MIN and MAX over an empty table give NULL, which converts to an invalid QDate and stops the
    // read below.
    const Query range = db.open(QStringLiteral("SELECT MIN(DATASAIDA) AS PRIMEIRA, MAX(DATASAIDA) AS ULTIMA "
                                               "FROM MOVIMENTAPORTARIA"));
    const QDate first = range.value(QStringLiteral("PRIMEIRA")).toDate();
    const QDate last = range.value(QStringLiteral("ULTIMA")).toDate();
    if (!first.isValid() || !last.isValid())
        throw std::runtime_error(
            "the database has no trips: generate it with vantrel-admin demo --fleet-years");
    // The year is that of the last trip if it ends on 31 December, otherwise the year before: a
    // last trip on 2023-12-31 gives 2023, one on 2024-03-15 also gives 2023.
    const int year = last.month() == 12 && last.day() == 31 ? last.year() : last.year() - 1;
    // The calendar year is used only when the history starts on or before its 1 January; with
    // trips from 2023-05-01 to 2024-03-15 the period becomes 2023-03-16 to 2024-03-15 instead.
    if (first <= QDate(year, 1, 1)) {
        fleet->yearStart = QDate(year, 1, 1);
        fleet->yearEnd = QDate(year, 12, 31);
    } else {
        // A history shorter than a calendar year: its last twelve months.
        fleet->yearStart = last.addYears(-1).addDays(1);
        fleet->yearEnd = last;
    }
    // QDate::addMonths clamps the day to the month's length: a year ending 2023-12-31 gives
    // 2023-06-30, so the month runs from 2023-06-01 to 2023-06-30.
    const QDate middle = fleet->yearEnd.addMonths(-6);
    fleet->monthStart = QDate(middle.year(), middle.month(), 1);
    fleet->monthEnd = fleet->monthStart.addMonths(1).addDays(-1);
    // This date falls in the year before the first trip, so it is earlier than every departure in
    // the database, and the rows the cases write never turn up in the searched periods.
    fleet->outsideSearches = QDate(first.year() - 1, 3, 10);
    // The names inicio and fim match the placeholders of the trip query below.
    const QVariantHash month{{QStringLiteral("inicio"), fleet->monthStart},
                             {QStringLiteral("fim"), fleet->monthEnd}};
    // The condition IDVIAGEM > 0 leaves out trips whose key is zero or negative.
    fleet->branch = firstKey(db, QStringLiteral("SELECT MIN(CODFILIAL) AS K FROM VIAGEM WHERE IDVIAGEM > 0"));
    // Both bounds are inclusive, so a trip leaving on the month's last day still counts.
    fleet->tripToOpen = firstKey(db,
                                 QStringLiteral("SELECT MIN(IDVIAGEM) AS K FROM MOVIMENTAPORTARIA "
                                                "WHERE DATASAIDA >= :inicio AND DATASAIDA <= :fim"),
                                 month);

    // Only the row the returned query stands on is read, which with this ordering is the
    // lowest-coded vehicle that has a plate.
    const Query vehicle = db.open(QStringLiteral("SELECT CODVEICULO, PLACA, CODFILIAL FROM VEICULO "
                                                 "WHERE PLACA IS NOT NULL ORDER BY CODVEICULO"));
    const qint64 gate = firstKey(db, QStringLiteral("SELECT MIN(CODIGOPORTARIA) AS K FROM PORTARIA"));
    const qint64 driver = firstKey(db, QStringLiteral("SELECT MIN(MATRICULA) AS K FROM FUNCIONARIO"));
    const qint64 supplier = firstKey(db, QStringLiteral("SELECT MIN(IDFORNEC) AS K FROM FORNECEDOR"));

    // The trip is filled from the vehicle and the lowest gate and employee keys, with fixed
    // amounts and text; both of its dates are the date before the data.
    TripRecord &trip = fleet->trip;
    trip.codFilial = vehicle.value(QStringLiteral("CODFILIAL")).toLongLong();
    trip.placa = vehicle.text(QStringLiteral("PLACA"));
    trip.codFunc = driver;
    trip.rota = QStringLiteral("CAMPINAS - SANTOS");
    trip.situacao = QStringLiteral("ABERTO");
    trip.vlFrete = Decimal::fromPlainText(QStringLiteral("4850.00"));
    trip.dataSaida = fleet->outsideSearches;
    trip.kmSaida = Decimal::fromPlainText(QStringLiteral("182340"));
    trip.portariaSaida = gate;
    // The same gate serves as exit and entry.
    trip.portariaEntrada = gate;
    trip.dataAdiantamento = fleet->outsideSearches;
    trip.valorAdiantamento = Decimal::fromPlainText(QStringLiteral("1500.00"));
    trip.obsAdiantamento = QStringLiteral("DIARIAS E PEDAGIO");

    Fueling &fueling = fleet->fueling;
    // The fueling takes the trip's branch and the same vehicle; its trip key is left for
    // draftWithEntries to set.
    fueling.codFilial = trip.codFilial;
    fueling.codVeiculo = vehicle.value(QStringLiteral("CODVEICULO")).toLongLong();
    fueling.data = fleet->outsideSearches;
    fueling.hodometro = Decimal::fromPlainText(QStringLiteral("182400"));
    fueling.combustivel = firstKey(db, QStringLiteral("SELECT MIN(CODCOMBUSTIVAL) AS K FROM COMBUSTIVEL"));
    fueling.qtde = Decimal::fromPlainText(QStringLiteral("310.5"));
    fueling.codFornec = supplier;
    fueling.codFunc = driver;
    fueling.numDoc = 4471;
    fueling.pagoAdiantamento = true;
    fueling.valorTotal = Decimal::fromPlainText(QStringLiteral("1862.07"));

    // The expense carries no trip key, since insertExpense receives the draft separately.
    Expense &expense = fleet->expense;
    expense.data = fleet->outsideSearches;
    expense.codItem = firstKey(db, QStringLiteral("SELECT MIN(IDITEM) AS K FROM ITEM"));
    expense.qtde = Decimal::fromPlainText(QStringLiteral("1"));
    expense.valor = Decimal::fromPlainText(QStringLiteral("86.40"));
    expense.codFornec = supplier;
    return fleet;
}

} // namespace

// A function-local static maps each back-end name to its facts, so the database is opened and read
// once per process per back end, and every later call returns the same object. If opening or
// reading throws, nothing is stored and the next call tries both steps again.
const Fleet &Backend::fleet() const
{
    static QHash<QString, std::shared_ptr<Fleet>> opened;
    if (const auto found = opened.constFind(name); found != opened.cend())
        return **found;
    Database::open(ConnectionSettings::fromText(location), connectionName());
    // The facts are held through a shared pointer so that the returned reference keeps its address
    // however the hash grows.
    std::shared_ptr<Fleet> fleet = readFleet(TConexao(connectionName()));
    opened.insert(name, fleet);
    return *fleet;
}

// Each call reserves a new draft and adds rows to the database: three copies of the sample fueling
// bearing the draft's key and two of the sample expense. The caller passes the returned key on
// when it saves or moves the entries.
qint64 draftWithEntries(const TripStore &store, const Fleet &fleet)
{
    const qint64 draft = store.reserveDraft();
    // The sample is copied because the facts are shared by every case and must not change.
    Fueling fueling = fleet.fueling;
    fueling.idViagem = draft;
    for (int i = 0; i < 3; ++i)
        store.insertFueling(fueling);
    for (int i = 0; i < 2; ++i)
        store.insertExpense(draft, fleet.expense);
    return draft;
}

// The steady clock is used so that changes to the wall clock cannot distort a measurement.
double elapsedSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Reads the Linux /proc/self/status file; when it cannot be opened or has no VmRSS line the result
// is 0.
double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // QIODevice::readLine returns an empty array at the end of the file, which ends the loop.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The full name joins back end, group and case, such as "sqlite/statement/trips_month". Manual
// time means only the values passed to SetIterationTime count, and results are shown in
// milliseconds.
benchmark::internal::Benchmark *registerCase(const Backend &backend, const QString &group,
                                             const QString &name,
                                             std::function<void(benchmark::State &)> body)
{
    const QString full = backend.name + QLatin1Char('/') + group + QLatin1Char('/') + name;
    return benchmark::RegisterBenchmark(full.toStdString().c_str(),
                                        [body = std::move(body)](benchmark::State &state) {
                                            // An exception from the body, such as readFleet
                                            // finding no trips, marks only this case as skipped
                                            // with its message, and the remaining cases still run.
                                            try {
                                                body(state);
                                            } catch (const std::exception &e) {
                                                state.SkipWithError(e.what());
                                            }
                                        })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
