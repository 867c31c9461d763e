// The flows that open a window from a modal screen, worked with the real QtUi: modal screens and
// message boxes wait in their own event loops, and every click and key goes through the window
// system, where Qt drops what a blocked window would get.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/QtUi.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "trips/U_Abastecimento.h"
#include "trips/U_CAbastecimento.h"
#include "trips/U_CadastroViagem.h"
#include "trips/U_ViagemPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

namespace {

// Lookup rows the flows type by name or number: branch 1, the vehicle whose plate is typed,
// employee 10, gate 1 of branch 1 and active supplier 5. The text typed into the combos must match
// these names exactly, so renaming a row here means changing the typed text too.
void cadastros()
{
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
    insertRow("VEICULO", {{"CODVEICULO", 1}, {"PLACA", "RHX4B21"}, {"VEICULO", "SCANIA R450"}});
    insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}});
    insertRow("PORTARIA", {{"CODIGOPORTARIA", 1}, {"CODFILIAL", 1}, {"PORTARIA", "PORTARIA CENTRAL"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}, {"SITUACAO", "A"}});
}

// True only while the screen is shown and is the top of Qt's modal stack. A step therefore waits
// until the screen's own event loop runs, and it stops matching once a message box opens over the
// screen. A screen shown beside a modal one is visible but never up.
bool up(const QWidget *screen)
{
    return screen->isVisible() && QApplication::activeModalWidget() == screen;
}

// Centre of the cell at row 0, column 0, in the coordinates of the view's viewport, which is why
// callers send the double click to the viewport and not to the grid. The grid must already hold a
// row, so the steps check rowCount or wait for the search first.
QPoint firstRow(DataGrid *grid)
{
    QTableView *view = grid->view();
    return view->visualRect(view->model()->index(0, 0)).center();
}

// The fueling typed into the entry, then "Salvar".
void typeFueling(Tf_Abastecimento *s, const QString &valor)
{
    realuser::type(s->data, "03/03/2026");
    realuser::type(s->kmAbs, "120500");
    realuser::type(s->cbCombustivel, "DIESEL S10");
    // Quantity and amount are typed with a decimal comma, the same form the tests later read back
    // from the screens, such as "R$ 270,30".
    realuser::type(s->edtQt, "45,5");
    realuser::type(s->cbFornecedor, "POSTO SUL");
    realuser::type(s->edtValor, valor);
    realuser::click(s->cxButton1);
}

} // namespace

// Each test shows a search screen modeless, then clicks the button that opens a modal screen. That
// click stays inside the modal screen's event loop until the screen closes, so everything done
// inside it is queued beforehand as Script steps. The database is checked only after the loop has
// ended.
class ModalFlowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_ViagemPesquisa *search() const { return m_f->registry.f_ViagemPesquisa; }
    Tf_CadastrodeViagem *record() const { return m_f->registry.f_CadastrodeViagem; }
    Tf_Abastecimento *fueling() const { return m_f->registry.f_Abastecimento; }

    // Branch and plate typed on the new trip, then "Adicionar".
    void addFuelingToNewTrip()
    {
        // Tab after each code leaves the field the way a user would before the next one is used;
        // the record must already be the modal screen on top.
        realuser::type(record()->edtFilial, "1");
        realuser::key(record()->edtFilial, Qt::Key_Tab);
        realuser::type(record()->edtPlaca, "RHX4B21");
        realuser::key(record()->edtPlaca, Qt::Key_Tab);
        realuser::click(record()->cxButton1);
    }

    // Runs the script while `open` waits in the modal screen it opens.
    void work(Script &script, const std::function<void()> &open)
    {
        // The script starts before open is called because open does not return while the modal
        // screen is up, so its steps must already be polling when that loop begins. The wait that
        // follows covers a last step that finishes after open returns, and it gives up after 10000
        // ms or at the first failure, whose text is then reported.
        script.start();
        open();
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
    }

