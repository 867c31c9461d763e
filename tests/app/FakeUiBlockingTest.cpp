#include "FakeUi.h"
#include "TestRunner.h"
#include "WindowBlocking.h"

#include <QLineEdit>
#include <QTest>

using namespace testsupport;

namespace {

QWidget *window(const char *name)
{
    auto *w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(QLatin1String(name));
    new QLineEdit(w);
    return w;
}

QString blocker(QWidget *w)
{
    const QWidget *modal = blockingWindow(w->findChild<QLineEdit *>());
    return modal ? modal->objectName() : QString();
}

} // namespace

// The FakeUi keeps Qt's rule for modal windows, so that a test cannot work a window a user could not.
class FakeUiBlockingTest : public QObject {
    Q_OBJECT

private slots:
    void modalScreensBlockWhatTheyDoNotOwn()
    {
        FakeUi ui;
        // Declared owners first: an owned window goes before its owner.
        std::unique_ptr<QWidget> menu(window("menu")), search(window("search")), record(window("record")),
            entry(window("entry")), stray(window("stray"));
        ui.showModeless(menu.get());
        ui.showModeless(search.get(), menu.get());
        QCOMPARE(blocker(search.get()), QString());

        ui.showModal(record.get(), search.get());
        QCOMPARE(blocker(record.get()), QString());
        QCOMPARE(blocker(search.get()), "record");
        QCOMPARE(blocker(menu.get()), "record");

        // Opened from the modal screen: its own window; opened from elsewhere: blocked.
        ui.showModeless(entry.get(), record.get());
        QCOMPARE(blocker(entry.get()), QString());
        ui.showModeless(stray.get());
        QCOMPARE(blocker(stray.get()), "record");

        // The newest modal window decides.
        ui.showModal(entry.get(), record.get());
        QCOMPARE(blocker(record.get()), "entry");
        QCOMPARE(blocker(entry.get()), QString());
        entry->close();
        QCOMPARE(blocker(record.get()), QString());

        // Closing the owner closes what it owns; then nothing is blocked.
        ui.showModeless(entry.get(), record.get());
        record->close();
        QVERIFY(!entry->isVisible());
        QCOMPARE(blocker(search.get()), QString());
        QCOMPARE(blocker(stray.get()), QString());
    }
};

VANTREL_TEST(FakeUiBlockingTest, Nothing)

#include "FakeUiBlockingTest.moc"
