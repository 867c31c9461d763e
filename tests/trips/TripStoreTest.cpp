/*
 * Exercises TripStore against a fresh test database for each test, checking the rows that its
 * calls leave in VIAGEM, MOVIMENTAPORTARIA, ADIANTAMENTO, ABASTECIMENTO, DESPESA and
 * RESERVAVIAGEM. Fuelings and expenses for a trip not yet saved are written under a draft key from
 * reserveDraft, and insertTrip moves them to the new trip id. The draft keys seen here are
 * negative (-IDRESERVA), which keeps them apart from saved trip ids. Several tests open extra
 * connections, either with Database::open or through SecondUser, to race two users against the
 * same tables. The small helpers build records and read single values back through scalar.
 */
#include "trips/TripStore.h"

#include "Rows.h"
#include "SecondUser.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "trips/TripSearchStore.h"

#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace testsupport;

namespace {

// A trip that is still open, for driver 10 (the one with a recorded commission) and branch 1. It
// carries no advance date and no advance value, so any advance row depends only on what a test
// adds.
TripRecord openTrip()
{
    TripRecord trip;
    trip.codFilial = 1;
    trip.placa = QStringLiteral("RHX4B21");
    trip.codFunc = 10;
    trip.rota = QStringLiteral("CURITIBA - SANTOS");
    trip.situacao = QStringLiteral("ABERTO");
    trip.vlFrete = 1500.50;
    trip.dataSaida = QDate(2026, 3, 2);
    trip.kmSaida = 120345.5;
    trip.portariaSaida = 1;
    return trip;
}

// A fueling dated 2026-03-03 for supplier 5. idViagem may be a saved trip id, a negative draft key
// or any other number a test wants to hold entries.
Fueling fuelingOf(qint64 idViagem, double valor, bool pago)
{
    Fueling f;
    f.idViagem = idViagem;
    f.codFilial = 1;
    f.data = QDate(2026, 3, 3);
    f.qtde = 45.5;
    f.valorTotal = valor;
    f.codFornec = 5;
    f.pagoAdiantamento = pago;
    return f;
}

// An expense with quantity 2.5 and no supplier set; pagoAdiantamento is left as Expense defines
// it, which the panel test shows as 'N'.
Expense expenseOf(double valor)
{
    Expense e;
    e.data = QDate(2026, 3, 3);
    e.codItem = 1;
    e.qtde = 2.5;
    e.valor = valor;
    return e;
}

QVariant tripValue(const QString &column, qint64 id)
{
    return scalar(QStringLiteral("SELECT %1 FROM VIAGEM WHERE IDVIAGEM = :id").arg(column), {{"id", id}});
}

QVariant advanceValue(const QString &column, qint64 id)
{
    return scalar(QStringLiteral("SELECT %1 FROM ADIANTAMENTO WHERE IDVIAGEM = :id").arg(column),
                  {{"id", id}});
}

// Counts the rows that any of the trip-keyed tables holds under one IDVIAGEM, whether that is a
// saved id or a draft key.
qint64 rowsOfTrip(const QString &table, qint64 id)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDVIAGEM = :id").arg(table), {{"id", id}})
        .toLongLong();
}

} // namespace

class TripStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    // Built once with the test object and reused by every test, while init and cleanup replace the
    // database underneath it.
    TripStore m_store;

