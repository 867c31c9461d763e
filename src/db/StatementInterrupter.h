#pragma once

#include <memory>

class QSqlDatabase;

// Stops, from another thread, the statement that is running on a connection: PostgreSQL is
// asked to cancel it, SQLite is interrupted. Take one on the connection's own thread after it
// is opened, and drop it before the connection closes or is opened again.
class StatementInterrupter {
public:
    explicit StatementInterrupter(const QSqlDatabase &db);
    ~StatementInterrupter();
    StatementInterrupter(const StatementInterrupter &) = delete;
    StatementInterrupter &operator=(const StatementInterrupter &) = delete;

    // Safe from any thread. A connection that runs nothing now is left alone.
    void interrupt() const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};
