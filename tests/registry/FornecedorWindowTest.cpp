// The supplier form is modal over the search and shows its message box from inside its own event
// loop: worked here with the real QtUi, every click and key through the window system.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/UpperCaseEdit.h"
#include "registry/Tf_CFornecedor.h"
#include "registry/Tf_FornecedorConsulta.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

// Unlike FornecedorTest, uses RealScreenFixture and realuser input, so the modal form's own event
// loop really runs. The script is started before Novo is clicked, because its step and answer have
// to act while that loop is running.
class FornecedorWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_FornecedorConsulta *search() const { return m_f->registry.f_FornecedorConsulta; }
    Tf_CFornecedor *form() const { return m_f->registry.f_CFornecedor; }

private slots:
    void init() { m_f = std::make_unique<RealScreenFixture>(); }

    void cleanup() { m_f.reset(); }

    void newSupplierSavedFromTheModalForm()
    {
        m_f->ui.showModeless(search());
        QVERIFY(QTest::qWaitForWindowExposed(search()));
        Script script;
        // The step waits until the form is visible and is the active modal widget, then types the
        // three required fields and presses save. answer names the text of the message box
        // expected next.
        script
            .step(
                "the supplier form opens",
                [this] { return form()->isVisible() && QApplication::activeModalWidget() == form(); },
                [this] {
                    realuser::type(form()->edtRazao, "transportes rio claro ltda");
                    realuser::type(form()->edtCNPJ, "98.765.432/0001-10");
                    realuser::type(form()->edtFantasia, "rio claro");
                    realuser::click(form()->cxButton3);
                })
            .answer("Fornecedor cadastrado com sucesso !");
        script.start();
        realuser::click(search()->btnNovo);
        // Waits up to 10000 ms. Either the script finishing or a failure text ends the wait, and a
        // failure text is then printed by QVERIFY2.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));

        QVERIFY(!form()->isVisible());
        QCOMPARE(countRows("FORNECEDOR"), 1);
        // The lower-case input was stored in upper case.
        QCOMPARE(scalar("SELECT FANTASIA FROM FORNECEDOR WHERE IDFORNEC = 1").toString(), "RIO CLARO");
        // QTRY_COMPARE retries because the grid may be refreshed only after further events are
        // processed.
        QTRY_COMPARE(search()->cxGrid1->rowCount(), 1);
        QCOMPARE(search()->cxGrid1->text(0, "FANTASIA"), "RIO CLARO");
        QCOMPARE(search()->cxGrid1->text(0, "RAZAOSOCIAL"), "TRANSPORTES RIO CLARO LTDA");
    }
};

VANTREL_TEST(FornecedorWindowTest, Database)

#include "FornecedorWindowTest.moc"
