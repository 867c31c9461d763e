/*
 * Tests the vehicle search screen TF_ConsultaVeiculo and the vehicle form Tf_Veiculo it opens,
 * with FakeUi recording each message box as a log line and answering it from the queued
 * ui().answers. Each test gets a fresh ScreenFixture from init(), seeded with branches 3 and 5 and
 * model 1, and the search shown modeless and active; cleanup() destroys it before the next test.
 * The helpers act as the user: storeVehicle writes rows, pesquisar types the branch filter, clicks
 * "Pesquisar" (cxButton1) and waits for waitForSearch, and clickRow or doubleClickRow hit a grid
 * row. Assertions then read the grid's model by field name, the form's widgets, the FakeUi log and
 * texts, and the database through scalar and countRows.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/GridBandHeader.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "registry/TF_ConsultaVeiculo.h"
#include "registry/Tf_Veiculo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// FakeUi's log line for the delete question: title, text, icon and buttons, answered through
// ui().answers.
const QString Question =
    QStringLiteral("message \"Atenção !\" \"Deseja realmente excluir o veiculo ?\" Information Ok|Cancel");
// Logged only after the question above is answered Ok and the row is gone.
const QString Deleted =
    QStringLiteral("message \"Confirmação !\" \"Veiculo Excluido Com Sucesso !\" Information Ok");
// Compared through ui().texts(), which holds only the message text, not the whole log line.
const QString NotANumber = QStringLiteral("O campo Filial deve conter um número inteiro.");

// A vehicle whose every code finds a seeded reference row or a branch of init().
void storeVehicle(qint64 code, qint64 filial, const QVariantHash &columns = {})
{
    // The codes match what the form test expects to read back: CODCENTRODECUSTO 3 as "MANUTENCAO",
    // CODCOMBUSTIVEL2 5 as "ARLA 32", CODTIPOPROPRIETARIO 2 as "AGREGADO". PLACA pads the code to
    // four digits, so code 4 gives "ABC0004".
    QVariantHash row{{"CODVEICULO", code},
                     {"VEICULO", QStringLiteral("CAVALO %1").arg(code)},
                     {"PLACA", QStringLiteral("ABC%1").arg(code, 4, 10, QLatin1Char('0'))},
                     {"CODMODELO", 1},
                     {"CODGRUPO", 1},
                     {"CODFILIAL", filial},
                     {"CODCENTRODECUSTO", 3},
                     {"SITUACAO", "ATIVO"},
                     {"CODMEDIDA", 1},
                     {"CODCOMBUSTIVEL1", 1},
                     {"CAPACIDADE1", 500},
                     {"CODCOMBUSTIVEL2", 5},
                     {"CAPACIDADE2", 60.5},
                     {"CODTIPOPROPRIETARIO", 2},
                     {"NOMEPROPRIETARIO", "TRANSPORTES SILVA"},
                     {"CIDADE", "CURITIBA"},
                     {"UF", "PR"},
                     {"RNTRCANTT", "12345678"},
                     {"ANOFABRICADO", QDate(2019, 5, 10)},
                     {"ANOMODELO", QDate(2020, 1, 2)},
                     {"RENAVAM", QStringLiteral("R%1").arg(code)},
                     {"CHASSI", QStringLiteral("9BSR%1").arg(code)},
                     {"CODTIPO", 1},
                     {"COR", "BRANCO"},
                     {"MOTORIZADO", 1}};
    // QHash::insert of a hash replaces the defaults that have the same key, so a caller overrides
    // single columns, e.g. {"MOTORIZADO", 0}, or stores a typed null.
    row.insert(columns);
    insertRow("VEICULO", row);
}

// Reads one field's column for every grid row in order, found by field name through columnIndex,
// so hidden columns can be read too; the text is the model's display text, so a date comes out as
// "10/05/2019" and a null as "".
QStringList shown(const DataGrid *grid, const QString &field)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->view()->model()->index(row, grid->columnIndex(field)).data().toString();
    return texts;
}

// visualRect is in viewport coordinates, which is where clickAt and doubleClickAt send the mouse.
QPoint rowCentre(const DataGrid *grid, int row)
{
    QTableView *view = grid->view();
    return view->visualRect(view->model()->index(row, 1)).center();
}

// A null value that still carries the Int type, used to store a null MOTORIZADO or CAPACIDADE2.
const QVariant nullNumber = QVariant(QMetaType(QMetaType::Int));

} // namespace

class ConsultaVeiculoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    TF_ConsultaVeiculo *search() const { return m_app->registry.F_ConsultaVeiculo; }
    Tf_Veiculo *form() const { return m_app->registry.f_Veiculo; }
    FakeUi &ui() const { return m_app->ui; }

    // With no filter the field ends empty after a Backspace, and the search then lists vehicles of
    // every branch, as searchWithAndWithoutBranch shows.
    void pesquisar(const QString &filial = {})
    {
        search()->edtFilial->setFocus();
        retype(search()->edtFilial, filial);
        if (filial.isEmpty())
            press(search()->edtFilial, Qt::Key_Backspace);
        click(search()->cxButton1);
        waitForSearch(search());
    }
    // Vehicle codes as text, in the order the grid shows them.
    QStringList listed() const { return shown(search()->cxGrid1, QStringLiteral("CODVEICULO")); }
    // A single click selects a row, which is what enables "Excluir" (cxButton3).
    void clickRow(int row)
    {
        clickAt(search()->cxGrid1->view()->viewport(), rowCentre(search()->cxGrid1, row));
    }
    // A double click opens the vehicle form for a change of that row's vehicle.
    void doubleClickRow(int row)
    {
        doubleClickAt(search()->cxGrid1->view()->viewport(), rowCentre(search()->cxGrid1, row));
    }
    // The only vehicle listed, opened for a change.
    void openOnlyVehicle()
    {
        pesquisar();
        // Stops the test unless exactly one vehicle is listed, so row 0 is that vehicle.
        QCOMPARE(search()->cxGrid1->rowCount(), 1);
        doubleClickRow(0);
        QVERIFY(form()->isVisible());
    }

private slots:
    // Branches 3 and 5 and model 1 are the reference rows the codes from storeVehicle point to;
    // the search must be the active window before keys and clicks are sent to it.
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        insertRow("FILIAL", {{"CODIGO", 3}, {"FANTASIA", "MATRIZ"}});
        insertRow("FILIAL", {{"CODIGO", 5}, {"FANTASIA", "PONTA GROSSA"}});
        insertRow("MODELO", {{"CODMODELO", 1}, {"MODELO", "R450"}, {"CODLAYOUT", 1}});
        ui().showModeless(search());
        QVERIFY(QTest::qWaitForWindowActive(search()));
    }

    // Destroying the fixture closes every screen, so no form or grid state carries into the next
    // test.
    void cleanup() { m_app.reset(); }

    void gridIsBandedAndEmptyUntilTheFirstSearch()
    {
        QVERIFY(search()->isMaximized());
        QCOMPARE(search()->windowTitle(), "Veiculo");
        QVERIFY(!search()->cxButton3->isEnabled());
        storeVehicle(1, 3);
        // A stored row stays off the grid until "Pesquisar" is clicked.
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        pesquisar();
        const DataGrid *grid = search()->cxGrid1;
        const QAbstractItemModel *model = grid->view()->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!grid->view()->isColumnHidden(c))
                titles << model->headerData(c, Qt::Horizontal).toString();
        // Only visible columns, left to right.
        QCOMPARE(titles,
                 (QStringList{"Codigo", "Veiculo", "Placa", "Cod.Filial", "Filial", "Cor", "Cidade", "UF",
                              "Ano Fabricado", "Ano Modelo", "RNTRCANTT", "Renavam", "Chassi"}));
        // The two bands together span 6 + 7 = 13 columns, the 13 titles listed above.
        QCOMPARE(grid->bandHeader()->bands().size(), 2);
        QCOMPARE(grid->bandHeader()->bands().at(0).title, "Veiculo");
        QCOMPARE(grid->bandHeader()->bands().at(0).columnCount, 6);
        QCOMPARE(grid->bandHeader()->bands().at(1).title, "Documentação");
        QCOMPARE(grid->bandHeader()->bands().at(1).columnCount, 7);
        QCOMPARE(shown(grid, "FANTASIA"), QStringList{"MATRIZ"});
        QCOMPARE(shown(grid, "ANOFABRICADO"), QStringList{"10/05/2019"});
        // The fields the vehicle form needs are there, hidden.
        for (const char *field :
             {"CODMODELO", "CAPACIDADE2", "MOTORIZADO", "TIPOPROPRIETARIO", "CODCOMBUSTIVAL2"}) {
            // Each field must exist (columnIndex is not negative) and be hidden; the field name is
            // printed on failure.
            const int column = grid->columnIndex(QLatin1String(field));
            QVERIFY2(column >= 0 && grid->view()->isColumnHidden(column), field);
        }
    }

    // With no branch every vehicle by code, unknown codes included; with one only its vehicles.
    void searchWithAndWithoutBranch()
    {
        // Stored out of code order, 7 then 2, so the check below proves the list is sorted by
        // code.
        storeVehicle(7, 5);
        storeVehicle(2, 3);
        // Branch 99 and the codes 99 find no reference row.
        storeVehicle(
            4, 99,
            {{"CODMODELO", 99}, {"CODGRUPO", 99}, {"CODCOMBUSTIVEL1", 99}, {"CODTIPOPROPRIETARIO", 99}});
        // Only code and plate: every other column of vehicle 5 is null.
        insertRow("VEICULO", {{"CODVEICULO", 5}, {"PLACA", "NUL0005"}});

        pesquisar();
        QCOMPARE(listed(), (QStringList{"2", "4", "5", "7"}));
        // Vehicles 4 and 5 are still listed without a branch name: 4's branch 99 does not exist
        // and 5's is null.
        QCOMPARE(shown(search()->cxGrid1, "FANTASIA"), (QStringList{"MATRIZ", "", "", "PONTA GROSSA"}));
        // The stored code is shown as it is: 99 for the unknown branch, "" for the null one.
        QCOMPARE(shown(search()->cxGrid1, "CODFILIAL"), (QStringList{"3", "99", "", "5"}));

        // Row 3 is vehicle 7.
        clickRow(3);
        QVERIFY(search()->cxButton3->isEnabled());
        // Branch 3 fills the branch name field with "MATRIZ" and keeps only vehicle 2.
        pesquisar("3");
        QCOMPARE(search()->edtFantasia->text(), "MATRIZ");
        QCOMPARE(listed(), QStringList{"2"});
        // A reload moves the current row, so "Excluir" waits for another click.
        QVERIFY(!search()->cxButton3->isEnabled());

        // Branch 8 does not exist: the name is cleared, the grid is empty and no message is shown.
        pesquisar("8");
        QCOMPARE(search()->edtFantasia->text(), "");
        QCOMPARE(listed(), QStringList{});
        QVERIFY(ui().texts().isEmpty());
    }

    // Enter in the branch code moves on to "Pesquisar" without searching; Enter there searches.
    void enterMovesToPesquisar()
    {
        storeVehicle(2, 3);
        search()->edtFilial->setFocus();
        type(search()->edtFilial, "3");
        // Return moves focus and looks up the branch name, but the grid stays empty until the
        // button is used.
        press(search()->edtFilial, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), search()->cxButton1);
        QCOMPARE(search()->edtFantasia->text(), "MATRIZ");
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        press(search()->cxButton1, Qt::Key_Return);
        waitForSearch(search());
        QCOMPARE(listed(), QStringList{"2"});
    }

    // A branch code that is not a number is refused; the grid keeps what it showed.
    void branchFilterNotANumberIsRefused()
    {
        storeVehicle(2, 3);
        storeVehicle(7, 5);
        pesquisar();
        // Clears the first search's messages so only those for "3A" are counted.
        ui().clear();
        search()->edtFilial->setFocus();
        type(search()->edtFilial, "3A");
        // Leaving the field with Tab is enough to raise the first refusal and leave the name
        // empty.
        press(search()->edtFilial, Qt::Key_Tab);
        QCOMPARE(ui().texts(), QStringList{NotANumber});
        QCOMPARE(search()->edtFantasia->text(), "");
        // "Pesquisar" checks the field again: a second message, and the grid keeps vehicles 2 and
        // 7 from the earlier search.
        click(search()->cxButton1);
        waitForSearch(search());
        QCOMPARE(ui().texts(), (QStringList{NotANumber, NotANumber}));
        QCOMPARE(listed(), (QStringList{"2", "7"}));
        QCOMPARE(search()->edtFilial->text(), "3A");
    }

    // The row's values reach the vehicle form, codes turned into the texts of its lists.
    void doubleClickOpensTheVehicleForChange()
    {
        storeVehicle(4, 3);
        openOnlyVehicle();
        // The form is opened modal, as the last FakeUi log line shows.
        QCOMPARE(ui().log().last(), "modal f_Veiculo");
        // 1 is change mode; "Novo" opens with 0, as novoPreparesAnEmptyForm checks.
        QCOMPARE(form()->operacao, 1);
        QCOMPARE(form()->codveiculo, 4);
        QCOMPARE(form()->edtVeiculo->text(), "CAVALO 4");
        QCOMPARE(form()->edtModelo->text(), "R450");
        // The branch list shows code and name together, e.g. 3 and "MATRIZ" as "3 - MATRIZ".
        QCOMPARE(form()->cbEmpresa->currentText(), "3 - MATRIZ");
        QCOMPARE(form()->cbCentrodecusto->currentText(), "MANUTENCAO");
        QCOMPARE(form()->cbGrupoVeiculo->currentText(), "CAVALO MECANICO");
        QCOMPARE(form()->cbSituacao->currentText(), "ATIVO");
        QCOMPARE(form()->cbMedida->currentText(), "KM");
        QCOMPARE(form()->cbCombustivel1->currentText(), "DIESEL S10");
        QCOMPARE(form()->edtCapacidade1->text(), "500");
        QCOMPARE(form()->cbCombustivel2->currentText(), "ARLA 32");
        // The stored 60.5 is shown with a decimal comma.
        QCOMPARE(form()->edtCapacidade2->text(), "60,5");
        QCOMPARE(form()->cbTipoProprietario->currentText(), "AGREGADO");
        QCOMPARE(form()->edtPlaca->text(), "ABC0004");
        // Dates are shown as dd/MM/yyyy.
        QCOMPARE(form()->dtModelo->text(), "02/01/2020");
        QCOMPARE(form()->dtFabricacao->text(), "10/05/2019");
        QCOMPARE(form()->edtProprietario->text(), "TRANSPORTES SILVA");
        QCOMPARE(form()->edtCidade->text(), "CURITIBA");
        QCOMPARE(form()->edtUF->text(), "PR");
        QCOMPARE(form()->edtRenavam->text(), "R4");
        QCOMPARE(form()->edtANTT->text(), "12345678");
        QCOMPARE(form()->edtChassi->text(), "9BSR4");
        QCOMPARE(form()->edtCor->text(), "BRANCO");
        QCOMPARE(form()->cbTipo->currentText(), "CAMINHAO TRATOR");
        QVERIFY(form()->ckMotorizado->isChecked());
        // The lists were filled for the user to choose another.
        QVERIFY(form()->cbEmpresa->findText("5 - PONTA GROSSA") >= 0);
    }

    // Codes without a value leave their lists empty rather than failing, also after a vehicle whose
    // lists were filled was opened before it.
    void nullCodesOpenWithEmptyLists()
    {
        // Vehicle 4 is opened first, with MOTORIZADO 0, so the form already holds filled lists and
        // an unchecked box when vehicle 9 opens.
        storeVehicle(4, 3, {{"MOTORIZADO", 0}});
        // Only code, name and plate: every code of vehicle 9 is null.
        insertRow("VEICULO", {{"CODVEICULO", 9}, {"VEICULO", "REBOQUE"}, {"PLACA", "NUL0009"}});
        pesquisar();
        // Row 0 is vehicle 4, as rows are sorted by code.
        doubleClickRow(0);
        QCOMPARE(form()->cbEmpresa->currentText(), "3 - MATRIZ");
        form()->close();
        doubleClickRow(1);
        QVERIFY(form()->isVisible());
        // Opening with null codes shows no message.
        QVERIFY(ui().texts().isEmpty());
        QCOMPARE(form()->codveiculo, 9);
        QCOMPARE(form()->edtVeiculo->text(), "REBOQUE");
        // Each list must be left with no current text; the failing list's objectName is printed.
        for (QComboBox *list : std::initializer_list<QComboBox *>{
                 form()->cbEmpresa, form()->cbCentrodecusto, form()->cbCombustivel1, form()->cbCombustivel2,
                 form()->cbTipo, form()->cbGrupoVeiculo})
            QVERIFY2(list->currentText().isEmpty(), qPrintable(list->objectName()));
        QCOMPARE(form()->edtCapacidade1->text(), "");
        QCOMPARE(form()->dtFabricacao->text(), "");
        // A null MOTORIZADO opens checked, even right after vehicle 4 left the box unchecked.
        QVERIFY(form()->ckMotorizado->isChecked());
    }

    // Only 0 opens unchecked; 1, null and 2 all open checked.
    void motorizadoShownWhenOpened_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("null") << nullNumber << true;
        QTest::newRow("2") << QVariant(2) << true;
    }

    void motorizadoShownWhenOpened()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, checked);
        storeVehicle(4, 3, {{"MOTORIZADO", stored}});
        openOnlyVehicle();
        QCOMPARE(form()->ckMotorizado->isChecked(), checked);
    }

    // A zero capacity opens empty: the secondary one is written back as 0, the primary one must be typed.
    void zeroCapacitiesOpenEmpty_data()
    {
        QTest::addColumn<QVariant>("primary");
        QTest::addColumn<QVariant>("secondary");
        QTest::addColumn<QString>("shownPrimary");
        QTest::addColumn<QString>("shownSecondary");
        QTest::addColumn<QString>("message");
        QTest::newRow("secondary 0") << QVariant(500) << QVariant(0) << "500"
                                     << ""
                                     << "Veiculo Alterado com Sucesso !";
        QTest::newRow("secondary null") << QVariant(500) << nullNumber << "500"
                                        << ""
                                        << "Veiculo Alterado com Sucesso !";
        // The primary capacity is required, so opening it empty makes the save fail with that
        // message and the form stays open.
        QTest::newRow("primary 0") << QVariant(0) << QVariant(60.5) << ""
                                   << "60,5"
                                   << "Campo Capacidade do tanque 1 Obrigatorio !";
    }

    void zeroCapacitiesOpenEmpty()
    {
        QFETCH(QVariant, primary);
        QFETCH(QVariant, secondary);
        QFETCH(QString, shownPrimary);
        QFETCH(QString, shownSecondary);
        QFETCH(QString, message);
        storeVehicle(4, 3, {{"CAPACIDADE1", primary}, {"CAPACIDADE2", secondary}});
        openOnlyVehicle();
        QCOMPARE(form()->edtCapacidade1->text(), shownPrimary);
        QCOMPARE(form()->edtCapacidade2->text(), shownSecondary);
        // Clears the opening's log so value(0) is the save's first message; value gives "" if
        // there is none, failing the compare.
        ui().clear();
        // Button1 saves; for these rows it either succeeds with "Veiculo Alterado com Sucesso !"
        // or is refused.
        click(form()->Button1);
        QCOMPARE(ui().texts().value(0), message);
        const QVariant stored = scalar("SELECT CAPACIDADE2 FROM VEICULO WHERE CODVEICULO = 4");
        // When the secondary capacity opened empty, the save must have left 0 in it.
        if (shownSecondary.isEmpty())
            QCOMPARE(stored.toDouble(), 0.0);
        // A successful save closes the form; only the refused one, with the primary empty, keeps
        // it visible.
        QCOMPARE(form()->isVisible(), shownPrimary.isEmpty());
    }

    // "Novo" prepares an empty form for the next code, dated today.
    void novoPreparesAnEmptyForm()
    {
        storeVehicle(4, 3);
        openOnlyVehicle();
        form()->close();
        // Selects a row so "Excluir" is enabled, letting the check below show that "Novo" disables
        // it.
        clickRow(0);
        QVERIFY(search()->cxButton3->isEnabled());
        click(search()->cxButton2);
        QVERIFY(form()->isVisible());
        QCOMPARE(ui().log().last(), "modal f_Veiculo");
        QVERIFY(!search()->cxButton3->isEnabled());
        QCOMPARE(form()->operacao, 0);
        // One past the only stored code, 4.
        QCOMPARE(form()->codveiculo, 5);
        // Formatted the way the date edits show their text.
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(form()->dtFabricacao->text(), today);
        QCOMPARE(form()->dtModelo->text(), today);
        QCOMPARE(form()->edtVeiculo->text(), "");
        QCOMPARE(form()->edtPlaca->text(), "");
        // No branch is chosen, though the list is filled.
        QCOMPARE(form()->cbEmpresa->currentText(), "");
        QVERIFY(form()->cbEmpresa->findText("3 - MATRIZ") >= 0);
    }

    void deleteAsked_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("declined") << false;
        QTest::newRow("confirmed") << true;
    }

    // The question decides; a confirmed delete reloads the list with its branch filter.
    void deleteAsked()
    {
        QFETCH(bool, confirm);
        storeVehicle(2, 3);
        storeVehicle(6, 3);
        storeVehicle(7, 5);
        // Filter branch 3 lists vehicles 2 and 6; vehicle 7 is in branch 5.
        pesquisar("3");
        clickRow(0);
        QVERIFY(search()->cxButton3->isEnabled());
        ui().clear();
        // FakeUi returns this as the user's answer to the question.
        ui().answers = {confirm ? QMessageBox::Ok : QMessageBox::Cancel};
        click(search()->cxButton3);
        // Waited for in both cases; either way "Excluir" ends disabled.
        waitForSearch(search());
        QVERIFY(!search()->cxButton3->isEnabled());
        if (confirm) {
            QCOMPARE(ui().log(), (QStringList{Question, Deleted}));
            // The reload kept the filter "3", so vehicle 7 stays off the list.
            QCOMPARE(listed(), QStringList{"6"});
            // Vehicles 6 and 7 remain.
            QCOMPARE(countRows("VEICULO"), 2);
            QCOMPARE(scalar("SELECT COUNT(*) FROM VEICULO WHERE CODVEICULO = 2").toInt(), 0);
        } else {
            QCOMPARE(ui().log(), QStringList{Question});
            QCOMPARE(listed(), (QStringList{"2", "6"}));
            QCOMPARE(countRows("VEICULO"), 3);
        }
    }
};

VANTREL_TEST(ConsultaVeiculoTest, Database)

#include "ConsultaVeiculoTest.moc"