private slots:
    void init()
    {
        // Each test starts on a new database. Driver 10 has commission 7.5 and driver 11 has none,
        // which the commission tests rely on.
        m_db = std::make_unique<TestDatabase>();
        insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}, {"COMISAO", 7.5}});
        insertRow("FUNCIONARIO", {{"MATRICULA", 11}, {"NOME", "PEDRO SOUZA"}});
    }
    // Drops the database before the next init creates another, so no rows carry over from one test
    // to the next.
    void cleanup() { m_db.reset(); }

    void newTripWritesItsRowsUnderOneId_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("advanceRows");
        QTest::addColumn<QVariant>("storedValue");
        QTest::newRow("no advance: key-only row") << QDate() << QVariant() << 1 << QVariant();
        QTest::newRow("half an advance: no row") << QDate(2026, 3, 1) << QVariant() << 0 << QVariant();
        QTest::newRow("full advance") << QDate(2026, 3, 1) << QVariant(800.25) << 1 << QVariant(800.25);
    }

    void newTripWritesItsRowsUnderOneId()
    {
        QFETCH(QDate, date);
        QFETCH(QVariant, value);
        QFETCH(int, advanceRows);
        QFETCH(QVariant, storedValue);
        // A trip already stored as 4 makes the new trip come out as 5, so its id follows the
        // highest stored id rather than the draft key.
        insertRow("VIAGEM", {{"IDVIAGEM", 4}});
        TripRecord trip = openTrip();
        trip.dataAdiantamento = date;
        if (value.isValid())
            trip.valorAdiantamento = value.toDouble();

        // The draft key reserved here is negative and is never the id that insertTrip returns.
        const qint64 id = m_store.insertTrip(trip, m_store.reserveDraft());

        QCOMPARE(id, 5);
        QCOMPARE(rowsOfTrip("MOVIMENTAPORTARIA", id), 1);
        QCOMPARE(rowsOfTrip("ADIANTAMENTO", id), advanceRows);
        QCOMPARE(advanceValue("VALORADIANTAMENTO", id).toDouble(), storedValue.toDouble());
        QCOMPARE(tripValue("VLFRETE", id).toDouble(), 1500.50);
        // The trip's COMISSAO is copied from driver 10's FUNCIONARIO.COMISAO (7.5); TripRecord
        // itself carries no commission.
        QCOMPARE(tripValue("COMISSAO", id).toDouble(), 7.5);
        // The new trip's gate movement has not come back yet, so it has no entry date and an entry
        // km of 0.
        QVERIFY(scalar("SELECT DATAENTRADA FROM MOVIMENTAPORTARIA").isNull());
        QCOMPARE(scalar("SELECT KMENTRADA FROM MOVIMENTAPORTARIA").toDouble(), 0.0);
    }

    void commissionIsCopiedFromTheDriverAtEverySave()
    {
        TripRecord trip = openTrip();
        trip.codFunc = 11; // no commission recorded
        const qint64 id = m_store.insertTrip(trip, m_store.reserveDraft());
        QCOMPARE(tripValue("COMISSAO", id).toDouble(), 0.0);

        // Changes the driver's commission behind the store's back, so that only updateTrip can
        // bring 8.25 into the trip.
        Query q = TConexao().CriarQuery();
        q.setSql("UPDATE FUNCIONARIO SET COMISAO = 8.25 WHERE MATRICULA = 11");
        q.exec();
        m_store.updateTrip(id, trip);
        QCOMPARE(tripValue("COMISSAO", id).toDouble(), 8.25);
    }

    void failingTripInsertLeavesNothingBehind()
    {
        TripRecord trip = openTrip();
        trip.dataAdiantamento = QDate(2026, 3, 1);
        trip.valorAdiantamento = 100;
        // A 101-character route is longer than the column allows, so the trip insert fails after
        // the movement and advance statements have run.
        trip.rota = QString(101, 'X'); // the last statement fails
        const qint64 draft = m_store.reserveDraft();
        m_store.insertExpense(draft, expenseOf(10));
        // The whole save is undone: no trip, movement or advance row is left. The expense stays
        // under its draft key, ready for a second attempt.
        QVERIFY_THROWS_EXCEPTION(DbError, m_store.insertTrip(trip, draft));
        QCOMPARE(countRows("VIAGEM"), 0);
        QCOMPARE(countRows("MOVIMENTAPORTARIA"), 0);
        QCOMPARE(countRows("ADIANTAMENTO"), 0);
        QCOMPARE(rowsOfTrip("DESPESA", draft), 1);
    }

    void draftEntriesFollowTheirOwnTrip()
    {
        // Two users start new trips at once; someone else saves a trip in between.
        const ConnectionSettings settings = m_db->settings();
        // A second named connection, so that the two stores hold separate sessions and
        // reservations.
        Database::open(settings, "second-user");
        const TripStore secondUser{TConexao("second-user")};

        const qint64 mine = m_store.reserveDraft();
        const qint64 theirs = secondUser.reserveDraft();
        QVERIFY(mine != theirs);
        m_store.insertFueling(fuelingOf(mine, 300, true));
        m_store.insertExpense(mine, expenseOf(20));
        secondUser.insertFueling(fuelingOf(theirs, 500, false));
        // A third trip, saved with a fresh draft while both drafts are still open, must not pick
        // up either draft's entries.
        const qint64 other = m_store.insertTrip(openTrip(), m_store.reserveDraft());

        const qint64 theirTrip = secondUser.insertTrip(openTrip(), theirs);
        const qint64 myTrip = m_store.insertTrip(openTrip(), mine);
        Database::close("second-user");

        QCOMPARE(rowsOfTrip("ABASTECIMENTO", other), 0);
        QCOMPARE(rowsOfTrip("ABASTECIMENTO", theirTrip), 1);
        QCOMPARE(scalar("SELECT VALORTOTAL FROM ABASTECIMENTO WHERE IDVIAGEM = :id", {{"id", theirTrip}})
                     .toDouble(),
                 500.0);
        QCOMPARE(rowsOfTrip("ABASTECIMENTO", myTrip), 1);
        QCOMPARE(rowsOfTrip("DESPESA", myTrip), 1);
        // Each insertTrip removes the reservation of the draft it consumed, so all three are gone.
        QCOMPARE(countRows("RESERVAVIAGEM"), 0);
    }

    void discardingADraftRemovesItsEntries()
    {
        const qint64 draft = m_store.reserveDraft();
        QVERIFY(!m_store.draftHasEntries(draft));
        m_store.insertFueling(fuelingOf(draft, 300, false));
        m_store.insertExpense(draft, expenseOf(20));
        // A fueling under saved trip 7 shares the table with the draft's entries and must survive
        // the discard.
        m_store.insertFueling(fuelingOf(7, 1, false));
        QVERIFY(m_store.draftHasEntries(draft));
        m_store.discardDraft(draft);
        QVERIFY(!m_store.draftHasEntries(draft));
        // Only trip 7's fueling is left; both of the draft's entries and its reservation are
        // deleted.
        QCOMPARE(countRows("ABASTECIMENTO"), 1);
        QCOMPARE(countRows("RESERVAVIAGEM"), 0);
    }

    // A removed reservation's draft may still be open in a running program.
    void draftKeysAreNeverHandedOutTwice()
    {
        // The next key keeps counting past a discarded draft even though RESERVAVIAGEM is empty
        // again: first = -n gives second = -(n+1).
        const qint64 first = m_store.reserveDraft();
        m_store.discardDraft(first);
        QCOMPARE(countRows("RESERVAVIAGEM"), 0);
        const qint64 second = m_store.reserveDraft();
        QCOMPARE(second, first - 1);
        // Written by a copy that still counts the old way: stepped over, never collided with.
        insertRow("RESERVAVIAGEM", {{"IDRESERVA", 50}});
        // IDRESERVA 50 is already taken, so the counter moves past it and hands out reservation
        // 51, which is draft key -51.
        QCOMPARE(m_store.reserveDraft(), -51);
    }

    void draftsReservedAtOnceNeverShareAKey()
    {
        // 16 connections each reserve 20 drafts at the same time, 320 in all.
        constexpr int users = 16;
        constexpr int reservationsEach = 20;
        std::vector<std::unique_ptr<SecondUser>> others;
        for (int u = 0; u < users; ++u)
            others.push_back(std::make_unique<SecondUser>(m_db->settings(), [](const TConexao &own) {
                const TripStore store(own);
                for (int i = 0; i < reservationsEach; ++i)
                    store.reserveDraft();
            }));
        // An empty failure() means that connection's lambda finished without an error.
        for (auto &other : others)
            QCOMPARE(other->failure(), QString());
        // 320 rows whose highest key is also 320: each of the 320 reservations took its own key,
        // with none lost to a collision.
        QCOMPARE(countRows("RESERVAVIAGEM"), users * reservationsEach);
        QCOMPARE(scalar("SELECT MAX(IDRESERVA) FROM RESERVAVIAGEM").toInt(), users * reservationsEach);
    }

    void draftKeysOfAnUpgradedDatabaseStartPastItsDrafts()
    {
        // Removing the counter table and setting the schema version back to 2 makes the database
        // look like one written before the counter existed.
        TConexao().execute("DROP TABLE CONTADORRESERVA");
        TConexao().execute("UPDATE SCHEMA_VERSION SET VERSAO = 2");
        insertRow("RESERVAVIAGEM", {{"IDRESERVA", 4}, {"DATARESERVA", QDateTime::currentDateTime()}});
        // Draft keys in use are -9 and -6 among the entries and 4 in RESERVAVIAGEM; the positive
        // 12 is a saved trip and does not count.
        m_store.insertFueling(fuelingOf(-9, 10, false)); // its reservation already gone
        m_store.insertExpense(-6, expenseOf(5));
        m_store.insertFueling(fuelingOf(12, 10, false)); // a saved trip
        const ConnectionSettings settings = m_db->settings();
        // Reopening the database is what brings it up from version 2.
        Database::close();
        Database::open(settings);
        // The highest draft number in use is 9 (from the fueling at -9), above both 6 and the
        // reservation's 4, so the next draft is -10.
        QCOMPARE(m_store.reserveDraft(), -10);
    }

    // Only a reservation that is at least a day old (25 hours) or has no date, and has no fueling
    // and no expense, is removed. At 23 hours it is still too recent.
    void abandonedDraftsAreRemoved_data()
    {
        QTest::addColumn<int>("hoursAgo"); // -1 for a reservation without a date
        QTest::addColumn<bool>("fueling");
        QTest::addColumn<bool>("expense");
        QTest::addColumn<bool>("removed");
        QTest::newRow("old and empty") << 25 << false << false << true;
        QTest::newRow("old with a fueling") << 25 << true << false << false;
        QTest::newRow("old with an expense") << 25 << false << true << false;
        QTest::newRow("recent and empty") << 23 << false << false << false;
        QTest::newRow("undated and empty") << -1 << false << false << true;
    }

    void abandonedDraftsAreRemoved()
    {
        QFETCH(int, hoursAgo);
        QFETCH(bool, fueling);
        QFETCH(bool, expense);
        QFETCH(bool, removed);
        // A null QDateTime variant stands for a reservation stored without DATARESERVA.
        const QVariant reservedAt = hoursAgo < 0 ? QVariant(QMetaType::fromType<QDateTime>())
                                                 : QDateTime::currentDateTime().addSecs(-hoursAgo * 3600);
        // Reservation 3 owns draft key -3, so the entries below under -3 belong to it.
        insertRow("RESERVAVIAGEM", {{"IDRESERVA", 3}, {"DATARESERVA", reservedAt}});
        if (fueling)
            m_store.insertFueling(fuelingOf(-3, 10, false));
        if (expense)
            m_store.insertExpense(-3, expenseOf(10));
        // A saved trip numbered like the reservation holds entries of its own.
        m_store.insertFueling(fuelingOf(3, 10, false));
        m_store.insertExpense(3, expenseOf(10));

        m_store.removeAbandonedDrafts();

        QCOMPARE(countRows("RESERVAVIAGEM"), removed ? 0 : 1);
        // Entries are never deleted here: a draft that has entries keeps its reservation, and trip
        // 3's own rows stay in every case.
        QCOMPARE(countRows("ABASTECIMENTO"), fueling ? 2 : 1);
        QCOMPARE(countRows("DESPESA"), expense ? 2 : 1);
    }

    void updateFollowsTheAdvanceRules()
    {
        TripRecord trip = openTrip();
        trip.dataAdiantamento = QDate(2026, 3, 1);
        trip.valorAdiantamento = 900;
        trip.dataAcerto = QDate(2026, 3, 20);
        const qint64 id = m_store.insertTrip(trip, m_store.reserveDraft());

        // An emptied settlement date leaves the stored one; a closed trip without advance value records 0.
        trip.dataAcerto = QDate();
        trip.valorAdiantamento.reset();
        trip.situacao = QStringLiteral("FECHADO");
        m_store.updateTrip(id, trip);
        QCOMPARE(advanceValue("DATAACERTO", id).toDate(), QDate(2026, 3, 20));
        QCOMPARE(advanceValue("VALORADIANTAMENTO", id).toDouble(), 0.0);
        // The advance date, left unchanged in the record, is written back as before.
        QCOMPARE(advanceValue("DATAADIANTAMENTO", id).toDate(), QDate(2026, 3, 1));
    }

    void advanceTypedLaterIsNotDropped()
    {
        TripRecord trip = openTrip();
        trip.valorAdiantamento = 650; // no date: the first save writes no advance row
        const qint64 id = m_store.insertTrip(trip, m_store.reserveDraft());
        QCOMPARE(rowsOfTrip("ADIANTAMENTO", id), 0);

        // A fueling paid from the advance is added while the trip still has no advance row.
        m_store.insertFueling(fuelingOf(id, 120.40, true));
        trip.dataAdiantamento = QDate(2026, 3, 1);
        m_store.updateTrip(id, trip);
        QCOMPARE(rowsOfTrip("ADIANTAMENTO", id), 1);
        QCOMPARE(advanceValue("VALORADIANTAMENTO", id).toDouble(), 650.0);
        // The row created by the update gets its spent value from the fueling already paid,
        // 120.40.
        QCOMPARE(advanceValue("VALORGASTO", id).toDouble(), 120.40);
    }

    // The stored "Valor Gasto" is what the trip's rows flagged 'S' add up to, after every change.
    // Two users add entries paid from the advance to the same trip at once: the one who writes the
    // spent value last counts the other's entry too.
    void spentCountsEntriesAddedToTheSameTripAtOnce()
    {
        TripRecord trip = openTrip();
        trip.dataAdiantamento = QDate(2026, 3, 1);
        trip.valorAdiantamento = 800;
        const qint64 id = m_store.insertTrip(trip, m_store.reserveDraft());
        // An open transaction on the default connection; the fueling below is written inside it,
        // so its lock is held until commit.
        std::optional<Transaction> open(std::in_place, TConexao());
        m_store.insertFueling(fuelingOf(id, 300, true));
        Expense paid = expenseOf(200);
        paid.pagoAdiantamento = true;
        SecondUser second(m_db->settings(),
                          [&](const TConexao &own) { TripStore(own).insertExpense(id, paid); });
        // The second user's expense insert has to be blocked on that lock before the first
        // transaction commits, which makes the race certain.
        QVERIFY(second.waitsForALock());
        open->commit();
        open.reset();
        QCOMPARE(second.failure(), QString());
        // The last writer sums both paid entries, 300 + 200 = 500, and does not overwrite the
        // total with its own 200.
        QCOMPARE(advanceValue("VALORGASTO", id).toDouble(), 500.0);
    }

    // Saving a trip waits for no other save but for the moment a key is taken.
    void tripSavedWhileAnotherSaveIsOpenDoesNotWaitForIt()
    {
        if (currentBackend() == Backend::Sqlite)
            QSKIP("SQLite lets one writer at a time");
        const qint64 draft = m_store.reserveDraft();
        std::optional<Transaction> open(std::in_place, TConexao());
        // The first save runs inside the open transaction and takes id 1.
        QCOMPARE(m_store.insertTrip(openTrip(), draft), 1);
        qint64 theirs = 0;
        SecondUser second(m_db->settings(), [&](const TConexao &own) {
            const TripStore store(own);
            theirs = store.insertTrip(openTrip(), store.reserveDraft());
        });
        // The result is captured while the first transaction is still open; committing first would
        // let a second save that waited for it pass as well.
        const bool finished = second.finishedWithin(std::chrono::seconds(10));
        open->commit();
        open.reset();
        QVERIFY2(finished, "the second save waited for the first one's transaction");
        QCOMPARE(second.failure(), QString());
        // The second save gets id 2 even though id 1 was not yet committed when it ran.
        QCOMPARE(theirs, 2);
        QCOMPARE(countRows("VIAGEM"), 2);
        QCOMPARE(countRows("MOVIMENTAPORTARIA"), 2);
    }

    void spentFromAdvanceFollowsEveryChange()
    {
        TripRecord trip = openTrip();
        trip.dataAdiantamento = QDate(2026, 3, 1);
        trip.valorAdiantamento = 2000;
        const qint64 draft = m_store.reserveDraft();
        m_store.insertFueling(fuelingOf(draft, 1500.50, true));
        // spentFromAdvance returns whole cents: 1500.50 becomes 150050. It works on a draft key
        // before the trip exists.
        QCOMPARE(m_store.spentFromAdvance(draft), 150050);
        const qint64 id = m_store.insertTrip(trip, draft);
        QCOMPARE(advanceValue("VALORGASTO", id).toDouble(), 1500.50);

        const qint64 unpaid = m_store.insertExpense(id, expenseOf(99.99));
        Expense paid = expenseOf(85.40);
        paid.pagoAdiantamento = true;
        const qint64 paidId = m_store.insertExpense(id, paid);
        // Only the paid expense counts: 1500.50 + 85.40 = 1585.90, with the unpaid 99.99 left out.
        QCOMPARE(advanceValue("VALORGASTO", id).toDouble(), 1585.90);
        QCOMPARE(m_store.spentFromAdvance(id), 158590);

        const qint64 fueling = scalar("SELECT MAX(IDABS) FROM ABASTECIMENTO").toLongLong();
        // The fueling turned to unpaid drops out, leaving 85.40.
        m_store.updateFueling(fueling, fuelingOf(id, 1500.50, false));
        QCOMPARE(advanceValue("VALORGASTO", id).toDouble(), 85.40);
        m_store.deleteExpense(paidId);
        m_store.deleteExpense(unpaid);
        QCOMPARE(advanceValue("VALORGASTO", id).toDouble(), 0.0);
        // Marking the fueling as paid again (0.05) and then deleting it leaves the spent value at
        // 0.
        m_store.updateFueling(fueling, fuelingOf(id, 0.05, true));
        m_store.deleteFueling(fueling);
        QCOMPARE(advanceValue("VALORGASTO", id).toDouble(), 0.0);
        QCOMPARE(m_store.spentFromAdvance(id), 0);

        // A trip without a paid advance keeps its advance row as it was written.
        const qint64 noAdvance = m_store.insertTrip(openTrip(), m_store.reserveDraft());
        m_store.insertFueling(fuelingOf(noAdvance, 300, true));
        QVERIFY(advanceValue("VALORGASTO", noAdvance).isNull());
    }

    void deleteRemovesTheTripFromAllFiveTables()
    {
        TripRecord trip = openTrip();
        const qint64 id = m_store.insertTrip(trip, m_store.reserveDraft());
        m_store.insertFueling(fuelingOf(id, 300, true));
        m_store.insertExpense(id, expenseOf(20));
        // A second trip whose expense must not be touched by the deletion.
        const qint64 kept = m_store.insertTrip(trip, m_store.reserveDraft());
        m_store.insertExpense(kept, expenseOf(30));

        m_store.deleteTrip(id);
        for (const char *table : {"VIAGEM", "ABASTECIMENTO", "MOVIMENTAPORTARIA", "ADIANTAMENTO", "DESPESA"})
            QCOMPARE(rowsOfTrip(table, id), 0);
        QCOMPARE(rowsOfTrip("DESPESA", kept), 1);
        QCOMPARE(rowsOfTrip("VIAGEM", kept), 1);
    }

    void panelsListTheirRowsWithNamesAndGaps()
    {
        // Supplier 5 and fuel 99 give the panel names to join; driver 10 comes from init.
        insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}});
        insertRow("COMBUSTIVEL", {{"CODCOMBUSTIVAL", 99}, {"COMBUSTIVAL", "DIESEL TESTE"}});
        Fueling withSupplier = fuelingOf(3, 270.30, true);
        withSupplier.combustivel = 99;
        withSupplier.codFunc = 10;
        m_store.insertFueling(withSupplier);
        Fueling withoutSupplier = fuelingOf(3, 100, false);
        // Supplier 0 matches no FORNECEDOR row, so its name columns come out empty.
        withoutSupplier.codFornec = 0;
        m_store.insertFueling(withoutSupplier);

        Query fuelings = m_store.fuelingsOf(3);
        // FORNECEDOR joins the code and the trade name; FORNECEDOR2 holds the name alone.
        QCOMPARE(fuelings.text("FORNECEDOR"), QStringLiteral("5 - POSTO SUL"));
        QCOMPARE(fuelings.text("FORNECEDOR2"), QStringLiteral("POSTO SUL"));
        QCOMPARE(fuelings.text("COMBUSTIVAL"), QStringLiteral("DIESEL TESTE"));
        QCOMPARE(fuelings.text("FUNCIONARIO"), QStringLiteral("JOAO DA SILVA"));
        QCOMPARE(fuelings.value("VALORTOTAL").toDouble(), 270.30);
        QVERIFY(fuelings.next());
        QVERIFY(fuelings.text("FORNECEDOR").isEmpty());

        Expense noSupplier = expenseOf(12.34);
        m_store.insertExpense(3, noSupplier);
        Query expenses = m_store.expensesOf(3);
        QCOMPARE(expenses.value("QTDE").toDouble(), 2.5);
        QVERIFY(expenses.text("FANTASIA").isEmpty());
        // An expense that was not flagged as paid from the advance is shown as 'N'.
        QCOMPARE(expenses.text("PAGOADIANTAMENTO"), QStringLiteral("N"));
    }

    void fuelingSearchLeavesOutUnsavedDrafts()
    {
        const qint64 draft = m_store.reserveDraft();
        m_store.insertFueling(fuelingOf(draft, 300, false));
        // A fueling with no trip at all, as opposed to one under a draft key.
        Fueling individual = fuelingOf(0, 120, false);
        individual.idViagem.reset();
        m_store.insertFueling(individual);
        const qint64 trip = m_store.insertTrip(openTrip(), m_store.reserveDraft());
        m_store.insertFueling(fuelingOf(trip, 80, false));

        // The search is made with an empty first filter for March 2026; it lists the fueling
        // without a trip and the saved trip's fueling, 2 rows, and leaves out the draft's 300.
        Query listed = TripSearchStore().fuelings({}, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QStringList values;
        for (; !listed.eof(); listed.next())
            values << listed.text("VALORTOTAL");
        QCOMPARE(values.size(), 2);
        QVERIFY(!values.contains("300"));
    }
};
VANTREL_TEST(TripStoreTest, Database)

#include "TripStoreTest.moc"
