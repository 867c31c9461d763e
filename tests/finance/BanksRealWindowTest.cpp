// The bank register worked with the real QtUi: its success message opens over the modal screen.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "common/DataGrid.h"
#include "finance/Tf_CadastraBanco.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

// Drives the bank register through the real UI with a realuser Script. Each step names a condition
// to wait for and an action to take, and answer() deals with the message box that opens between
// the steps.
class BanksRealWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_CadastraBanco *form() const { return m_f->registry.f_CadastraBanco; }

    // True only while the screen is shown and is itself the active modal widget, so it turns false
    // while a message box sits over it.
    static bool up(const QWidget *screen)
    {
        return screen->isVisible() && QApplication::activeModalWidget() == screen;
    }

private slots:
    void init() { m_f = std::make_unique<RealScreenFixture>(); }
    void cleanup() { m_f.reset(); }

    // The first step saves a bank, the success message is answered, and the second step waits for
    // the grid's one row before Escape closes the register.
    void successMessageOverTheModalRegisterTakesInput()
    {
        Script script;
        script
            .step(
                "the register opens", [this] { return up(form()); },
                [this] {
                    realuser::type(form()->Edit1, "banco do brasil");
                    realuser::click(form()->SpeedButton1);
                })
            .answer("Banco Cadastrado com Sucesso !")
            .step(
                "the register lists the new bank",
                [this] { return up(form()) && form()->DBGrid1->rowCount() == 1; },
                [this] { realuser::key(form()->DBGrid1->view(), Qt::Key_Escape); });
        // The script starts before the register is shown, so it is already watching when the
        // screen comes up.
        script.start();
        m_f->ui.showModal(form());
        // Waits up to 10 seconds for the script to end or fail.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));

        // Escape closed the register, and the typed name was stored upper-cased.
        QVERIFY(!form()->isVisible());
        QCOMPARE(scalar("SELECT BANCO FROM BANCO WHERE IDBANCO = 1").toString(), "BANCO DO BRASIL");
    }
};

VANTREL_TEST(BanksRealWindowTest, Database)

#include "BanksRealWindowTest.moc"
