// The record form is modal over the employee search and asks before it writes: worked here with
// the real QtUi, every click and key going through the window system.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/UpperCaseEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

// Each test gets a new RealScreenFixture holding one branch, employee 10 named "JOSE PEREIRA" and
// one licence for him, so a search for "JOSE" finds exactly one row.
class StaffModalFlowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<RealScreenFixture>();
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
        insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"CODFILIAL", 1}, {"NOME", "JOSE PEREIRA"}});
        insertRow("HABILITACAO", {{"CODHABILITACAO", 1},
                                  {"CODFUNCIONARIO", 10},
                                  {"HABILITACAO", "444"},
                                  {"CATEGORIA", "D"},
                                  {"OE", "PR"}});
    }

    void cleanup() { m_f.reset(); }

    // Search, double click, change, "Salvar", "Yes": the form closes and the list shows the change.
    void employeeChangedThroughTheRecordForm()
    {
        Tf_EditaFuncionario *search = m_f->registry.f_EditaFuncionario;
        Tf_Funcionario *form = m_f->registry.f_Funcionario;
        m_f->ui.showModeless(search);
        QVERIFY(QTest::qWaitForWindowExposed(search));
        // Typing goes through real key events, and waitForSearch then waits for the grid to
        // refresh before the count is read.
        realuser::type(search->edtFuncionario, "JOSE");
        waitForSearch(search);
        QCOMPARE(search->cxGrid1->rowCount(), 1);

        // The script is built and started before the double click that opens the form, so it is
        // already waiting when the modal form appears.
        Script script;
        script
            .step(
                "the record form opens",
                [form] { return form->isVisible() && QApplication::activeModalWidget() == form; },
                [form] {
                    realuser::click(form->edtNome);
                    // Clicking can leave the caret mid-text; End moves it to the end so " NETO" is
                    // appended to the name.
                    realuser::key(form->edtNome, Qt::Key_End);
                    realuser::type(form->edtNome, " NETO");
                    realuser::click(form->cxButton1);
                })
            .answer(QStringLiteral("Deseja realmente altera os dados do funcionario ?"))
            .answer(QStringLiteral("Cadastro alterado com sucesso !"));
        script.start();
        QTableView *view = search->cxGrid1->view();
        realuser::doubleClick(view->viewport(), view->visualRect(view->model()->index(0, 0)).center());
        // The wait ends on completion or on the first failed step, up to 10 seconds, and the next
        // line reports any failure text.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));

        QVERIFY(!form->isVisible());
        QCOMPARE(scalar("SELECT NOME FROM FUNCIONARIO WHERE MATRICULA = 10").toString(), "JOSE PEREIRA NETO");
        // The search refreshes after the form closes, so the test waits again before reading the
        // grid.
        waitForSearch(search);
        QCOMPARE(search->cxGrid1->text(0, "NOME"), "JOSE PEREIRA NETO");
    }
};

VANTREL_TEST(StaffModalFlowTest, Database)

#include "StaffModalFlowTest.moc"
