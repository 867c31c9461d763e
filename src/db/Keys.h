#pragma once

#include "TConexao.h"

#include <QString>

// The next key of a table: highest stored key plus one, 1 for an empty table.
// Must run inside a Transaction, whose writer lock keeps two users from computing the same key.
qint64 nextKey(const TConexao &conexao, const QString &table, const QString &keyColumn);
