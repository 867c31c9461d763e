#pragma once

#include "RecordSet.h"
#include "db/TConexao.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <any>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;
class Ui;

// Runs a window's search on a worker thread with a connection of its own, so that the window keeps
// painting and answering while the statement runs, and hands the rows back to the window's thread.
// Only the newest search counts: starting one cancels the one under way, and a cancelled search
// shows nothing. The worker and its connection are made on the first search and last as long as
// the object; destroying it stops the search under way and waits for the worker.
class BackgroundSearch : public QObject {
    Q_OBJECT
public:
    // Opens the search's statement on the worker's connection (run on the worker thread).
    using Statement = std::function<Query(const TConexao &)>;
    // Shows the rows (run on this object's thread).
    using Show = std::function<void(const RecordSet &)>;

    // The worker's connection copies the settings and session of `program`, an open connection.
    explicit BackgroundSearch(Ui &ui, QObject *parent = nullptr, const TConexao &program = {});
    ~BackgroundSearch() override;

    // Cancels the search under way, if any, and starts this one. A failure is told through the Ui's
    // error display, as one escaping a handler is.
    void start(Statement statement, Show show);
    // The same for work that is not one statement's rows (a report computed from several
    // statements): `work` runs on the worker's connection, `show` gets its result here.
    template <typename Result>
    void compute(std::function<Result(const TConexao &)> work, std::function<void(const Result &)> show)
    {
        launch([work = std::move(work)](const TConexao &conexao,
                                        const std::atomic<bool> &) { return std::any(work(conexao)); },
               [show = std::move(show)](const std::any &result) {
                   show(std::any_cast<const Result &>(result));
               });
    }
    // The search under way shows nothing; its statement is stopped on the server.
    void cancel();
    // From start() until the rows are shown, the failure told, or the search cancelled.
    bool busy() const { return m_current != 0; }
    // The name of the worker's connection (it exists only on the worker thread).
    QString connectionName() const { return m_companion; }

signals:
    void started();
    // The newest search ended: cancelled, or about to show its rows or its failure.
    void finished();

private:
    struct Job;
    struct Shared;
    using Work = std::function<std::any(const TConexao &, const std::atomic<bool> &stop)>;
    using Deliver = std::function<void(const std::any &)>;

    void launch(Work task, Deliver deliver);
    void work();
    void runJob(Job &job);
    void delivered(quint64 id, const std::any &result, std::exception_ptr error);
    // Asks again to stop a cancelled statement that is still running; false when none is.
    bool interruptCancelled();
    void stopAll(bool quitting);

    Ui &m_ui;
    const QString m_program;
    const QString m_companion;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<QThread> m_thread;
    quint64 m_lastId = 0;
    quint64 m_current = 0;
    Deliver m_show;
    // A cancel that reaches the server between two statements is lost; until the worker has
    // left the cancelled statement, it is sent again.
    QTimer m_insist;
};
