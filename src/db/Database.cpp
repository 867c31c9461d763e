/*
 * Opens, reopens and closes named Qt SQL connections. open connects, runs the dialect's session
 * statements and then Schema::upgrade, and on any failure closes the name again so nothing stays
 * registered. reopen and openCompanion run only the session statements, on the same connection or
 * on a clone. close first closes the connection keyConnectionName gives for the name, then runs
 * the dialect's closing statements and removes the name.
 */
#include "Database.h"

#include "DbError.h"
#include "Dialect.h"
#include "Keys.h"
#include "Schema.h"
#include "TConexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The same session on every opening, so that a reopened connection behaves as the first one did.
void setUpSession(const QSqlDatabase &db)
{
    for (const Dialect::SessionStatement &statement : Dialect::of(db).sessionSetUp()) {
        QSqlQuery q(db);
        bool done = q.prepare(statement.sql);
        // A statement that failed to prepare is neither bound nor run. A failed optional statement
        // is ignored, and any other failure throws.
        for (auto it = statement.values.cbegin(); done && it != statement.values.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        done = done && q.exec();
        if (!done && !statement.optional)
            throw DbError(q.lastError().text(), Dialect::of(db).failure(q.lastError()));
    }
}

// Where an open connection points, for messages: never the password.
QString describe(const QSqlDatabase &db)
{
    // QSqlDatabase keeps one database name, which is the SQLite file for one back end and the
    // PostgreSQL database for the other, so both fields are filled from it.
    ConnectionSettings s;
    s.backend = Dialect::of(db).backend();
    s.sqlitePath = db.databaseName();
    s.host = db.hostName();
    s.port = db.port();
    s.databaseName = db.databaseName();
    s.user = db.userName();
    return s.describe();
}

QString readOnlyFile(const QString &path)
{
    return QStringLiteral("O arquivo do banco de dados %1 está protegido contra gravação. Verifique as "
                          "permissões: quem usa o Vantrel precisa poder ler e gravar nesse arquivo.")
        .arg(QDir::toNativeSeparators(path));
}

QString readOnlyFolder(const QString &folder)
{
    return QStringLiteral("A pasta %1, onde fica o banco de dados, está protegida contra gravação. Verifique "
                          "as permissões: o Vantrel precisa criar nela o banco e os seus arquivos auxiliares "
                          "(-wal e -shm).")
        .arg(QDir::toNativeSeparators(folder));
}

// Says before SQLite does what keeps the file from being used, in words that name the file; a new
// file is created readable by its owner only, and SQLite gives its -wal and -shm files the same mode.
void prepareSqliteFile(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("Não foi possível criar a pasta %1 para o banco de dados. Verifique as "
                                     "permissões da pasta acima dela.")
                          .arg(QDir::toNativeSeparators(folder)));
    // Checked even when the file exists, since SQLite also creates the -wal and -shm files beside
    // it.
    if (!QFileInfo(folder).isWritable())
        throw DbError(readOnlyFolder(folder));
    if (file.exists()) {
        if (!file.isWritable())
            throw DbError(readOnlyFile(path));
        return;
    }
    QFile created(path);
    // NewOnly fails rather than truncating a file that appeared after the exists check. SQLite
    // opens the empty file left behind as a new database.
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw DbError(QStringLiteral("Não foi possível criar o arquivo do banco de dados %1: %2")
                          .arg(QDir::toNativeSeparators(path), created.errorString()));
}

// A SQLite file that opened but cannot be used, told with its name and what to do about it.
DbError sqliteFileError(const QString &path, const DbError &error)
{
    switch (error.kind()) {
    case DbError::Kind::Corrupt:
        return error.reworded(
            QStringLiteral("O arquivo %1 está danificado ou não é um banco de dados do Vantrel. "
                           "Restaure uma cópia de segurança desse arquivo ou, para começar um "
                           "banco novo, mova-o para outro lugar.")
                .arg(QDir::toNativeSeparators(path)));
    case DbError::Kind::ReadOnly:
        return error.reworded(readOnlyFile(path));
    case DbError::Kind::FileError:
    case DbError::Kind::NoPermission:
        return error.reworded(
            QStringLiteral("Não foi possível abrir o arquivo do banco de dados %1. Verifique "
                           "se ele e a sua pasta existem e se quem usa o Vantrel pode ler "
                           "e gravar neles.")
                .arg(QDir::toNativeSeparators(path)));
    default:
        return error.reworded(QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                                  .arg(QDir::toNativeSeparators(path), error.cause()));
    }
}

QSqlDatabase connect(const ConnectionSettings &settings, const QString &connectionName)
{
    const QString driver = Dialect::driverName(settings.backend);
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbError(QStringLiteral("O driver de banco de dados %1 não está instalado.").arg(driver));
    // The name is registered before open is tried, so after a failure there is still a connection
    // for the caller's close to remove.
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    if (settings.backend == ConnectionSettings::Backend::Sqlite) {
        prepareSqliteFile(settings.sqlitePath);
        db.setDatabaseName(settings.sqlitePath);
        // Several copies may share one file: wait for the writer lock instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
    } else {
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.databaseName);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        // libpq's connect_timeout is in seconds, so an unreachable server fails after 10.
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=vantrel"));
    }
    if (!db.open())
        throw DbError(QStringLiteral("Não foi possível abrir o banco de dados (%1): %2")
                          .arg(settings.describe(), db.lastError().text()));
    return db;
}

} // namespace

QString Database::defaultConnectionName()
{
    return QStringLiteral("vantrel");
}

void Database::open(const ConnectionSettings &settings, const QString &connectionName)
{
    try {
        // db lives inside the try, so it is destroyed before the catch calls close and
        // removeDatabase finds no handle in use.
        const QSqlDatabase db = connect(settings, connectionName);
        try {
            setUpSession(db);
            Schema::upgrade(TConexao(connectionName));
        } catch (const DbError &e) {
            // Only SQLite errors are reworded with the file path. Everything else propagates as
            // thrown, after the outer catch has closed the connection.
            if (settings.backend != ConnectionSettings::Backend::Sqlite)
                throw;
            throw sqliteFileError(settings.sqlitePath, e);
        }
    } catch (...) {
        close(connectionName);
        throw;
    }
}

void Database::reopen(const QString &connectionName)
{
    // This uses the settings stored under the name at its first opening; false stops database from
    // opening it itself.
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.open())
        throw DbError::lostConnection(db.lastError().text(),
                                      QStringLiteral("Não foi possível reconectar ao banco de dados (%1): %2")
                                          .arg(describe(db), db.lastError().text().trimmed()));
    try {
        setUpSession(db);
    } catch (const DbError &e) {
        // A session that could not be set up is closed and reported as a lost connection, keeping
        // the database's text.
        db.close();
        throw DbError::lostConnection(e.databaseText(), e.text());
    }
}

void Database::openCompanion(const QString &connectionName, const QString &companionName)
{
    // The name-taking clone may be called from any thread.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(connectionName, companionName);
    try {
        if (!db.open())
            throw DbError(db.lastError().text(), Dialect::of(db).failure(db.lastError()));
        setUpSession(db);
    } catch (...) {
        // The handle is dropped first so that removeDatabase finds the companion unused.
        db = QSqlDatabase();
        close(companionName);
        throw;
    }
}

void Database::close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    // The contains check above ends this recursion once a name is not registered.
    close(keyConnectionName(connectionName));
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen()) {
        // Closing statements run in order and stop at the first failure; the connection is removed
        // either way.
        for (const QString &statement : Dialect::of(db).beforeClose()) {
            QSqlQuery q(db);
            if (!q.exec(statement))
                break;
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}
