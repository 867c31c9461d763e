#pragma once

#include "TConexao.h"

#include <QString>

// The next key of a table: highest stored key plus one, 1 for an empty table. Must run inside a
// Transaction. No two users ever get the same key, yet they do not wait for each other's saves:
// - SQLite: read inside the transaction, whose writer lock keeps anyone else from writing meanwhile.
//   Asked twice before the first row is written, it gives the same key twice.
// - PostgreSQL: taken from the table's counter in a statement of its own on a second connection
//   (see keyConnectionName), which commits at once; the counter never goes below the highest stored
//   key. A key taken by a save that then fails is not handed out again, and neither is the key of a
//   row deleted since: such keys stay unused.
qint64 nextKey(const TConexao &conexao, const QString &table, const QString &keyColumn);

// Runs a statement that moves a counter on and returns its new value (an UPDATE ... RETURNING the
// column): on PostgreSQL on the connection that hands out keys, committed at once, so that the
// counter's row is held for that statement only; on SQLite inside the caller's transaction.
qint64 stepCounter(const TConexao &conexao, const QString &sql, const QString &column);

// The connection that hands out keys for the given one on PostgreSQL: opened on first use, on the
// thread that uses the given one, and closed with it by Database::close.
QString keyConnectionName(const QString &connectionName);
