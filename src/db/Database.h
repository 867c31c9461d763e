#pragma once

#include "ConnectionSettings.h"

#include <QString>

// Opens the program's connection and brings the schema up to date.
class Database {
public:
    static QString defaultConnectionName();

    // Creates the database when it does not exist yet, then migrates it. Throws DbError
    // with the reason (never the password) when it cannot be opened.
    static void open(const ConnectionSettings &settings,
                     const QString &connectionName = defaultConnectionName());
    // Opens again a connection that was lost, with the settings it was first opened with, and sets
    // its session up as the first opening did. Throws DbError (connectionLost()) with the reason.
    static void reopen(const QString &connectionName);
    // A second connection to the same database, for work on another thread or outside the user's
    // transaction: opened under its own name, with the settings and session of an open one, and
    // without touching the schema. Call it on the thread that will use the new connection.
    static void openCompanion(const QString &connectionName, const QString &companionName);
    // Closes the connection with the one that hands out its keys (see Keys.h).
    static void close(const QString &connectionName = defaultConnectionName());
};
