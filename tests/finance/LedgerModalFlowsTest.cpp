// The windows the modal ledger opens, worked with the real QtUi: clicks and keys go through the
// window system, where Qt drops what a blocked window would get.
#include "LedgerFixture.h"
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/ScreenRegistry.h"
#include "common/RecordPanelList.h"

#include <QApplication>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;
using namespace ledgerfixture;
using realuser::Script;

namespace {

bool up(const QWidget *screen)
{
    return screen->isVisible() && QApplication::activeModalWidget() == screen;
}

} // namespace

class LedgerModalFlowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_TransacoesFinanceira *ledger() const { return m_f->registry.f_TransacoesFinanceira; }
    Tf_LancarTransacao *posting() const { return m_f->registry.f_LancarTransacao; }

    void work(Script &script)
    {
        script.start();
        m_f->ui.showModal(ledger());
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
    }

private slots:
    void init()
    {
        m_f = std::make_unique<RealScreenFixture>();
        cadastros();
        post({1, 1, 1, 250.0, at(2)});
    }
    void cleanup() { m_f.reset(); }

    // "Imprimir" on the modal ledger opens the preview in front of it, and the preview takes what
    // the user types (Escape, delivered to its own window, closes it); "X" then closes the ledger.
    void previewFromTheLedgerTakesInput()
    {
        const auto preview = [this] {
            return ledger()->findChild<QPrintPreviewDialog *>(QStringLiteral("ReportPreview"));
        };
        Script script;
        script
            .step(
                "the ledger lists the transaction",
                [this] { return up(ledger()) && ledger()->DBCtrlGrid1->rowCount() == 1; },
                [this] { realuser::click(ledger()->SpeedButton6); })
            .step(
                "the preview opens", [&] { return preview() && up(preview()); },
                [&] {
                    QCOMPARE(preview()->parentWidget(), ledger());
                    realuser::key(preview(), Qt::Key_Escape);
                })
            .step(
                "the preview closes", [&] { return !preview() && up(ledger()); },
                [this] { realuser::click(ledger()->Label6); });
        work(script);
        QVERIFY(!ledger()->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Novo" on the modal ledger opens the posting beside it, and the posting takes clicks: its
    // "Voltar" closes it.
    void postingFromTheLedgerTakesInput()
    {
        const auto postingUp = [this] {
            return posting()->isVisible() && QApplication::activeWindow() == posting();
        };
        Script script;
        script
            .step(
                "the ledger opens", [this] { return up(ledger()); },
                [this] { realuser::click(ledger()->SpeedButton5); })
            .step("the posting opens", postingUp,
                  [this] {
                      QCOMPARE(posting()->operacao, 0);
                      QCOMPARE(posting()->parentWidget(), ledger());
                      realuser::click(posting()->SpeedButton2);
                  })
            .step(
                "the posting closed by its own button",
                [this] { return !posting()->isVisible() && up(ledger()); },
                [this] { realuser::click(ledger()->Label6); });
        work(script);
        QVERIFY(!ledger()->isVisible());
    }
};
VANTREL_TEST(LedgerModalFlowsTest, Database)

#include "LedgerModalFlowsTest.moc"
