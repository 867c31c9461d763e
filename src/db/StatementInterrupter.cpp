#include "StatementInterrupter.h"

#include "Dialect.h"
#include "LibPq.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

struct StatementInterrupter::Handle {
    sqlite3 *sqlite = nullptr;
    // A copy of what the server needs to find the session: PQcancel may use it from any thread.
    PGcancel *postgres = nullptr;
};

namespace {

// The driver's native handle, when it is of the named type ("sqlite3*", "PGconn*").
template <typename T>
T *nativeHandle(const QSqlDatabase &db, std::initializer_list<const char *> typeNames)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    for (const char *name : typeNames)
        if (qstrcmp(handle.typeName(), name) == 0)
            return *static_cast<T *const *>(handle.constData());
    return nullptr;
}

} // namespace

StatementInterrupter::StatementInterrupter(const QSqlDatabase &db) : m_handle(std::make_unique<Handle>())
{
    if (Dialect::of(db).backend() == Dialect::Backend::Sqlite) {
        m_handle->sqlite = nativeHandle<sqlite3>(db, {"sqlite3*"});
    } else if (PGconn *connection = nativeHandle<PGconn>(db, {"PGconn*", "pg_conn*"})) {
        m_handle->postgres = libpq::getCancel(connection);
    }
}

StatementInterrupter::~StatementInterrupter()
{
    if (m_handle->postgres)
        libpq::freeCancel(m_handle->postgres);
}

void StatementInterrupter::interrupt() const
{
    if (m_handle->sqlite)
        sqlite3_interrupt(m_handle->sqlite);
    if (m_handle->postgres) {
        // Failing to reach the server leaves the statement running; the caller keeps asking.
        libpq::cancel(m_handle->postgres);
    }
}
