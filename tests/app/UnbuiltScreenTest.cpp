// A screen not built yet, opened modally over the menu with the real QtUi: the user gets out of it
// with its button or with Esc, and the menu takes input again.
#include "app/UnbuiltScreen.h"

#include "RealUser.h"
#include "ScreenFixture.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "app/LayoutOnlyScreens.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "app/Tf_Principal.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

class UnbuiltScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    // Looked up in the registry each time, because m_f is rebuilt for every data row.
    Tf_CDocumentacao *unbuilt() const { return m_f->registry.f_CDocumentacao; }

private slots:
    void init()
    {
        // A fresh fixture for each row, so the Esc row starts from the same state as the Fechar
        // row.
        m_f = std::make_unique<RealScreenFixture>();
        m_f->ui.showModeless(m_f->registry.f_Principal);
        // The menu must be the active window before the modal screen is opened over it.
        QVERIFY(QTest::qWaitForWindowActive(m_f->registry.f_Principal));
    }

    void cleanup() { m_f.reset(); }

    void leftByTheUser_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Fechar") << false;
        QTest::newRow("Esc") << true;
    }

    void leftByTheUser()
    {
        QFETCH(bool, byEscape);
        Script script;
        script.step(
            "the screen opens modally",
            [this] { return unbuilt()->isVisible() && QApplication::activeModalWidget() == unbuilt(); },
            [this, byEscape] {
                QCOMPARE(unbuilt()->windowTitle(), QStringLiteral("Cadastro de Documentação"));
                QVERIFY(!unbuilt()->windowFlags().testFlag(Qt::FramelessWindowHint));
                if (byEscape)
                    realuser::key(unbuilt(), Qt::Key_Escape);
                else
                    realuser::click(unbuilt()->btnFechar);
            });
        // Started before showModal, so the step is already waiting for its condition when the
        // screen appears.
        script.start();
        m_f->ui.showModal(unbuilt(), m_f->registry.f_Principal);
        // Waits up to ten seconds for the step to run or to fail; a failure then ends the row with
        // the script's own message.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
        QVERIFY(!unbuilt()->isVisible());
        // The row counts the menu as free again only when no modal widget is left.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

VANTREL_TEST(UnbuiltScreenTest, Database)

#include "UnbuiltScreenTest.moc"
