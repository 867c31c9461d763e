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
    static void close(const QString &connectionName = defaultConnectionName());
};
