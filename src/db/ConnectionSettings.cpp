/*
 * Builds connection settings. load prefers a non-empty VANTREL_DATABASE over the "database" group
 * of QSettings, and any value that a source leaves out keeps the struct's default.
 */
#include "ConnectionSettings.h"

#include "DbError.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

ConnectionSettings ConnectionSettings::load()
{
    const QString override = qEnvironmentVariable("VANTREL_DATABASE");
    return override.isEmpty() ? fromSettingsFile() : fromText(override);
}

ConnectionSettings ConnectionSettings::fromSettingsFile()
{
    ConnectionSettings s;
    QSettings settings;
    settings.beginGroup(QStringLiteral("database"));
    const QString driver = settings.value(QStringLiteral("driver"), QStringLiteral("sqlite")).toString();
    // Any driver other than "postgresql", in any case, means SQLite.
    s.backend = driver.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0 ? Backend::Postgres
                                                                                      : Backend::Sqlite;
    s.sqlitePath = settings.value(QStringLiteral("sqlite_path"), defaultSqlitePath()).toString();
    s.host = settings.value(QStringLiteral("host"), s.host).toString();
    s.port = settings.value(QStringLiteral("port"), s.port).toInt();
    s.databaseName = settings.value(QStringLiteral("name"), s.databaseName).toString();
    s.user = settings.value(QStringLiteral("user"), s.user).toString();
    s.password = settings.value(QStringLiteral("password"), s.password).toString();
    return s;
}

ConnectionSettings ConnectionSettings::fromText(const QString &text)
{
    ConnectionSettings s;
    if (!text.startsWith(QLatin1String("postgresql://")) && !text.startsWith(QLatin1String("postgres://"))) {
        s.sqlitePath = text;
        return s;
    }
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        throw DbError(QStringLiteral("Endereço de banco de dados inválido em VANTREL_DATABASE."));
    s.backend = Backend::Postgres;
    s.host = url.host();
    s.port = url.port(5432);
    const QString name = url.path().mid(1);
    if (!name.isEmpty())
        s.databaseName = name;
    if (!url.userName().isEmpty())
        s.user = url.userName();
    // An address without a password leaves it to the PostgreSQL password file.
    s.password = url.password();
    return s;
}

QString ConnectionSettings::defaultSqlitePath()
{
    // The data folder need not exist yet; prepareSqliteFile creates it when connecting.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("vantrel.db"));
}

QString ConnectionSettings::describe() const
{
    if (backend == Backend::Sqlite)
        return QStringLiteral("SQLite %1").arg(sqlitePath);
    return QStringLiteral("PostgreSQL %1@%2:%3/%4").arg(user, host).arg(port).arg(databaseName);
}
