// A screen not built yet, opened modally from the menu with the real QtUi: the user gets out of it
// with its button or with Esc, and the menu takes input again.
#include "app/UnbuiltScreen.h"

#include "RealUser.h"
#include "ScreenFixture.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "app/Tf_Principal.h"
#include "finance/Tf_TransacoesFinanceira.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

class UnbuiltScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_TransacoesFinanceira *ledger() const { return m_f->registry.f_TransacoesFinanceira; }

private slots:
    void init()
    {
        m_f = std::make_unique<RealScreenFixture>();
        m_f->ui.showModeless(m_f->registry.f_Principal);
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
            "the ledger opens modally",
            [this] { return ledger()->isVisible() && QApplication::activeModalWidget() == ledger(); },
            [this, byEscape] {
                QCOMPARE(ledger()->windowTitle(), QStringLiteral("Transações Bancária"));
                QVERIFY(!ledger()->windowFlags().testFlag(Qt::FramelessWindowHint));
                if (byEscape)
                    realuser::key(ledger(), Qt::Key_Escape);
                else
                    realuser::click(ledger()->btnFechar);
            });
        script.start();
        m_f->registry.f_Principal->ransaes1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
        QVERIFY(!ledger()->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

VANTREL_TEST(UnbuiltScreenTest, Database)

#include "UnbuiltScreenTest.moc"
