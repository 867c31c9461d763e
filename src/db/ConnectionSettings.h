#pragma once

#include <QString>

// Where the database is. Read from the user's settings, overridden by VANTREL_DATABASE.
struct ConnectionSettings {
    enum class Backend { Sqlite, Postgres };

    Backend backend = Backend::Sqlite;
    QString sqlitePath;
    QString host = QStringLiteral("localhost");
    int port = 5432;
    QString databaseName = QStringLiteral("xe");
    QString user = QStringLiteral("system");
    QString password = QStringLiteral("quilm");

    static ConnectionSettings load();
    static ConnectionSettings fromSettingsFile();
    // A SQLite file path or a postgresql:// URI; throws DbError on a malformed URI.
    static ConnectionSettings fromText(const QString &text);
    static QString defaultSqlitePath();

    // For messages: never contains the password.
    QString describe() const;
};
