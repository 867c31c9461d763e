/*
 * Checks what each back end is told so that its query planner works well. On PostgreSQL, JIT must
 * be off both on the default connection and on a companion connection opened from another thread.
 * On SQLite, sqlite_stat1 must hold statistics for VIAGEM after a full schema upgrade, and after
 * closing once the table has been searched. Closing must still finish quickly when another
 * connection holds the write lock, and in that case no statistics are written. statisticsRows
 * reads the statistics through its own short-lived QSQLITE connection, so it sees only what has
 * reached the file.
 */
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/TConexao.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <thread>

using namespace testsupport;

namespace {

// CODFILIAL is id % 10, so 200 trips give 20 for each branch; branch 3 comes from ids 3, 13, …,
// 193.
void fillTrips(const TConexao &conexao, int count)
{
    for (int id = 1; id <= count; ++id)
        insertRow("VIAGEM", {{"IDVIAGEM", id}, {"CODFILIAL", id % 10}}, conexao);
}

// Rows of sqlite_stat1 describing the table, read through a connection of its own.
qint64 statisticsRows(const QString &file, const QString &table)
{
    const QString name = QStringLiteral("statistics-reader");
    // Stays -1 when the file will not open or the query fails, for example while no sqlite_stat1
    // table exists yet; 0 means the table exists but holds no row for that table.
    qint64 rows = -1;
    {
        // The database and query handles live in this block, so they are destroyed before
        // removeDatabase, which Qt wants done only when no handle remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = '%1'").arg(table)) &&
                q.next())
                rows = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace

// What the back ends are told so that their planners choose well and stay cheap.
class PlannerSettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    // Every test gets a TestDatabase of its own, released in cleanup.
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void postgresSessionsRunWithoutJit()
    {
        if (currentBackend() != Backend::Postgres)
            QSKIP("only PostgreSQL compiles plans");
        QCOMPARE(scalar("SELECT current_setting('jit') AS JIT").toString(), QStringLiteral("off"));
        QString companion;
        // The companion connection is opened, used and closed inside one thread, because a Qt SQL
        // connection is used in the thread that made it.
        std::thread([&] {
            Database::openCompanion(Database::defaultConnectionName(), QStringLiteral("companion"));
            companion =
                scalar("SELECT current_setting('jit') AS JIT", {}, TConexao(QStringLiteral("companion")))
                    .toString();
            Database::close(QStringLiteral("companion"));
        }).join();
        QCOMPARE(companion, QStringLiteral("off"));
    }

    void upgradedDatabaseHasStatistics()
    {
        if (currentBackend() != Backend::Sqlite)
            QSKIP("SQLite keeps its statistics itself only when told");
        const TConexao conexao;
        // Drops every table so that Schema::upgrade rebuilds the schema; the first call is passed
        // 3, the second uses its default.
        for (const QString &table : conexao.GetCon().tables())
            conexao.execute(QStringLiteral("DROP TABLE %1").arg(table));
        Schema::upgrade(conexao, 3);
        fillTrips(conexao, 50);
        // After the call passed 3 and 50 stored trips, VIAGEM has no statistics yet; the plain
        // upgrade call must add them.
        QCOMPARE(statisticsRows(m_db->settings().sqlitePath, "VIAGEM"), 0);

        Schema::upgrade(conexao);
        QVERIFY(statisticsRows(m_db->settings().sqlitePath, "VIAGEM") > 0);
    }

    void closingKeepsStatisticsOfSearchedTables()
    {
        if (currentBackend() != Backend::Sqlite)
            QSKIP("SQLite keeps its statistics itself only when told");
        // A new database was analysed empty: nothing is known of the trips stored since.
        fillTrips(TConexao(), 200);
        QCOMPARE(statisticsRows(m_db->settings().sqlitePath, "VIAGEM"), 0);
        // Searches VIAGEM by branch, so the table counts as searched when the connection closes.
        QCOMPARE(scalar("SELECT COUNT(*) AS N FROM VIAGEM WHERE CODFILIAL = 3").toInt(), 20);
        Database::close();
        QVERIFY(statisticsRows(m_db->settings().sqlitePath, "VIAGEM") > 0);
    }

    // Another copy holding the write lock keeps the statistics from being written, not the file from closing.
    void closingWhileAnotherCopyWritesStillCloses()
    {
        if (currentBackend() != Backend::Sqlite)
            QSKIP("SQLite keeps its statistics itself only when told");
        fillTrips(TConexao(), 200);
        QCOMPARE(scalar("SELECT COUNT(*) AS N FROM VIAGEM WHERE CODFILIAL = 3").toInt(), 20);
        const QString other = QStringLiteral("other-copy");
        Database::open(m_db->settings(), other);
        const TConexao writer(other);
        // BEGIN IMMEDIATE and the uncommitted DELETE keep the write lock with the other copy while
        // the default connection closes.
        writer.execute(QStringLiteral("BEGIN IMMEDIATE"));
        writer.execute(QStringLiteral("DELETE FROM VIAGEM WHERE IDVIAGEM = 1"));

        QElapsedTimer clock;
        clock.start();
        Database::close();
        // Closing must give up on the statistics within 5 seconds; the message shows the
        // milliseconds taken.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!QSqlDatabase::contains(Database::defaultConnectionName()));

        writer.execute(QStringLiteral("COMMIT"));
        // Even after the other copy commits, the statistics are still missing: the close did not
        // write them.
        QCOMPARE(statisticsRows(m_db->settings().sqlitePath, "VIAGEM"), 0);
        Database::close(other);
    }
};
VANTREL_TEST(PlannerSettingsTest, Database)

#include "PlannerSettingsTest.moc"