private slots:
    void init()
    {
        // Every test gets a new fixture and the same lookup rows, and cleanup drops the fixture so
        // no screen or row carries over.
        m_f = std::make_unique<RealScreenFixture>();
        cadastros();
    }

    void cleanup() { m_f.reset(); }

    // "Adicionar" on the modal trip record opens the fueling entry beside it, and it takes input.
    void fuelingAddedWhileTheNewTripIsOpen()
    {
        // The trip search stays modeless behind the modal record. The fueling entry is checked
        // only for visibility, because it opens beside the record rather than over it and never
        // becomes the top modal widget.
        m_f->ui.showModeless(search());
        Script script;
        script
            .step(
                "the trip record opens", [this] { return up(record()); }, [this] { addFuelingToNewTrip(); })
            .step(
                "the fueling entry opens", [this] { return fueling()->isVisible(); },
                [this] {
                    // Checking ckPago is what makes the saved fueling carry "S" in
                    // PAGOADIANTAMENTO.
                    realuser::click(fueling()->ckPago);
                    typeFueling(fueling(), "270,30");
                })
            .answer("Abastecimento cadastrado com Sucesso !")
            .step(
                "the fuelings grid shows it", [this] { return record()->DBGrid1->rowCount() == 1; },
                [this] {
                    // The trip's spent amount already includes the fueling before the trip itself
                    // is saved.
                    QCOMPARE(record()->edtValorGasto->text(), "R$ 270,30");
                    realuser::type(record()->cbMotorista, "JOAO DA SILVA");
                    realuser::type(record()->dataSaida, "02/03/2026");
                    realuser::type(record()->edtKmSaida, "120345");
                    realuser::type(record()->cbPortariaSaida, "PORTARIA CENTRAL");
                    realuser::click(record()->btnSalvar);
                })
            .answer("Viagem cadastrado com Sucesso !");
        work(script, [this] { realuser::click(search()->cxButton3); });

        // The fueling typed under the unsaved trip ends up with the id the trip got on saving, and
        // its amount and paid flag come through as typed.
        QVERIFY(!record()->isVisible());
        QCOMPARE(countRows("VIAGEM"), 1);
        const qint64 trip = scalar("SELECT IDVIAGEM FROM VIAGEM").toLongLong();
        QCOMPARE(scalar("SELECT IDVIAGEM FROM ABASTECIMENTO").toLongLong(), trip);
        QCOMPARE(scalar("SELECT VALORTOTAL FROM ABASTECIMENTO").toDouble(), 270.30);
        QCOMPARE(scalar("SELECT PAGOADIANTAMENTO FROM ABASTECIMENTO").toString(), "S");
    }

    // Closing the trip record closes its fueling entry: nothing can be saved under a discarded draft.
    void closingTheTripClosesItsFuelingEntry()
    {
        m_f->ui.showModeless(search());
        Script script;
        script
            .step(
                "the trip record opens", [this] { return up(record()); }, [this] { addFuelingToNewTrip(); })
            .step(
                "the fueling entry opens", [this] { return fueling()->isVisible(); },
                [this] { record()->close(); });
        // The second step closes the record while the entry is still open; once the record's loop
        // ends, both must be hidden.
        work(script, [this] { realuser::click(search()->cxButton3); });
        QVERIFY(!record()->isVisible());
        QVERIFY(!fueling()->isVisible());
    }

    // A double click on a fueling opens it modally over the modal trip record.
    void fuelingChangedFromAnOpenTrip()
    {
        // Trip 4 is stored open with one gate movement and one fueling, key 31, of 100, so the
        // search filtered to trip 4 lists one row and the record's grid lists one fueling.
        insertRow("VIAGEM", {{"IDVIAGEM", 4},
                             {"CODFILIAL", 1},
                             {"PLACA", "RHX4B21"},
                             {"CODFUNC", 10},
                             {"SITUACAO", "ABERTO"}});
        insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", 1},
                                        {"IDVIAGEM", 4},
                                        {"DATASAIDA", QDate(2026, 3, 2)},
                                        {"KMSAIDA", 120345},
                                        {"IDPOTARIASAIDA", 1}});
        insertRow("ABASTECIMENTO", {{"IDABS", 31},
                                    {"IDVIAGEM", 4},
                                    {"CODFILIAL", 1},
                                    {"CODVEICULO", 1},
                                    {"DATA", QDate(2026, 3, 3)},
                                    {"COMBUSTIVEL", 1},
                                    {"CODFORNEC", 5},
                                    {"PAGOADIANTAMENTO", "N"},
                                    {"VALORTOTAL", 100}});
        m_f->ui.showModeless(search());
        search()->consuotaPorcodviagem("4");
        // The search must have finished before the script starts, since the first double click
        // aims at its first row.
        waitForSearch(search());
        Script script;
        script
            .step(
                "the trip record opens",
                [this] { return up(record()) && record()->DBGrid1->rowCount() == 1; },
                [this] {
                    realuser::doubleClick(record()->DBGrid1->view()->viewport(), firstRow(record()->DBGrid1));
                })
            .step(
                "the fueling opens for change", [this] { return up(fueling()); },
                [this] {
                    // The amount field already holds the stored value, so the caret goes to its
                    // end and six backspaces erase from there before the new amount is typed.
                    realuser::click(fueling()->edtValor);
                    realuser::key(fueling()->edtValor, Qt::Key_End);
                    for (int i = 0; i < 6; ++i)
                        realuser::key(fueling()->edtValor, Qt::Key_Backspace);
                    realuser::type(fueling()->edtValor, "130,25");
                    realuser::click(fueling()->cxButton1);
                })
            .answer("Abastecimento alterado com Sucesso !")
            .step(
                "back on the trip record",
                [this] { return up(record()) && record()->DBGrid1->text(0, "VALORTOTAL") == "130,25"; },
                [this] { record()->close(); });
        work(script, [this] {
            realuser::doubleClick(search()->cxGrid1->view()->viewport(), firstRow(search()->cxGrid1));
        });
        // The grid showing "130,25" in the last step proved that the record reloaded its fuelings
        // after the modal entry closed; the database now holds 130.25 under the same key.
        QCOMPARE(scalar("SELECT VALORTOTAL FROM ABASTECIMENTO WHERE IDABS = 31").toDouble(), 130.25);
    }

    // "Imprimir" on the trip search opens the statement's preview in front of it, modal, and the
    // preview takes what the user types (Escape, delivered to its own window, closes it).
    void statementPreviewFromTheTripSearchTakesInput()
    {
        insertRow("VIAGEM", {{"IDVIAGEM", 4},
                             {"CODFILIAL", 1},
                             {"PLACA", "RHX4B21"},
                             {"CODFUNC", 10},
                             {"SITUACAO", "ABERTO"}});
        insertRow(
            "MOVIMENTAPORTARIA",
            {{"IDMOVIMENTACAO", 1}, {"IDVIAGEM", 4}, {"DATASAIDA", QDate(2026, 3, 2)}, {"KMSAIDA", 120345}});
        m_f->ui.showModeless(search());
        search()->consuotaPorcodviagem("4");
        waitForSearch(search());
        // The preview is found by object name among the search screen's children. findChild also
        // finds hidden children, so a null result afterwards means the dialog is gone, not just
        // hidden.
        const auto preview = [this] {
            return search()->findChild<QPrintPreviewDialog *>(QStringLiteral("ReportPreview"));
        };
        Script script;
        script.step(
            "the preview opens", [&] { return preview() && up(preview()); },
            [&] {
                // The preview must be parented to the search screen, as the heading requires it to
                // open in front of that screen.
                QCOMPARE(preview()->parentWidget(), search());
                realuser::key(preview(), Qt::Key_Escape);
            });
        work(script, [this] { realuser::click(search()->cxButton2); });
        // After Escape no preview remains and no modal widget is left, so the search screen takes
        // input again.
        QVERIFY(!preview());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // From the keyboard alone: Enter on the focused "Adicionar" of the modal trip record opens the
    // fueling entry; Esc there asks about the typed value, "Não" keeps it, "Sim" closes the entry; Esc
    // on the trip record asks too (branch and plate were typed) and "Sim" ends the modal record.
    void keyboardThroughTheFuelingEntry()
    {
        // The same question text serves both the fueling entry and the trip record, and openBox
        // finds an open message box by that text.
        const QString question =
            QStringLiteral("Os valores digitados não foram salvos. Fechar a tela assim mesmo ?");
        m_f->ui.showModeless(search());
        Script script;
        script
            .step(
                "the trip record opens", [this] { return up(record()); },
                [this] {
                    realuser::type(record()->edtFilial, "1");
                    realuser::key(record()->edtFilial, Qt::Key_Tab);
                    realuser::type(record()->edtPlaca, "RHX4B21");
                    realuser::key(record()->edtPlaca, Qt::Key_Tab);
                    // Focus is put on Adicionar by code, and Return is sent to the record's
                    // window, where the focused button takes it.
                    record()->cxButton1->setFocus();
                    realuser::key(record(), Qt::Key_Return);
                })
            .step(
                "the fueling entry opens at its date", [this] { return fueling()->isVisible(); },
                [this] {
                    QCOMPARE(fueling()->focusWidget(), fueling()->data);
                    // Typing a value is what makes Esc ask before closing.
                    realuser::type(fueling()->edtValor, "100");
                    realuser::key(fueling(), Qt::Key_Escape);
                })
            .answer(question)
            .step(
                "the entry stays, asked again",
                [this, question] { return fueling()->isVisible() && !realuser::openBox(question); },
                [this] { realuser::key(fueling(), Qt::Key_Escape); })
            .step(
                "the question again", [question] { return realuser::openBox(question) != nullptr; },
                [question] {
                    // By now the first box has been answered "Não" and the entry stayed open; this
                    // second box is answered "Sim", which closes the entry and puts the record
                    // back on top.
                    QMessageBox *box = realuser::openBox(question);
                    realuser::click(box->button(QMessageBox::Yes));
                })
            .step(
                "the entry closed, the trip record up",
                [this] { return !fueling()->isVisible() && up(record()); },
                [this] { realuser::key(record(), Qt::Key_Escape); })
            .step(
                "the trip record asks", [question] { return realuser::openBox(question) != nullptr; },
                [question] { realuser::click(realuser::openBox(question)->button(QMessageBox::Yes)); });
        work(script, [this] { realuser::click(search()->cxButton3); });
        QVERIFY(!record()->isVisible());
        // No fueling was saved, because both screens were closed with "Sim" on the discard
        // question.
        QCOMPARE(countRows("ABASTECIMENTO"), 0);
    }

    // "Novo Abastecimento" on the fueling search opens the entry modally.
    void individualFuelingFromTheFuelingSearch()
    {
        // The fueling search opens the entry modally on its own, with no trip, so branch and plate
        // are typed in the entry itself.
        Tf_CAbastecimento1 *searchFuelings = m_f->registry.f_CAbastecimento1;
        m_f->ui.showModeless(searchFuelings);
        Script script;
        script
            .step(
                "the fueling entry opens", [this] { return up(fueling()); },
                [this] {
                    realuser::type(fueling()->cbFilial, "MATRIZ CURITIBA");
                    realuser::type(fueling()->edtPlaca, "RHX4B21");
                    // Tab after the plate leaves the field before the rest is typed; the saved
                    // CODVEICULO 1 shows that the plate was matched to the vehicle row.
                    realuser::key(fueling()->edtPlaca, Qt::Key_Tab);
                    typeFueling(fueling(), "300");
                })
            .answer("Abastecimento cadastrado com Sucesso !");
        work(script, [searchFuelings] { realuser::click(searchFuelings->cxButton2); });
        QVERIFY(!fueling()->isVisible());
        QCOMPARE(scalar("SELECT CODVEICULO FROM ABASTECIMENTO").toLongLong(), 1);
        // A fueling entered outside any trip is saved with a null IDVIAGEM.
        QVERIFY(scalar("SELECT IDVIAGEM FROM ABASTECIMENTO").isNull());
        QCOMPARE(scalar("SELECT VALORTOTAL FROM ABASTECIMENTO").toDouble(), 300.0);
    }
};

VANTREL_TEST(ModalFlowsTest, Database)

#include "ModalFlowsTest.moc"
