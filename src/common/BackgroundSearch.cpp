/*
 * Runs database searches on one worker thread with its own companion connection, so the window's
 * thread never waits on a statement. launch puts a Job in the shared pending slot and wakes the
 * worker. runJob executes the job and queues the outcome back to this object's thread, where
 * delivered passes it on only if its id still matches m_current. Cancelling sets the job's stop
 * flag, interrupts the statement, and lets m_insist repeat the interrupt until the worker releases
 * the job.
 */
#include "BackgroundSearch.h"

#include "Ui.h"
#include "db/Database.h"
#include "db/StatementInterrupter.h"

#include <QSqlDatabase>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

struct BackgroundSearch::Job {
    quint64 id = 0;
    Work work;
    std::atomic<bool> stop{false};
};

// What the window's thread and the worker share, under the mutex.
struct BackgroundSearch::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    // The next search; a newer one replaces it before it starts.
    std::shared_ptr<Job> pending;
    std::shared_ptr<Job> running;
    // Reaches the running statement's connection; set only while a statement runs.
    std::unique_ptr<StatementInterrupter> interrupter;
    bool quitting = false;
};

namespace {

QString companionName(const QString &program)
{
    // The counter is shared by all instances, so each gets its own connection name: for program
    // connection "P", the first is "P-search-1" and the next "P-search-2".
    static std::atomic<int> made{0};
    return QStringLiteral("%1-search-%2").arg(program).arg(++made);
}

} // namespace

BackgroundSearch::BackgroundSearch(Ui &ui, QObject *parent, const TConexao &program)
    : QObject(parent), m_ui(ui), m_program(program.connectionName()), m_companion(companionName(m_program)),
      m_shared(std::make_shared<Shared>())
{
    m_insist.setInterval(100);
    // Interrupts again every 100 ms; the timer stops itself once no cancelled job is running.
    connect(&m_insist, &QTimer::timeout, this, [this] {
        if (!interruptCancelled())
            m_insist.stop();
    });
}

BackgroundSearch::~BackgroundSearch()
{
    if (!m_thread)
        return;
    stopAll(true);
    // Waits in 100 ms slices, interrupting again between them, until the worker sees quitting and
    // leaves.
    while (!m_thread->wait(QDeadlineTimer(100)))
        interruptCancelled();
}

void BackgroundSearch::start(Statement statement, Show show)
{
    launch(
        [statement = std::move(statement)](const TConexao &conexao, const std::atomic<bool> &stop) {
            Query query = statement(conexao);
            return std::any(RecordSet::read(query, &stop));
        },
        [show = std::move(show)](const std::any &rows) { show(std::any_cast<const RecordSet &>(rows)); });
}

void BackgroundSearch::launch(Work task, Deliver deliver)
{
    // The thread is created on the first search only and runs until the destructor.
    if (!m_thread) {
        m_thread.reset(QThread::create([this] { work(); }));
        m_thread->setObjectName(m_companion);
        m_thread->start();
    }
    auto job = std::make_shared<Job>();
    job->id = ++m_lastId;
    job->work = std::move(task);
    // Discards any unstarted job and interrupts the running one before the new job takes the
    // pending slot.
    stopAll(false);
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->pending = job;
    }
    m_shared->wake.notify_one();
    // From here, results of any older job fail the id check in delivered. Ids start at 1, and 0
    // means no search is awaited.
    m_current = job->id;
    m_show = std::move(deliver);
    emit started();
}

void BackgroundSearch::cancel()
{
    if (!busy())
        return;
    stopAll(false);
    m_current = 0;
    m_show = {};
    emit finished();
}

void BackgroundSearch::stopAll(bool quitting)
{
    bool interrupted = false;
    {
        const std::lock_guard lock(m_shared->mutex);
        if (m_shared->pending)
            m_shared->pending->stop = true;
        m_shared->pending.reset();
        if (m_shared->running) {
            m_shared->running->stop = true;
            if (m_shared->interrupter) {
                m_shared->interrupter->interrupt();
                interrupted = true;
            }
        }
        m_shared->quitting = m_shared->quitting || quitting;
    }
    // Quitting must wake the worker so that its wait sees the flag; otherwise the timer starts
    // only if a statement is running.
    if (quitting)
        m_shared->wake.notify_one();
    else if (interrupted || m_shared->running)
        m_insist.start();
}

bool BackgroundSearch::interruptCancelled()
{
    const std::lock_guard lock(m_shared->mutex);
    if (!m_shared->running || !m_shared->running->stop)
        return false;
    if (m_shared->interrupter)
        m_shared->interrupter->interrupt();
    return true;
}

void BackgroundSearch::work()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_shared->mutex);
            // quitting is checked first, so a pending job is dropped at shutdown.
            m_shared->wake.wait(lock, [this] { return m_shared->quitting || m_shared->pending; });
            if (m_shared->quitting)
                break;
            job = std::exchange(m_shared->pending, nullptr);
            m_shared->running = job;
        }
        runJob(*job);
    }
    // The connection belongs to this thread: it is closed here, never from the window's.
    Database::close(m_companion);
}

void BackgroundSearch::runJob(Job &job)
{
    std::any result;
    std::exception_ptr error;
    try {
        const TConexao conexao(m_companion);
        if (!QSqlDatabase::contains(m_companion))
            Database::openCompanion(m_program, m_companion);
        else if (!conexao.GetCon().isOpen())
            // Lost on an earlier search; reopened here so that the cancel below reaches the new session.
            Database::reopen(m_companion);
        {
            const std::lock_guard lock(m_shared->mutex);
            // Set before the work runs, so that stopAll can reach this statement.
            m_shared->interrupter = std::make_unique<StatementInterrupter>(conexao.GetCon());
        }
        // A job cancelled after it was taken is skipped here without running.
        if (!job.stop)
            result = job.work(conexao, job.stop);
    } catch (...) {
        error = std::current_exception();
    }
    {
        // The statement is finished by now, so an interrupt can no longer reach the next one.
        const std::lock_guard lock(m_shared->mutex);
        m_shared->interrupter.reset();
        m_shared->running.reset();
    }
    // A cancelled search's rows may be cut short and its failure is the cancel itself.
    if (job.stop)
        return;
    // Queued to this object's thread, carrying copies of the id, result and error.
    QMetaObject::invokeMethod(
        this, [this, id = job.id, result = std::move(result), error] { delivered(id, result, error); },
        Qt::QueuedConnection);
}

void BackgroundSearch::delivered(quint64 id, const std::any &result, std::exception_ptr error)
{
    // A stale or cancelled search's outcome is dropped here.
    if (id != m_current)
        return;
    m_current = 0;
    // m_show is cleared and finished is emitted before show runs; an error is rethrown inside
    // m_ui.guarded rather than shown as rows.
    const Deliver show = std::exchange(m_show, {});
    emit finished();
    m_ui.guarded([&] {
        if (error)
            std::rethrow_exception(error);
        show(result);
    });
}
