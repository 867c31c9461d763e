#pragma once

#include "db/ConnectionSettings.h"
#include "db/TConexao.h"

#include <QString>

#include <chrono>
#include <functional>
#include <future>

namespace testsupport {

// Another user of the same database: runs its work on a connection of its own in another thread,
// while the test holds its own transaction open on the program's connection.
class SecondUser {
public:
    SecondUser(const ConnectionSettings &settings, std::function<void(const TConexao &)> work);
    ~SecondUser();
    SecondUser(const SecondUser &) = delete;
    SecondUser &operator=(const SecondUser &) = delete;

    // Whether the work ended (done or failed) within the time.
    bool finishedWithin(std::chrono::milliseconds time);
    // Waits until the work is held up by a lock another session holds. PostgreSQL tells; SQLite cannot,
    // so there it only gives the work a moment to reach its writer lock. False when it never waited.
    bool waitsForALock(std::chrono::milliseconds time = std::chrono::seconds(10));
    // What the work threw, as text: a UserError's message or a DbError's text; empty when it did not.
    QString failure();

private:
    std::future<QString> m_result;
    std::promise<qint64> m_session;
    std::shared_future<qint64> m_sessionId;
    QString m_observer;
    ConnectionSettings m_settings;
};

} // namespace testsupport
