#include "common/WindowState.h"

#include "TestRunner.h"

#include <QDir>
#include <QSettings>
#include <QTest>
#include <QWidget>

// Where a saved window opens among the screens there are now.
class WindowStateTest : public QObject {
    Q_OBJECT

private slots:
    void onScreen_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<bool>("fixedSize");
        QTest::addColumn<QRect>("placed");

        // Two monitors side by side; the left one is the fallback.
        QTest::newRow("inside a screen stays")
            << QRect(100, 50, 400, 300) << false << QRect(100, 50, 400, 300);
        QTest::newRow("partly off a screen stays")
            << QRect(-100, 700, 400, 300) << false << QRect(-100, 700, 400, 300);
        QTest::newRow("on the second screen stays")
            << QRect(1500, 100, 400, 300) << false << QRect(1500, 100, 400, 300);
        QTest::newRow("off every screen is centred on the fallback")
            << QRect(5000, 3000, 400, 300) << false << QRect(312, 234, 400, 300);
        QTest::newRow("off every screen and too large also shrinks")
            << QRect(-3000, -3000, 2000, 900) << false << QRect(0, 0, 1024, 768);
        QTest::newRow("larger than its screen shrinks into it")
            << QRect(1400, 10, 1200, 700) << false << QRect(1024, 0, 800, 600);
        QTest::newRow("a fixed size stays when off every screen")
            << QRect(5000, 3000, 400, 300) << true << QRect(312, 234, 400, 300);
        QTest::newRow("a fixed size larger than the screen keeps its size at the corner")
            << QRect(5000, 3000, 1100, 300) << true << QRect(0, 234, 1100, 300);
    }

    void onScreen()
    {
        QFETCH(QRect, saved);
        QFETCH(bool, fixedSize);
        QFETCH(QRect, placed);
        const QRect left(0, 0, 1024, 768);
        const QRect right(1024, 0, 800, 600);
        QCOMPARE(windowstate::onScreen(saved, {left, right}, left, fixedSize), placed);
    }

    // A damaged setting is no place: the window is placed as if nothing were saved.
    void damagedSettingsAreIgnored()
    {
        QSettings().setValue(QStringLiteral("windows/f_Danificada/position"), QStringLiteral("lixo"));
        QWidget window;
        window.resize(300, 200);
        QVERIFY(!windowstate::restore(&window, QStringLiteral("f_Danificada")));
        QVERIFY(!windowstate::placedFromSettings(&window));
        QCOMPARE(window.size(), QSize(300, 200));
    }

    // The tests' settings live in a folder of their own, which programs they start inherit too.
    void settingsStayOutOfTheUsersFolder()
    {
        const QString temporary = QDir::tempPath();
        QVERIFY2(QSettings().fileName().startsWith(temporary), qPrintable(QSettings().fileName()));
        QVERIFY(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(temporary));
    }
};

VANTREL_TEST(WindowStateTest, Nothing)

#include "WindowStateTest.moc"
