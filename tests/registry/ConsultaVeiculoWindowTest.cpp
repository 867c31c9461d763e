// The vehicle form is modal over the vehicle search and shows its message box from inside its own
// event loop: worked here with the real QtUi, every click and key through the window system.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "registry/TF_ConsultaVeiculo.h"
#include "registry/Tf_Veiculo.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

// Every test builds a RealScreenFixture, so message boxes are real ones; a realuser::Script waits
// for each step's condition, then runs its action, and its answer entries handle the message box
// that shows the given text.
class ConsultaVeiculoWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    TF_ConsultaVeiculo *search() const { return m_f->registry.F_ConsultaVeiculo; }
    Tf_Veiculo *form() const { return m_f->registry.f_Veiculo; }

    // Both checks are needed: the form must be visible and also be the modal widget, so a step
    // acts only once the form's own modal loop is running.
    bool formUp() const { return form()->isVisible() && QApplication::activeModalWidget() == form(); }

    // Runs the script while `open` waits in the modal vehicle form it opens.
    void work(Script &script, const std::function<void()> &open)
    {
        // The script starts before open(), because open() does not return while the modal form is
        // up; the script then runs from the event loop.
        script.start();
        open();
        // Waits up to 10 s for the script to finish or report a failure, whose text is printed.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
    }

private slots:
    void init()
    {
        m_f = std::make_unique<RealScreenFixture>();
        insertRow("FILIAL", {{"CODIGO", 3}, {"FANTASIA", "MATRIZ"}});
        insertRow("MODELO", {{"CODMODELO", 1}, {"MODELO", "R450"}, {"CODLAYOUT", 1}});
        m_f->ui.showModeless(search());
        // The window is waited for only until exposed, not until active.
        QVERIFY(QTest::qWaitForWindowExposed(search()));
    }

    void cleanup() { m_f.reset(); }

    void newVehicleSavedFromNovo()
    {
        Script script;
        script
            .step(
                "the vehicle form opens", [this] { return formUp(); },
                [this] {
                    // Typed in lower case; the saved row and the grid hold it upper-cased, "SCANIA
                    // R450 BRANCO".
                    realuser::type(form()->edtVeiculo, "scania r450 branco");
                    // What the model picker writes when a model is chosen there.
                    form()->edtModelo->setText("R450");
                    realuser::type(form()->cbEmpresa, "3 - MATRIZ");
                    realuser::type(form()->cbCentrodecusto, "OPERACAO");
                    realuser::type(form()->cbGrupoVeiculo, "CAVALO MECANICO");
                    realuser::type(form()->cbMedida, "KM");
                    realuser::type(form()->cbCombustivel1, "DIESEL S10");
                    // The Brazilian format "1.500,00" is read as 1500, as checked below.
                    realuser::type(form()->edtCapacidade1, "1.500,00");
                    realuser::type(form()->edtPlaca, "rhx4b21");
                    realuser::click(form()->Button1);
                })
            .answer("Veiculo cadastrado com Sucesso !");
        // "Novo" opens the form modal; the script fills and saves it while that click waits.
        work(script, [this] { realuser::click(search()->cxButton2); });

        QVERIFY(!form()->isVisible());
        QCOMPARE(countRows("VEICULO"), 1);
        // The branch chosen by its text "3 - MATRIZ" is stored as code 3.
        QCOMPARE(scalar("SELECT CODFILIAL FROM VEICULO WHERE PLACA = 'RHX4B21'").toInt(), 3);
        QCOMPARE(scalar("SELECT CAPACIDADE1 FROM VEICULO WHERE PLACA = 'RHX4B21'").toDouble(), 1500.0);
        // The form reloaded the search after its save.
        waitForSearch(search());
        QTRY_COMPARE(search()->cxGrid1->rowCount(), 1);
        QCOMPARE(search()->cxGrid1->text(0, "VEICULO"), "SCANIA R450 BRANCO");
        QCOMPARE(search()->cxGrid1->text(0, "FANTASIA"), "MATRIZ");
    }

    void vehicleChangedFromADoubleClick()
    {
        // Only the columns this change needs; the rest stay null.
        insertRow("VEICULO", {{"CODVEICULO", 4},
                              {"VEICULO", "SCANIA R450"},
                              {"PLACA", "RHX4B21"},
                              {"CODMODELO", 1},
                              {"CODGRUPO", 1},
                              {"CODFILIAL", 3},
                              {"CODCENTRODECUSTO", 1},
                              {"CODMEDIDA", 1},
                              {"CODCOMBUSTIVEL1", 1},
                              {"CAPACIDADE1", 500},
                              {"ANOFABRICADO", QDate(2019, 5, 10)},
                              {"ANOMODELO", QDate(2020, 1, 2)},
                              {"COR", "BRANCO"}});
        realuser::click(search()->cxButton1);
        waitForSearch(search());
        QCOMPARE(search()->cxGrid1->rowCount(), 1);
        Script script;
        script
            .step(
                "the vehicle form opens with the vehicle",
                [this] { return formUp() && form()->edtPlaca->text() == "RHX4B21"; },
                [this] {
                    realuser::click(form()->edtCor);
                    // End and six Backspaces remove the six letters of "BRANCO" before "azul" is
                    // typed.
                    realuser::key(form()->edtCor, Qt::Key_End);
                    for (int i = 0; i < 6; ++i)
                        realuser::key(form()->edtCor, Qt::Key_Backspace);
                    realuser::type(form()->edtCor, "azul");
                    realuser::click(form()->Button1);
                })
            .answer("Veiculo Alterado com Sucesso !");
        QTableView *view = search()->cxGrid1->view();
        // The view pointer is captured by value; the double click opens the form modal and waits
        // in it.
        work(script, [view] {
            realuser::doubleClick(view->viewport(), view->visualRect(view->model()->index(0, 1)).center());
        });

        QVERIFY(!form()->isVisible());
        QCOMPARE(scalar("SELECT COR FROM VEICULO WHERE CODVEICULO = 4").toString(), "AZUL");
        // Columns the user did not touch are written back unchanged.
        QCOMPARE(scalar("SELECT CAPACIDADE1 FROM VEICULO WHERE CODVEICULO = 4").toDouble(), 500.0);
        QCOMPARE(scalar("SELECT ANOFABRICADO FROM VEICULO WHERE CODVEICULO = 4").toDate(),
                 QDate(2019, 5, 10));
        waitForSearch(search());
        // The reload after the save shows the new colour in the grid.
        QTRY_COMPARE(search()->cxGrid1->text(0, "COR"), "AZUL");
    }
};

VANTREL_TEST(ConsultaVeiculoWindowTest, Database)

#include "ConsultaVeiculoWindowTest.moc"
