#include "Database.h"

#include "DbError.h"
#include "Dialect.h"
#include "Schema.h"
#include "TConexao.h"

#include <QDir>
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
        for (auto it = statement.values.cbegin(); done && it != statement.values.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        done = done && q.exec();
        if (!done && !statement.optional)
            throw DbError(QStringLiteral("Não foi possível preparar a sessão do banco de dados: %1")
                              .arg(q.lastError().text()));
    }
}

// Where an open connection points, for messages: never the password.
QString describe(const QSqlDatabase &db)
{
    ConnectionSettings s;
    s.backend = Dialect::of(db).backend();
    s.sqlitePath = db.databaseName();
    s.host = db.hostName();
    s.port = db.port();
    s.databaseName = db.databaseName();
    s.user = db.userName();
    return s.describe();
}

QSqlDatabase connect(const ConnectionSettings &settings, const QString &connectionName)
{
    const QString driver = Dialect::driverName(settings.backend);
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbError(QStringLiteral("O driver de banco de dados %1 não está instalado.").arg(driver));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connectionName);
    if (settings.backend == ConnectionSettings::Backend::Sqlite) {
        const QFileInfo file(settings.sqlitePath);
        if (!QDir().mkpath(file.absolutePath()))
            throw DbError(QStringLiteral("Não foi possível criar a pasta %1.").arg(file.absolutePath()));
        db.setDatabaseName(settings.sqlitePath);
        // Several copies may share one file: wait for the writer lock instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
    } else {
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.databaseName);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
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
        setUpSession(connect(settings, connectionName));
        Schema::upgrade(TConexao(connectionName));
    } catch (...) {
        close(connectionName);
        throw;
    }
}

void Database::reopen(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.open())
        throw DbError::lostConnection(db.lastError().text(),
                                      QStringLiteral("Não foi possível reconectar ao banco de dados (%1): %2")
                                          .arg(describe(db), db.lastError().text().trimmed()));
    try {
        setUpSession(db);
    } catch (const DbError &e) {
        db.close();
        throw DbError::lostConnection(e.databaseText(), e.text());
    }
}

void Database::close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}
