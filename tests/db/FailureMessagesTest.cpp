/*
 * Forces each database failure for real and checks that DbError reports it in the same Portuguese
 * sentence on each back end. failings() is a fixed table of cases. Each case runs statements
 * through TConexao until one is refused, and holds the sentence that must come back. The data
 * function turns each case into a row that carries only its index. The test looks the case up
 * again, skips it where it cannot happen, builds a TestDatabase for it, and compares the caught
 * error's cause, text and after() output. Several cases open the connection named by `other`, so
 * cleanup closes it after every row.
 */
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/TConexao.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTest>

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// Connection name shared by secondConnection, the read-only case and cleanup, which closes it
// after every row whether or not the case opened it.
const QString other = QStringLiteral("other-copy");

// Opens a second copy of the program's connection on the same database.
TConexao secondConnection(const TestDatabase &db)
{
    // Registers a second connection under `other` with the same settings, so the returned TConexao
    // talks to the database through its own session or file handle.
    Database::open(db.settings(), other);
    return TConexao(other);
}

bool onPostgres()
{
    return currentBackend() == Backend::Postgres;
}

// One way to make the database refuse a statement for real; returns the statement that must fail.
enum class Only { Both, Sqlite, Postgres };

// One row of the table: name becomes the QTest row tag, run must end by throwing DbError, cause is
// the exact sentence expected, and only limits the case to one back end.
struct Failing {
    const char *name;
    std::function<void(const TestDatabase &)> run;
    QString cause;
    Only only = Only::Both;
};

// Built once as a function-local static; the data function and the test both index into it, so its
// order ties each row to its case.
const QList<Failing> &failings()
{
    static const QList<Failing> cases{
        {"text too long, insert",
         [](const TestDatabase &) {
             // Twenty-one characters, one more than the 20 the expected sentence names.
             TConexao().execute("INSERT INTO VIAGEM (IDVIAGEM, SITUACAO) VALUES (:id, :situacao)",
                                {{"id", 1}, {"situacao", QString(21, QLatin1Char('A'))}});
         },
         "O campo SITUACAO aceita no máximo 20 caracteres."},
        {"text too long, update",
         [](const TestDatabase &) {
             TConexao().execute("INSERT INTO VIAGEM (IDVIAGEM, SITUACAO) VALUES (1, 'ABERTO')");
             // ROTA is bound too, so the sentence must name SITUACAO, the one column over its
             // limit.
             TConexao().execute("UPDATE VIAGEM SET ROTA = :rota, SITUACAO = :situacao WHERE IDVIAGEM = :id",
                                {{"id", 1}, {"rota", "CURITIBA"}, {"situacao", QString(21, QChar(0xC7))}});
         },
         "O campo SITUACAO aceita no máximo 20 caracteres."},
        {"number out of range",
         [](const TestDatabase &) {
             // SQLite does not enforce a column's precision: only its whole-number arithmetic overflows.
             TConexao().open(onPostgres()
                                 ? "SELECT CAST(:n AS INTEGER)"
                                 : "SELECT sum(N) FROM (SELECT :n AS N UNION ALL SELECT 9223372036854775807)",
                             {{"n", Q_INT64_C(9223372036854775807)}});
         },
         "Um número está fora do limite que o campo permite."},
        {"duplicate key",
         [](const TestDatabase &) {
             // The first insert takes IDBANCO 1, so the bound insert repeats an existing key.
             TConexao().execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'CAIXA')");
             TConexao().execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, :banco)",
                                {{"id", 1}, {"banco", "OUTRO"}});
         },
         "Já existe um registro com o mesmo valor no campo IDBANCO."},
        {"required column",
         [](const TestDatabase &) {
             // A null QVariant of type LongLong binds SQL NULL to IDVIAGEM.
             TConexao().execute("INSERT INTO VIAGEM (IDVIAGEM, ROTA) VALUES (:id, :rota)",
                                {{"id", QVariant(QMetaType(QMetaType::LongLong))}, {"rota", "X"}});
         },
         "O campo IDVIAGEM é obrigatório."},
        // The schema declares no foreign key (references hold 0 for "none"): two tables of the test's own.
        {"missing referenced row",
         [](const TestDatabase &) {
             const TConexao conexao;
             // SQLite checks REFERENCES only when foreign_keys is on for the connection;
             // PostgreSQL always checks them.
             if (!onPostgres())
                 conexao.execute("PRAGMA foreign_keys = ON");
             conexao.execute("CREATE TABLE PAI (ID INTEGER PRIMARY KEY)");
             conexao.execute("CREATE TABLE FILHO (ID INTEGER PRIMARY KEY, PAI INTEGER REFERENCES PAI (ID))");
             // PAI is still empty, so PAI 7 has no row to refer to.
             conexao.execute("INSERT INTO FILHO (ID, PAI) VALUES (:id, :pai)", {{"id", 1}, {"pai", 7}});
         },
         "O registro referenciado não existe, ou outro registro ainda depende deste."},
        {"locked by another user",
         [](const TestDatabase &db) {
             const TConexao outro = secondConnection(db);
             // On SQLite, BEGIN IMMEDIATE takes the write lock at once. On PostgreSQL, BEGIN takes
             // no lock, so the LOCK TABLE that follows holds BANCO instead.
             outro.execute(onPostgres() ? "BEGIN" : "BEGIN IMMEDIATE");
             if (onPostgres())
                 outro.execute("LOCK TABLE BANCO IN ACCESS EXCLUSIVE MODE");
             // Rolls the other session back even when the insert below throws, so the lock never
             // outlives the case.
             const auto release = qScopeGuard([&] { outro.execute("ROLLBACK"); });
             // Both settings are in milliseconds: the insert gives up after about 100 ms instead
             // of waiting on the lock.
             TConexao().execute(onPostgres() ? "SET lock_timeout = 100" : "PRAGMA busy_timeout = 100");
             TConexao().execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, :banco)",
                                {{"id", 1}, {"banco", "CAIXA"}});
         },
         "O banco de dados está ocupado por outro usuário. Aguarde um instante e tente novamente."},
        {"read-only database",
         [](const TestDatabase &db) {
             if (onPostgres()) {
                 // Every later transaction of this session starts read-only, so the next insert is
                 // refused.
                 TConexao().execute("SET default_transaction_read_only = on");
                 TConexao().execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, :banco)",
                                    {{"id", 1}, {"banco", "CAIXA"}});
                 return;
             }
             {
                 // The handle is scoped so that it is gone before TConexao(other) looks the
                 // connection up by name. A failing QVERIFY here only returns from the lambda; the
                 // test catches that afterwards.
                 QSqlDatabase readOnly = QSqlDatabase::addDatabase("QSQLITE", other);
                 readOnly.setDatabaseName(db.settings().sqlitePath);
                 // Opens the SQLite file itself read-only, so the write is refused by the file
                 // rather than by a setting.
                 readOnly.setConnectOptions("QSQLITE_OPEN_READONLY");
                 QVERIFY(readOnly.open());
             }
             TConexao(other).execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, :banco)",
                                     {{"id", 1}, {"banco", "CAIXA"}});
         },
         "O banco de dados está aberto somente para leitura: nada foi gravado."},
        {"disk full",
         [](const TestDatabase &) {
             const TConexao conexao;
             // Reads the current number of pages, then caps the file at that number, so the first
             // insert that needs a new page fails.
             const qint64 pages = conexao.open("PRAGMA page_count").value("page_count").toLongLong();
             conexao.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
             // 200 rows of 90 characters each are meant to outgrow the free room in pages the file
             // already has.
             for (int id = 1; id <= 200; ++id)
                 conexao.execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, :banco)",
                                 {{"id", id}, {"banco", QString(90, QLatin1Char('B'))}});
         },
         "Não há espaço para gravar no banco de dados. Libere espaço em disco e tente novamente.",
         Only::Sqlite}, // a full disk cannot be made for one PostgreSQL session
        {"connection lost",
         [](const TestDatabase &db) {
             // Process id of the default connection's server session.
             const qint64 pid = scalar("SELECT pg_backend_pid()").toLongLong();
             // Another session ends that process. The second argument makes PostgreSQL wait up to
             // 10000 ms for the end before answering true.
             QVERIFY(scalar("SELECT pg_terminate_backend(:pid, 10000)", {{"pid", pid}}, secondConnection(db))
                         .toBool());
             // The default connection's session is gone, so this insert fails as a lost
             // connection.
             TConexao().execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, :banco)",
                                {{"id", 1}, {"banco", "CAIXA"}});
         },
         "Conexão com o banco de dados perdida. Tente novamente.", Only::Postgres}, // a file has no session
        {"refused by a trigger",
         [](const TestDatabase &) {
             const TConexao conexao;
             // A trigger raises its own text before each insert; the expected sentence carries
             // that text after the fixed prefix.
             if (onPostgres()) {
                 conexao.execute("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION 'banco bloqueado'; END $$ LANGUAGE plpgsql");
                 conexao.execute("CREATE TRIGGER recusa BEFORE INSERT ON BANCO FOR EACH ROW "
                                 "EXECUTE FUNCTION recusa()");
             } else {
                 conexao.execute("CREATE TRIGGER recusa BEFORE INSERT ON BANCO "
                                 "BEGIN SELECT RAISE(ABORT, 'banco bloqueado'); END");
             }
             conexao.execute("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'CAIXA')");
         },
         "O banco de dados recusou a operação: banco bloqueado"},
    };
    return cases;
}

} // namespace

