#include "app/QtUi.h"

#include "TestRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

class QtUiTest : public QObject {
    Q_OBJECT

private slots:
    void showModalWaitsUntilTheScreenIsClosed()
    {
        QWidget screen(nullptr, Qt::Window);
        bool modalWhileOpen = false;
        QTimer::singleShot(0, &screen, [&] {
            modalWhileOpen = screen.isVisible() && QApplication::activeModalWidget() == &screen;
            screen.close();
        });
        QtUi().showModal(&screen);
        QVERIFY(modalWhileOpen);
        QVERIFY(!screen.isVisible());
        // Shown again later without the menu being blocked.
        QCOMPARE(screen.windowModality(), Qt::NonModal);
    }

    void messageReturnsTheButtonClicked()
    {
        QString seen;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = box->windowTitle() + QLatin1Char('|') + box->text();
            QCOMPARE(box->icon(), QMessageBox::Question);
            box->button(QMessageBox::No)->click();
        });
        const auto answer =
            QtUi().message(QStringLiteral("Confimação !"), QStringLiteral("Deseja realmente ?"),
                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(seen, QStringLiteral("Confimação !|Deseja realmente ?"));
        QCOMPARE(answer, QMessageBox::No);
    }
};

VANTREL_TEST(QtUiTest, Nothing)

#include "QtUiTest.moc"
