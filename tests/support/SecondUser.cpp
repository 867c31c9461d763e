/*
 * Runs a second user's work on its own named connection, in a std::async thread. The thread
 * publishes a session id through a promise: the PostgreSQL backend pid, 0 on other back ends, or
 * -1 when it failed before that point. waitsForALock reads this id, and failure() joins the thread
 * and returns what the work threw.
 */
#include "SecondUser.h"

#include "common/UserError.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <QThread>

#include <atomic>

namespace testsupport {

namespace {

// Numbers each instance so that connection names stay distinct within the process.
std::atomic<int> users = 0;

} // namespace

SecondUser::SecondUser(const ConnectionSettings &settings, std::function<void(const TConexao &)> work)
    : m_sessionId(m_session.get_future().share()), m_settings(settings)
{
    const QString name = QStringLiteral("second-user-%1").arg(++users);
    m_observer = name + QStringLiteral("-observer");
    // The work runs on the thread that opened the connection, and that thread also closes it.
    m_result = std::async(std::launch::async, [this, name, work = std::move(work)] {
        QString failure;
        try {
            Database::open(m_settings, name);
            const TConexao conexao(name);
            const bool postgres = conexao.dialect().backend() == ConnectionSettings::Backend::Postgres;
            m_session.set_value(
                postgres
                    ? conexao.open(QStringLiteral("SELECT pg_backend_pid() AS PID")).value("PID").toLongLong()
                    : 0);
            work(conexao);
        } catch (const UserError &e) {
            failure = e.text();
        } catch (const DbError &e) {
            failure = e.text();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        try {
            // When the work failed before the id was set, -1 releases waitsForALock. If the id was
            // already set, set_value throws future_error, which is ignored.
            m_session.set_value(-1);
        } catch (const std::future_error &) {
            // Set once the connection was open.
        }
        Database::close(name);
        return failure;
    });
}

SecondUser::~SecondUser()
{
    // Waits for the thread, because the work still uses this object's members. After failure() has
    // called get(), the future is no longer valid and there is nothing to wait for.
    if (m_result.valid())
        m_result.wait();
    Database::close(m_observer);
}

bool SecondUser::finishedWithin(std::chrono::milliseconds time)
{
    return m_result.wait_for(time) == std::future_status::ready;
}

bool SecondUser::waitsForALock(std::chrono::milliseconds time)
{
    const qint64 pid = m_sessionId.get();
    if (pid < 0)
        return false;
    // SQLite has no view of who waits, so this sleeps 300 ms and reports whether the work is still
    // running.
    if (pid == 0) {
        QThread::msleep(300);
        return !finishedWithin(std::chrono::milliseconds(0));
    }
    if (!QSqlDatabase::contains(m_observer))
        Database::open(m_settings, m_observer);
    const TConexao observer(m_observer);
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
        const Query q = observer.open(QStringLiteral("SELECT COUNT(*) AS N FROM pg_stat_activity "
                                                     "WHERE pid = :pid AND wait_event_type = 'Lock'"),
                                      {{QStringLiteral("pid"), pid}});
        if (q.value(QStringLiteral("N")).toLongLong() > 0)
            return true;
        // Doubles as the 20 ms pause between polls. It returns false early when the work ended
        // without ever waiting.
        if (finishedWithin(std::chrono::milliseconds(20)))
            return false;
    }
    return false;
}

QString SecondUser::failure()
{
    // Blocks until the work ends, and can be called only once.
    return m_result.get();
}

} // namespace testsupport
