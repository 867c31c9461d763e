#include "FakeUi.h"
#include "TestRunner.h"
#include "app/QtUi.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "app/Tf_Principal.h"
#include "common/DataGrid.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

using testsupport::FakeUi;

namespace {

// A resizable screen with a grid, built as every screen builds its own.
class ProbeScreen : public Screen {
public:
    ProbeScreen(ScreenRegistry &registry, Ui &ui, const QString &name = QStringLiteral("f_Probe"))
        : Screen(registry, ui, name, QStringLiteral("Probe")), dbgProbe(new DataGrid(this))
    {
        dbgProbe->setObjectName(QStringLiteral("dbgProbe"));
        dbgProbe->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 150},
                              {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 120}});
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(dbgProbe);
        resize(400, 300);
    }

    DataGrid *dbgProbe;
};

QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Where a window's frame starts, and the size of what it holds: what move() and resize() set.
QRect placeOf(const QWidget &window)
{
    return QRect(window.pos(), window.size());
}

void showAndWait(Ui &ui, QWidget *screen, QWidget *owner = nullptr)
{
    ui.showModeless(screen, owner);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
}

} // namespace

// Every screen opens where the user left it, on a screen that exists, with its grids as the user
// arranged them.
class ScreenStateTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void aScreenReopensWhereItWasClosed()
    {
        QtUi ui;
        ScreenRegistry registry(ui);
        const QRect place(60, 40, 520, 310);
        {
            ProbeScreen screen(registry, ui);
            showAndWait(ui, &screen);
            screen.move(place.topLeft());
            screen.resize(place.size());
            screen.close();

            // Shown again in this run: not centred anew.
            showAndWait(ui, &screen);
            QCOMPARE(placeOf(screen), place);
            screen.close();
        }
        // And in the next run.
        ProbeScreen again(registry, ui);
        showAndWait(ui, &again);
        QCOMPARE(placeOf(again), place);
        QVERIFY(!again.isMaximized());
    }

    // Screens whose many columns want the whole screen open maximised, until the user makes them smaller.
    void aScreenMaximisedByDefaultReopensAsTheUserLeftIt()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("windows/f_Probe/maximized"), false);
        settings.setValue(QStringLiteral("windows/f_Probe/position"), QPoint(50, 60));
        settings.setValue(QStringLiteral("windows/f_Probe/size"), QSize(500, 300));
        settings.sync();
        QtUi ui;
        ScreenRegistry registry(ui);
        ProbeScreen owner(registry, ui, QStringLiteral("f_Dono"));
        showAndWait(ui, &owner);
        ProbeScreen screen(registry, ui);
        screen.setWindowState(Qt::WindowMaximized);
        showAndWait(ui, &screen, &owner);
        QVERIFY(!screen.isMaximized());
        // The window system is told the same: a window maximised before it was given its owner is
        // maximised there too unless told otherwise.
        QVERIFY(!screen.windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
        QCOMPARE(placeOf(screen), QRect(50, 60, 500, 300));
    }

    void aMaximisedScreenReopensMaximised()
    {
        QtUi ui;
        ScreenRegistry registry(ui);
        {
            ProbeScreen screen(registry, ui);
            showAndWait(ui, &screen);
            screen.setWindowState(Qt::WindowMaximized);
            QTRY_VERIFY(screen.isMaximized());
            // Still open when the program ends.
        }
        ProbeScreen again(registry, ui);
        showAndWait(ui, &again);
        QTRY_VERIFY(again.isMaximized());
    }

    // A monitor unplugged or a smaller resolution: the screen comes back onto the one there is.
    void aScreenLeftOffEveryScreenComesBackOntoIt()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("windows/f_Probe/position"), QPoint(4000, -3000));
        settings.setValue(QStringLiteral("windows/f_Probe/size"), area().size() + QSize(500, 400));
        settings.sync();
        QtUi ui;
        ScreenRegistry registry(ui);
        ProbeScreen screen(registry, ui);
        showAndWait(ui, &screen);
        QVERIFY2(area().contains(screen.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(screen.x())
                                                                         .arg(screen.y())
                                                                         .arg(screen.width())
                                                                         .arg(screen.height())));
        QCOMPARE(screen.frameGeometry().size(), area().size());
    }

    void aFixedSizeScreenKeepsItsSize()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("windows/f_Probe/position"), QPoint(50, 60));
        settings.setValue(QStringLiteral("windows/f_Probe/size"), QSize(600, 450));
        settings.sync();
        QtUi ui;
        ScreenRegistry registry(ui);
        ProbeScreen screen(registry, ui);
        screen.setFixedSize(300, 200);
        showAndWait(ui, &screen);
        QCOMPARE(placeOf(screen), QRect(50, 60, 300, 200));
        screen.move(70, 80);
        screen.close();
        QCOMPARE(QSettings().value(QStringLiteral("windows/f_Probe/position")).toPoint(), QPoint(70, 80));
        QVERIFY(!QSettings().contains(QStringLiteral("windows/f_Probe/size")));
    }

    // The screen hands its grids its Ui (for the export's file name) and its name (for their columns).
    void gridsWorkThroughTheirScreen()
    {
        QTemporaryDir dir;
        FakeUi ui;
        ScreenRegistry registry(ui);
        {
            ProbeScreen screen(registry, ui);
            showAndWait(ui, &screen);
            QCOMPARE(screen.dbgProbe->stateKey(), QStringLiteral("f_Probe/dbgProbe"));
            ui.fileNames = {dir.filePath(QStringLiteral("lista"))};
            screen.dbgProbe->view()->findChild<QAction *>(QStringLiteral("actExportarCsv"))->trigger();
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("lista.csv"))));

            QHeaderView *header = screen.dbgProbe->view()->horizontalHeader();
            header->resizeSection(0, 210);
            header->moveSection(1, 0);
        }
        ProbeScreen again(registry, ui);
        showAndWait(ui, &again);
        const QHeaderView *header = again.dbgProbe->view()->horizontalHeader();
        QCOMPARE(header->sectionSize(0), 210);
        QCOMPARE(header->logicalIndex(0), 1);
    }

    // A window opened from a screen is its child, but its grids stay its own.
    void anOwnedScreenKeepsItsGrids()
    {
        FakeUi ui;
        ScreenRegistry registry(ui);
        ProbeScreen owner(registry, ui, QStringLiteral("f_Dono"));
        ProbeScreen owned(registry, ui);
        showAndWait(ui, &owned, &owner);
        showAndWait(ui, &owner);
        QCOMPARE(owned.dbgProbe->stateKey(), QStringLiteral("f_Probe/dbgProbe"));
        QCOMPARE(owner.dbgProbe->stateKey(), QStringLiteral("f_Dono/dbgProbe"));
    }

    void theMainWindowReopensWhereItWasLeft()
    {
        QtUi ui;
        ScreenRegistry registry(ui);
        const QRect place(30, 20, 600, 400);
        {
            Tf_Principal main(registry, ui);
            showAndWait(ui, &main);
            // Maximised the first time.
            QVERIFY(main.isMaximized());
            main.setWindowState(Qt::WindowNoState);
            main.move(place.topLeft());
            main.resize(place.size());
            main.close();
        }
        Tf_Principal again(registry, ui);
        showAndWait(ui, &again);

        QVERIFY(!again.isMaximized());
        QCOMPARE(placeOf(again), place);
    }
};

VANTREL_TEST(ScreenStateTest, Nothing)

#include "ScreenStateTest.moc"
