// The vehicle form is modal (the search shows it), opens the model picker modal over itself and
// shows its message boxes from inside its own event loop: worked here with the real QtUi, every
// click and key through the window system.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "registry/Tf_Modelo.h"
#include "registry/Tf_Veiculo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace testsupport;
using realuser::Script;

// Drives the vehicle form as a user would, through a Script whose steps each wait for a window
// state and then act on it. The fixture is rebuilt for every test method.
class VeiculoWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    // Both accessors read the current fixture's registry. They are only valid between init and
    // cleanup, because cleanup resets m_f.
    Tf_Veiculo *form() const { return m_f->registry.f_Veiculo; }
    Tf_Modelo *picker() const { return m_f->registry.f_Modelo; }

    // A form hidden behind the picker is still visible but is not the active modal widget. This
    // lets each step tell which window is on top.
    static bool modal(QWidget *screen)
    {
        return screen->isVisible() && QApplication::activeModalWidget() == screen;
    }

private slots:
    // Each test gets fresh screens and a fresh real QtUi. cleanup destroys them before the next
    // test builds its own.
    void init() { m_f = std::make_unique<RealScreenFixture>(); }

    void cleanup() { m_f.reset(); }

    void modelPickedAndDuplicatePlateCorrectedInTheModalForm()
    {
        // The existing vehicle's plate QWE4R56 is what the typed plate will duplicate. This is the
        // only model row, so the picker's first grid row is model 4.
        insertRow("FILIAL", {{"CODIGO", 3}, {"FANTASIA", "MATRIZ"}});
        insertRow("MODELO", {{"CODMODELO", 4}, {"MODELO", "R 450"}, {"CODLAYOUT", 1}});
        insertRow("VEICULO", {{"CODVEICULO", 1}, {"PLACA", "QWE4R56"}});
        // The form is put into a known state before it is shown: operation 0, a cleared screen,
        // fixed dates and filled combo lists.
        form()->operacao = 0;
        form()->limpaTela();
        form()->dtFabricacao->setDate(QDate(2024, 1, 15));
        form()->dtModelo->setDate(QDate(2025, 1, 15));
        form()->preencheComboBox();

        // The script runs inside the modal loops that showModal enters. answer names a message box
        // the previous action raises, and the step after it checks that box is gone.
        Script script;
        script
            .step(
                "the vehicle form opens", [this] { return modal(form()); },
                [this] {
                    // The text is typed in lower case. The stored name checked at the end is
                    // "SCANIA R450", so the upper-casing happens in the form.
                    realuser::type(form()->edtVeiculo, "scania r450");
                    realuser::click(form()->cxButton2);
                })
            .step(
                "the model picker opens over it", [this] { return modal(picker()); },
                [this] {
                    QTableView *grid = picker()->DBGrid1->view();
                    // The cell's visualRect is in viewport coordinates, so the double-click goes
                    // to the viewport. It lands on row 0, the model inserted above.
                    const QRect row = grid->visualRect(grid->model()->index(0, 1));
                    realuser::doubleClick(grid->viewport(), row.center());
                })
            .step(
                "the picker closes, back in the form",
                [this] { return !picker()->isVisible() && modal(form()); },
                [this] {
                    realuser::type(form()->cbEmpresa->lineEdit(), "3 - matriz");
                    realuser::type(form()->cbGrupoVeiculo->lineEdit(), "truck");
                    realuser::type(form()->cbCentrodecusto->lineEdit(), "operacao");
                    realuser::type(form()->cbMedida->lineEdit(), "km");
                    realuser::type(form()->cbCombustivel1->lineEdit(), "diesel s10");
                    // The capacity is typed with a comma as the decimal sign and a dot for
                    // thousands. The final check reads it back as 1200.0.
                    realuser::type(form()->edtCapacidade1, "1.200,00");
                    // After upper-casing, this equals the plate already stored, so the first save
                    // is refused with the duplicate-plate box.
                    realuser::type(form()->edtPlaca, "qwe4r56");
                    realuser::click(form()->Button1);
                })
            .answer("A PLACA INFORMADO JA ESTA CADASTRADA !")
            .step(
                "the form stays open with what was typed",
                [this] {
                    // Returning true needs both conditions: the refusal box has closed, and the
                    // form is still the modal window.
                    return modal(form()) &&
                           realuser::openBox("A PLACA INFORMADO JA ESTA CADASTRADA !") == nullptr;
                },
                [this] {
                    realuser::click(form()->edtPlaca);
                    // End followed by two Backspaces removes "56". Typing "99" then makes the
                    // plate QWE4R99, which is the one the queries below look for.
                    realuser::key(form()->edtPlaca, Qt::Key_End);
                    for (int i = 0; i < 2; ++i)
                        realuser::key(form()->edtPlaca, Qt::Key_Backspace);
                    realuser::type(form()->edtPlaca, "99");
                    realuser::click(form()->Button1);
                })
            .answer("Veiculo cadastrado com Sucesso !");
        // The script starts before showModal, because showModal only returns once the form closes.
        // It is the running script that closes it.
        script.start();
        m_f->ui.showModal(form());
        // The wait ends early as soon as a step fails, or fails after 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));

        QVERIFY(!form()->isVisible());
        // Two rows means the seeded vehicle plus the new one. The refused save added no row.
        QCOMPARE(countRows("VEICULO"), 2);
        // On PostgreSQL the refused save used up a key, so the vehicle is found by its plate.
        const auto stored = [](const char *column) {
            return scalar(
                QStringLiteral("SELECT %1 FROM VEICULO WHERE PLACA = 'QWE4R99'").arg(QLatin1String(column)));
        };
        QCOMPARE(stored("CODMODELO").toInt(), 4);
        QCOMPARE(stored("VEICULO").toString(), "SCANIA R450");
        QCOMPARE(stored("CAPACIDADE1").toDouble(), 1200.0);
    }
};

VANTREL_TEST(VeiculoWindowTest, Database)

#include "VeiculoWindowTest.moc"
