/*
 * Drives BackgroundSearch inside a small window laid out like a list screen, with a FakeUi that
 * records any error it is asked to show. init inserts three ITEM rows, and each test starts one or
 * more statements, waits for the window's search to settle, then reads the grid, the progress
 * strip and the Ui log. Quick and deliberately endless statements are combined to check that a
 * newer start overtakes an older one, and that cancel keeps the grid. They also show that
 * failures, computed values and a lost PostgreSQL session come back to this thread. Destroying the
 * window must stop a running statement and drop its connection.
 */
#include "common/BackgroundSearch.h"

#include "FakeUi.h"
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/SearchProgress.h"
#include "common/UserError.h"
#include "db/DbError.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

using namespace testsupport;

namespace {

// Runs until cancelled: far longer than any test waits.
Query slowStatement(const TConexao &conexao)
{
    // PostgreSQL sleeps for 120 seconds, and other back ends count to four billion in a recursive
    // CTE. Both name their column ITEM, so the grid set up for ITEM accepts the result.
    if (currentBackend() == Backend::Postgres)
        return conexao.open(QStringLiteral("SELECT 'LENTO' AS ITEM FROM pg_sleep(:segundos)"),
                            {{QStringLiteral("segundos"), 120}});
    return conexao.open(QStringLiteral("WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C "
                                       "WHERE X < :limite) SELECT COUNT(*) AS ITEM FROM C"),
                        {{QStringLiteral("limite"), qint64(4'000'000'000)}});
}

// The starting id is captured by value, so the closure can run later on the worker. With ids 1 to
// 3 from init, itemsFrom(3) yields only LAVAGEM.
BackgroundSearch::Statement itemsFrom(qint64 first)
{
    return [first](const TConexao &conexao) {
        return conexao.open(QStringLiteral("SELECT ITEM FROM ITEM WHERE IDITEM >= :primeiro ORDER BY IDITEM"),
                            {{QStringLiteral("primeiro"), first}});
    };
}

// Reads the ITEM column of every grid row in display order; an empty grid gives an empty list.
QStringList items(const DataGrid *grid)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->text(row, QStringLiteral("ITEM"));
    return texts;
}

// A window as a list screen builds it: filters, the progress strip, the grid.
struct SearchWindow {
    QWidget window;
    BackgroundSearch *search;
    QLineEdit *filter;
    SearchProgress *progress;
    DataGrid *grid;

    // window is declared first, so it exists before the other initializers pass its address as
    // parent. Every widget and the search are its children, so destroying the SearchWindow also
    // destroys the search, which the last test relies on.
    explicit SearchWindow(Ui &ui)
        : search(new BackgroundSearch(ui, &window)), filter(new QLineEdit(&window)),
          progress(new SearchProgress(search, &window)), grid(new DataGrid(&window))
    {
        // The grid's column is keyed ITEM, the name that items() reads and every statement here
        // returns.
        grid->setColumns({{QStringLiteral("ITEM"), QStringLiteral("Item"), 200}});
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(filter);
        layout->addWidget(progress);
        layout->addWidget(grid);
        // Shown, so that the progress strip's visibility can be checked and keys can be typed into
        // the filter.
        window.show();
    }

    void start(BackgroundSearch::Statement statement)
    {
        search->start(std::move(statement), [this](const RecordSet &rows) { grid->setRecords(rows); });
    }
};

} // namespace

class BackgroundSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<FakeUi> m_ui;
    std::unique_ptr<SearchWindow> m_window;

    BackgroundSearch *search() const { return m_window->search; }
    DataGrid *grid() const { return m_window->grid; }

private slots:
    void init()
    {
        m_database = std::make_unique<TestDatabase>();
        m_ui = std::make_unique<FakeUi>();
        m_window = std::make_unique<SearchWindow>(*m_ui);
        // Ids 1 to 3, so itemsFrom(1), itemsFrom(2) and itemsFrom(3) give three, two and one
        // items.
        for (const auto &[id, item] : {std::pair{1, "PEDAGIO"}, {2, "PERNOITE"}, {3, "LAVAGEM"}})
            insertRow(QStringLiteral("ITEM"),
                      {{QStringLiteral("IDITEM"), id}, {QStringLiteral("ITEM"), item}});
    }

    // The window goes first because its search holds a reference to the Ui and a connection to the
    // database; then the Ui, then the database.
    void cleanup()
    {
        m_window.reset();
        m_ui.reset();
        m_database.reset();
    }

    void rowsArriveAndTheGridShowsThem()
    {
        m_window->start(itemsFrom(1));
        // busy is already true right after start, before any event is processed.
        QVERIFY(search()->busy());
        waitForSearch(&m_window->window);
        QCOMPARE(items(grid()), (QStringList{"PEDAGIO", "PERNOITE", "LAVAGEM"}));
        // Once records arrive, the grid is positioned on its first row.
        QCOMPARE(grid()->currentRow(), 0);
        // A quick search leaves the progress strip hidden.
        QVERIFY(m_window->progress->isHidden());
        QCOMPARE(m_ui->log(), QStringList{});
    }

    void onlyTheNewestSearchIsShown_data()
    {
        QTest::addColumn<bool>("firstIsSlow");
        QTest::newRow("over a slow one") << true;
        QTest::newRow("over a quick one") << false;
    }

    void onlyTheNewestSearchIsShown()
    {
        QFETCH(bool, firstIsSlow);
        QStringList shown;
        // firstIsSlow picks a statement still running when the second starts, or a quick one that
        // may already be finishing.
        search()->start(firstIsSlow ? BackgroundSearch::Statement(slowStatement) : itemsFrom(1),
                        [&](const RecordSet &) { shown << "first"; });
        QElapsedTimer clock;
        clock.start();
        search()->start(itemsFrom(3), [&](const RecordSet &rows) {
            shown << "second";
            grid()->setRecords(rows);
        });
        waitForSearch(&m_window->window);
        // Five seconds is far below the slow statement's 120, so passing shows the second search
        // did not queue behind the first.
        QVERIFY2(clock.elapsed() < 5000, "the overtaken statement kept the worker");
        // Whatever the worker still had of the first search has come back by now, and was dropped.
        QTest::qWait(200);
        QCOMPARE(shown, QStringList{"second"});
        QCOMPARE(items(grid()), QStringList{"LAVAGEM"});
    }

    // Keys typed one after another: each search overtakes the last at whatever point it has reached.
    void searchOvertakingAnotherStillShowsItsRows()
    {
        // Pauses of 0 to 60 ms in steps of 3 give 21 rounds, each overtaking the first search at a
        // different stage.
        for (int pause = 0; pause <= 60; pause += 3) {
            search()->start(itemsFrom(1), [](const RecordSet &) {});
            QTest::qWait(pause);
            search()->start(itemsFrom(3), [&](const RecordSet &rows) { grid()->setRecords(rows); });
            waitForSearch(&m_window->window);
            QVERIFY2(items(grid()) == QStringList{"LAVAGEM"}, qPrintable(QString::number(pause)));
            // Cleared so that the next round's comparison sees only that round's rows.
            grid()->clear();
        }
    }

    void cancelStopsTheStatementAndKeepsTheGrid()
    {
        m_window->start(itemsFrom(2));
        waitForSearch(&m_window->window);

        m_window->start(slowStatement);
        // Right after start the strip is still hidden; it appears only once the statement has been
        // running a while.
        QVERIFY(m_window->progress->isHidden());
        // The window answers while the statement runs: the strip comes up, and typing reaches the field.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->progress->isVisible(), 3000);
        type(m_window->filter, "PED");
        QCOMPARE(m_window->filter->text(), "PED");
        QVERIFY(search()->busy());

        click(m_window->progress->cancelButton());
        // Cancel takes effect as soon as the click returns: the search is no longer busy and the
        // strip is hidden.
        QVERIFY(!search()->busy());
        QVERIFY(m_window->progress->isHidden());
        // The grid keeps the itemsFrom(2) rows from before the slow search, so cancelling clears
        // nothing.
        QCOMPARE(items(grid()), (QStringList{"PERNOITE", "LAVAGEM"}));

        // The worker is free again only once the statement has stopped on the database.
        QElapsedTimer clock;
        clock.start();
        m_window->start(itemsFrom(1));
        waitForSearch(&m_window->window);
        // Three seconds, against a statement meant to run for minutes, tells a stopped statement
        // from one still holding the worker.
        QVERIFY2(clock.elapsed() < 3000, "the cancelled statement went on running");
        QCOMPARE(items(grid()), (QStringList{"PEDAGIO", "PERNOITE", "LAVAGEM"}));
        QCOMPARE(m_ui->log(), QStringList{});
    }

    void failureIsToldAsOnTheWindowsThread()
    {
        m_window->start(itemsFrom(1));
        waitForSearch(&m_window->window);
        const BackgroundSearch::Statement broken = [](const TConexao &conexao) {
            return conexao.open(QStringLiteral("SELECT ITEM FROM ITEM WHERE NAOEXISTE = :valor"),
                                {{QStringLiteral("valor"), 1}});
        };
        QString expected;
        // The same failure is first provoked on this thread to learn the text that Ui::describe
        // gives it, so the expectation does not depend on a driver's wording.
        try {
            broken(TConexao());
        } catch (const DbError &error) {
            expected = Ui::describe(std::current_exception());
        }
        QVERIFY(!expected.isEmpty());

        m_window->start(broken);
        waitForSearch(&m_window->window);
        // FakeUi logs an error as error "<text>", and the grid keeps the rows of the previous
        // search.
        QCOMPARE(m_ui->log(), QStringList{QStringLiteral("error \"%1\"").arg(expected)});
        QCOMPARE(items(grid()), (QStringList{"PEDAGIO", "PERNOITE", "LAVAGEM"}));
    }

    // Work that is not one statement's rows: run on the worker's connection, handed back here; a
    // newer search drops it, and its failure is told like a statement's.
    void computedResultArrivesLikeRows()
    {
        // Set inside the worker callable and compared to this thread once the search is done.
        QThread *worker = nullptr;
        qint64 counted = -1;
        search()->compute<qint64>(
            [&worker](const TConexao &conexao) {
                worker = QThread::currentThread();
                return scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM"), {}, conexao).toLongLong();
            },
            [&counted](const qint64 &count) { counted = count; });
        waitForSearch(&m_window->window);
        QCOMPARE(counted, 3);
        QVERIFY(worker && worker != QThread::currentThread());

        // This compute is overtaken by the start below, so its 7 must never reach counted, which
        // stays 3.
        search()->compute<qint64>([](const TConexao &) { return qint64(7); },
                                  [&counted](const qint64 &count) { counted = count; });
        m_window->start(itemsFrom(3));
        waitForSearch(&m_window->window);
        // Gives a late result time to arrive before the test asserts that it was dropped.
        QTest::qWait(100);
        QCOMPARE(counted, 3);
        QCOMPARE(items(grid()), QStringList{"LAVAGEM"});

        // A UserError thrown on the worker is shown with its own text, and the result callback is
        // not called.
        search()->compute<qint64>(
            [](const TConexao &) -> qint64 { throw UserError(QStringLiteral("Sem dados.")); },
            [&counted](const qint64 &count) { counted = count; });
        waitForSearch(&m_window->window);
        QCOMPARE(m_ui->log(), QStringList{"error \"Sem dados.\""});
        QCOMPARE(counted, 3);
    }

    void lostConnectionIsToldAndTheNextSearchReopensIt()
    {
        if (currentBackend() != Backend::Postgres)
            QSKIP("a SQLite file has no session to lose");
        m_window->start(itemsFrom(3));
        waitForSearch(&m_window->window);
        // Ends every other session on this database, the worker's included, while keeping the
        // test's own.
        TConexao().open(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                       "WHERE datname = current_database() AND pid <> pg_backend_pid()"));

        m_window->start(itemsFrom(1));
        waitForSearch(&m_window->window);
        // The next search reports the lost connection once and leaves the old grid in place.
        QCOMPARE(m_ui->texts(), QStringList{DbError::lostConnectionText()});
        QCOMPARE(items(grid()), QStringList{"LAVAGEM"});

        m_ui->clear();
        m_window->start(itemsFrom(2));
        waitForSearch(&m_window->window);
        // The search after that runs with no error, so the connection was opened again.
        QCOMPARE(m_ui->log(), QStringList{});
        QCOMPARE(items(grid()), (QStringList{"PERNOITE", "LAVAGEM"}));
    }

    void destroyingStopsTheSearchAndClosesItsConnection()
    {
        m_window->start(slowStatement);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->progress->isVisible(), 3000);
        // The worker's connection name, which must exist while the statement runs.
        const QString worker = search()->connectionName();
        QVERIFY(QSqlDatabase::contains(worker));

        QElapsedTimer clock;
        clock.start();
        // Destroying the window destroys the search, which is its child.
        m_window.reset();
        QVERIFY2(clock.elapsed() < 3000, "destroying waited for the statement to end by itself");
        QVERIFY(!QSqlDatabase::contains(worker));
        if (currentBackend() == Backend::Postgres) {
            const QString others =
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity "
                               "WHERE datname = current_database() AND pid <> pg_backend_pid()");
            // On PostgreSQL the server session must also disappear within three seconds.
            QTRY_COMPARE_WITH_TIMEOUT(scalar(others).toInt(), 0, 3000);
        }
        QCOMPARE(m_ui->log(), QStringList{});
    }
};
VANTREL_TEST(BackgroundSearchTest, Database)

#include "BackgroundSearchTest.moc"
