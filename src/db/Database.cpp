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
#include <QTimeZone>

namespace {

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
    if (settings.backend == ConnectionSettings::Backend::Sqlite) {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else {
        // Qt sends a date-time to the server in UTC but reads a stored one as local time: with the
        // session in the computer's own zone, a date-time comes back as it was written and is kept
        // as the office's wall-clock time, as in SQLite. A zone the server does not know leaves
        // the server's own.
        QSqlQuery zone(db);
        if (zone.prepare(QStringLiteral("SELECT set_config('TimeZone', :zone, false)"))) {
            zone.bindValue(QStringLiteral(":zone"), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
            zone.exec();
        }
    }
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
        connect(settings, connectionName);
        Schema::upgrade(TConexao(connectionName));
    } catch (...) {
        close(connectionName);
        throw;
    }
}

void Database::close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}
