#pragma once

#include <libpq-fe.h>

// The few libpq calls made on connections the PostgreSQL driver opened. They are looked up in
// the libpq that the driver loaded rather than linked into the program, so that starting on
// SQLite loads neither libpq nor the two dozen libraries it brings along.
namespace libpq {

ConnStatusType status(const PGconn *connection);
PGcancel *getCancel(PGconn *connection);
void freeCancel(PGcancel *cancel);
// PQcancel: safe from any thread; false when the server could not be asked.
bool cancel(PGcancel *cancel);

} // namespace libpq
