// The posting opened beside the modal ledger, worked with the real QtUi: clicks and keys go through
// the window system, where Qt drops what a blocked window would get.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "app/ScreenRegistry.h"
#include "common/BackgroundSearch.h"
#include "common/DataGrid.h"
#include "finance/Tf_LancarTransacao.h"
#include "finance/Tf_TransacoesFinanceira.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

// Works the posting window with real input events, following a realuser::Script. Each step waits
// for its condition, then acts, while the ledger runs modally.
class PostingWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_TransacoesFinanceira *ledger() const { return m_f->registry.f_TransacoesFinanceira; }
    Tf_LancarTransacao *posting() const { return m_f->registry.f_LancarTransacao; }

private slots:
    void init()
    {
        m_f = std::make_unique<RealScreenFixture>();
        // Seeds only what this test needs: one branch, bank and account, and two suppliers whose
        // names both contain "POSTO", so a search for "posto" lists two rows.
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
        insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BANCO DO BRASIL"}});
        insertRow("CONTA", {{"IDCONTA", 1}, {"IDBANCO", 1}, {"DESCRICAO", "AG:1234 CONTA:5678"}});
        insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}});
        insertRow("FORNECEDOR", {{"IDFORNEC", 6}, {"FANTASIA", "POSTO NORTE"}});
    }

    void cleanup() { m_f.reset(); }

    void postingBesideTheModalLedgerTakesInput()
    {
        const auto grid = [this] {
            return posting()->DBGrid1;
        };
        Script script;
        script
            .step(
                "the ledger opens modally",
                [this] { return ledger()->isVisible() && QApplication::activeModalWidget() == ledger(); },
                [this] {
                    // operacao is set to 0 before showing. The posting is opened modeless with the
                    // ledger as its parent while the ledger is the active modal window.
                    posting()->operacao = 0;
                    m_f->ui.showModeless(posting(), ledger());
                })
            .step(
                "the posting opens beside it", [this] { return posting()->isActiveWindow(); },
                [this] {
                    // The amount is typed with a decimal comma; the check at the end reads 150.75
                    // from the table.
                    realuser::type(posting()->Edit3, "150,75");
                    realuser::type(posting()->Edit1, "posto");
                })
            .step(
                "the suppliers are listed",
                [this, grid] {
                    // Acts only once the background search has finished and the grid holds both
                    // suppliers.
                    return !posting()->findChild<BackgroundSearch *>()->busy() && grid()->rowCount() == 2;
                },
                [this, grid] {
                    QTableView *view = grid()->view();
                    // Clicks the centre of the cell in row 1, column 1. The checks below expect
                    // that row to be POSTO NORTE, id 6.
                    realuser::click(view->viewport(), view->visualRect(view->model()->index(1, 1)).center());
                    realuser::click(posting()->SpeedButton1);
                })
            .answer(QStringLiteral("Registro Salvo com Sucesso !\nTransação nº 000000000001"))
            .step(
                "the posting closes", [this] { return !posting()->isVisible(); },
                [this] { realuser::click(ledger()->Label6); });
        // The script is started before showModal, so that its steps run once the modal ledger is
        // up.
        script.start();
        m_f->ui.showModal(ledger());
        // Passes when every step ran, and stops early on the first step that fails, with a
        // ten-second limit.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));

        QCOMPARE(posting()->Edit1->text(), QStringLiteral("POSTO NORTE"));
        QCOMPARE(countRows("TRANSACOES"), 1);
        QCOMPARE(scalar("SELECT VALOR FROM TRANSACOES").toDouble(), 150.75);
        // The chosen counterparty is stored by its id: 6 is POSTO NORTE, not POSTO SUL.
        QCOMPARE(scalar("SELECT IDDESTINATARIO FROM TRANSACOES").toLongLong(), 6);
    }
};

VANTREL_TEST(PostingWindowTest, Database)

#include "PostingWindowTest.moc"
