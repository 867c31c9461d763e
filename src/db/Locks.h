#pragma once

#include "TConexao.h"

// Work that two users must not do at the same time, each kind waiting only for its own kind.
// Keys need none of these (see Keys.h); these guard a check followed by a write.
enum class Serialized : int {
    SchemaChange = 1, // creating or migrating the schema at start-up
    UserLogins = 2,   // "no user has this login yet", then the new user
    DemoData = 3,     // "the database is empty", then the demonstration rows
};

// Waits until no other connection does the same work and keeps it so until the surrounding
// Transaction ends. Must run inside one; on SQLite the transaction's writer lock already does it.
void serialize(const TConexao &conexao, Serialized work);
