#pragma once

#include "TConexao.h"

// The schema's version lives in the database; upgrade() applies the scripts it lacks.
class Schema {
public:
    static int latestVersion();
    // 0 for a database without our tables.
    static int currentVersion(const TConexao &conexao);
    // Creates or migrates the schema in one transaction; a no-op when it is current.
    static void upgrade(const TConexao &conexao);
    // The same up to a given version only; for tests of a later migration.
    static void upgrade(const TConexao &conexao, int version);
};
