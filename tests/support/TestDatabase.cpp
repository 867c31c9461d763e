/*
 * Gives each test a fresh database of the back end chosen by the runner. For PostgreSQL, a
 * database named after the test executable is dropped and recreated once per process, and each
 * test then empties its public schema. For SQLite, a template file with the schema is built once,
 * and each test copies it into its own temporary folder. The constructor opens the program's
 * connection on the result, and the destructor closes it.
 */
#include "TestDatabase.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace testsupport {

namespace {

Backend current = Backend::Sqlite;

QString postgresUri()
{
    return qEnvironmentVariable("VANTREL_TEST_POSTGRES");
}

void runAdmin(const ConnectionSettings &server, const QStringList &statements)
{
    const QString name = QStringLiteral("test-admin");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.databaseName);
        db.setUserName(server.user);
        db.setPassword(server.password);
        if (!db.open())
            throw DbError(db.lastError().text());
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET client_min_messages = warning"));
        for (const QString &statement : statements)
            if (!q.exec(statement))
                throw DbError(q.lastError().text());
    }
    QSqlDatabase::removeDatabase(name);
}

// Each test executable gets its own database, so that CTest may run executables side by side;
// each test gets an empty public schema in it.
ConnectionSettings freshPostgresDatabase()
{
    const ConnectionSettings server = ConnectionSettings::fromText(postgresUri());
    ConnectionSettings own = server;
    // For example, an application named "screen-tests" gives "vt_screen_tests". Dashes become
    // underscores so that the name can be used unquoted in SQL.
    own.databaseName = QStringLiteral("vt_") + QCoreApplication::applicationName().toLower().replace(
                                                   QLatin1Char('-'), QLatin1Char('_'));
    static bool created = false;
    if (!created) {
        // WITH (FORCE) ends any sessions still connected to the old database, so the drop does not
        // fail on them.
        runAdmin(server, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(own.databaseName),
                          QStringLiteral("CREATE DATABASE %1").arg(own.databaseName)});
        created = true;
    }
    runAdmin(own, {QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE"),
                   QStringLiteral("CREATE SCHEMA public")});
    return own;
}

// Building the schema is the slow part of a fresh SQLite database, so it is built once per test
// executable and each test starts from a copy of that file.
QString sqliteTemplate()
{
    // Both statics live until the process ends, so the template survives across tests. The lambda
    // runs once, building the schema by opening the file through Database::open.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("template.db"));
        Database::open(ConnectionSettings::fromText(file));
        Database::close();
        return file;
    }();
    return path;
}

} // namespace

QList<Backend> availableBackends()
{
    QList<Backend> backends{Backend::Sqlite};
    if (!postgresUri().isEmpty())
        backends << Backend::Postgres;
    return backends;
}

Backend currentBackend()
{
    return current;
}

void setCurrentBackend(Backend backend)
{
    current = backend;
}

QString backendName(Backend backend)
{
    return backend == Backend::Postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

TestDatabase::TestDatabase()
{
    if (current == Backend::Postgres) {
        m_settings = freshPostgresDatabase();
    } else {
        m_folder = std::make_unique<QTemporaryDir>();
        const QString file = m_folder->filePath(QStringLiteral("test.db"));
        // QFile::copy will not overwrite an existing file. Each test's new temporary folder makes
        // sure test.db is not already there.
        if (!QFile::copy(sqliteTemplate(), file))
            throw DbError(QStringLiteral("Could not copy the test database template to %1").arg(file));
        m_settings = ConnectionSettings::fromText(file);
    }
    Database::open(m_settings);
}

TestDatabase::~TestDatabase()
{
    Database::close();
}

} // namespace testsupport