// Each failure forced for real, on each back end, read in the same Portuguese words.
class FailureMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Database::close(other); }

    // Each row holds just an int index; the test fetches the Failing from failings() itself.
    void failureIsToldInPortuguese_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < failings().size(); ++i)
            QTest::newRow(failings().at(i).name) << i;
    }

    void failureIsToldInPortuguese()
    {
        QFETCH(int, index);
        const Failing &failing = failings().at(index);
        // A case marked for the other back end is skipped. For example, Only::Sqlite on PostgreSQL
        // gives onPostgres() true, which compares against Only::Sqlite and skips; Only::Both never
        // matches.
        if (failing.only == (onPostgres() ? Only::Sqlite : Only::Postgres))
            QSKIP("not possible on this back end");
        // Each row builds its own TestDatabase, after the skip check, because cases create tables,
        // triggers and locks.
        TestDatabase db;
        try {
            failing.run(db);
        } catch (const DbError &e) {
            // cause() and text() must both be exactly the expected sentence.
            QCOMPARE(e.cause(), failing.cause);
            QCOMPARE(e.text(), failing.cause);
            // after() is expected to put the given context line first, then a newline, then the
            // cause.
            QCOMPARE(e.after("ERRO AO CADASTRA VIAGEM TABELA SYSTEM.VIAGEM"),
                     "ERRO AO CADASTRA VIAGEM TABELA SYSTEM.VIAGEM\n" + failing.cause);
            return;
        }
        // A QVERIFY that fails inside run returns without throwing. Checking for an existing
        // failure keeps one fault from being reported twice.
        if (!QTest::currentTestFailed())
            QFAIL("the statement did not fail");
    }
};

VANTREL_TEST(FailureMessagesTest, Database)

#include "FailureMessagesTest.moc"
