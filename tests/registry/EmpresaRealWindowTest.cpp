// The branch change worked with the real QtUi: the question and the confirmation are real message
// boxes, and the form's activation after each must not throw it back into new mode.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/UpperCaseEdit.h"
#include "registry/Tf_Empresa.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

class EmpresaRealWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_Empresa *form() const { return m_f->registry.f_Empresa; }

    // Tab 0 holds the name field. The script expects the question and then the success message, in
    // that order, and is started before the click because the question's box opens inside it.
    void save(const QString &fantasia)
    {
        form()->findChild<QTabWidget *>("cxPageControl1")->setCurrentIndex(0);
        form()->edtFantasia->clear();
        realuser::type(form()->edtFantasia, fantasia);
        Script script;
        script
            .answer(QStringLiteral(" Deseja realmente altera o cadastro da filial ?\r\n"
                                   " a alteração pode ser que impaquita em algum processo !"))
            .answer(QStringLiteral("Cadastro Alterado com Sucesso !"));
        script.start();
        realuser::click(form()->BtnSalva);
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
    }

private slots:
    void init()
    {
        // Two branches; the form is shown only by the test.
        m_f = std::make_unique<RealScreenFixture>();
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ"}});
        insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "SANTOS"}});
    }

    void cleanup() { m_f.reset(); }

    void changeStaysInEditModeAfterItsMessages()
    {
        m_f->ui.showModeless(form());
        QVERIFY(QTest::qWaitForWindowActive(form()));
        // Tab 2 holds the grid; row 1 is SANTOS, and clicking it opens that branch for a change.
        form()->findChild<QTabWidget *>("cxPageControl1")->setCurrentIndex(2);
        QTableView *view = form()->cxGrid1->view();
        realuser::click(view->viewport(), view->visualRect(view->model()->index(1, 1)).center());
        QCOMPARE(form()->edtFantasia->text(), QStringLiteral("SANTOS"));

        save("GUARUJA");
        // Still in change mode after the two message boxes and the activation that follows them.
        QCOMPARE(form()->operacao, 1);
        // The second save must change branch 2 again rather than add a branch.
        save("BERTIOGA");

        QCOMPARE(scalar("SELECT FANTASIA FROM FILIAL WHERE CODIGO = 2").toString(),
                 QStringLiteral("BERTIOGA"));
        // Branch 1 keeps its name and no row is added.
        QCOMPARE(scalar("SELECT FANTASIA FROM FILIAL WHERE CODIGO = 1").toString(), QStringLiteral("MATRIZ"));
        QCOMPARE(countRows("FILIAL"), 2);
    }
};

VANTREL_TEST(EmpresaRealWindowTest, Database)

#include "EmpresaRealWindowTest.moc"
