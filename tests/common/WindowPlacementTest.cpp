#include "TestRunner.h"
#include "app/QtUi.h"
#include "common/WindowOwnership.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Every window opens wholly inside the screen's available area.
class WindowPlacementTest : public QObject {
    Q_OBJECT

    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

private slots:
    void aWindowTooLargeShrinksIntoTheArea()
    {
        QWidget window;
        window.resize(area().size() + QSize(300, 200));
        QtUi().showModeless(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.isMaximized());
        QVERIFY(area().contains(window.frameGeometry()));
    }

    // A layout that cannot shrink that far takes the whole area instead of running past it.
    void aLayoutLargerThanTheAreaOpensMaximised()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *content = new QWidget;
        content->setMinimumSize(area().width() / 2, area().height() + 100);
        layout->addWidget(content);
        window.resize(400, 300);
        placeWindow(&window);
        QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
    }

    void aWindowThatFitsIsCentred()
    {
        QWidget window;
        window.resize(300, 200);
        placeWindow(&window);
        QCOMPARE(window.size(), QSize(300, 200));
        QVERIFY(!window.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(qAbs(window.frameGeometry().center().x() - area().center().x()) <= 1);
    }
};

VANTREL_TEST(WindowPlacementTest, Nothing)

#include "WindowPlacementTest.moc"
