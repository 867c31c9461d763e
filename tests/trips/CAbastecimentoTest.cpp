/*
 * Tests the fuelings search screen. Each test gets a fresh fixture, seeds branches, a vehicle, a
 * supplier and an employee, shows the search and waits until it is active. Fuelings are written
 * directly with storeFueling(), a March search is run and waited for, and the grid is read back
 * through its visible cells or its IDABS column. Other tests cover the branch filter and its name
 * lookup, the reset of the period on activation, and the new-fueling button.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// A fueling of vehicle 1 with diesel at supplier 5; the test changes what it needs.
void storeFueling(qint64 idAbs, const QDate &data, const QVariantHash &changes = {})
{
    // Defaults fill every column, and `changes` replaces them key by key, so a test states only
    // what differs.
    QVariantHash row{{"IDABS", idAbs},      {"IDVIAGEM", 7},  {"CODFILIAL", 1},
                     {"CODVEICULO", 1},     {"DATA", data},   {"HODOMETRO", 120500.5},
                     {"COMBUSTIVEL", 1},    {"QTDE", 310.25}, {"CODFORNEC", 5},
                     {"CODFUNC", 10},       {"NUMDOC", 4512}, {"PAGOADIANTAMENTO", "S"},
                     {"VALORTOTAL", 1850.9}};
    row.insert(changes);
    insertRow("ABASTECIMENTO", row);
}

// The texts of a row's visible cells, left to right.
QStringList visibleCells(const DataGrid *grid, int row)
{
    QStringList texts;
    const QAbstractItemModel *model = grid->view()->model();
    // Hidden columns are skipped so the list matches what a user sees. Row -1 reads the column
    // titles instead.
    for (int column = 0; column < model->columnCount(); ++column)
        if (!grid->view()->isColumnHidden(column))
            texts << (row < 0 ? model->headerData(column, Qt::Horizontal) : model->index(row, column).data())
                         .toString();
    return texts;
}

QStringList listed(const DataGrid *grid)
{
    QStringList ids;
    // The IDABS values are returned in the order the grid shows them.
    for (int row = 0; row < grid->rowCount(); ++row)
        ids << grid->text(row, "IDABS");
    return ids;
}

} // namespace

class CAbastecimentoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_CAbastecimento1 *search() const { return m_app->registry.f_CAbastecimento1; }
    FakeUi &ui() const { return m_app->ui; }

    void searchMarch()
    {
        // retype replaces the dates the screen already shows. The period runs from 1 to 31 March
        // 2026, both days included.
        retype(search()->Data1, "01/03/2026");
        retype(search()->data2, "31/03/2026");
        click(search()->cxButton1);
        // The search runs in the background; without waiting, the grid could still be empty.
        waitForSearch(search());
    }

    void typeBranchAndLeave(const QString &text)
    {
        // Focus comes first so that Tab really leaves the field. retype with no text only selects
        // the old text, and Backspace deletes that selection.
        search()->edtFilial->setFocus();
        retype(search()->edtFilial, text);
        if (text.isEmpty())
            press(search()->edtFilial, Qt::Key_Backspace);
        press(search()->edtFilial, Qt::Key_Tab);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
        insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL SANTOS"}});
        insertRow("VEICULO", {{"CODVEICULO", 1}, {"VEICULO", "SCANIA R450"}, {"PLACA", "RHX4B21"}});
        insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO GRALHA AZUL"}, {"SITUACAO", "A"}});
        insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}});
        search()->show();
        // Activation resets the period to today, as the reset test shows, so dates must be typed
        // only after the window is active.
        QVERIFY(QTest::qWaitForWindowActive(search()));
    }

    void cleanup() { m_app.reset(); }

    void listsTripAndIndividualFuelingsOfThePeriod()
    {
        // Fuelings 1 (28 February) and 4 (1 April) fall outside March; fuelings 2, 5 and 3 are
        // inside it.
        storeFueling(1, QDate(2026, 2, 28));
        storeFueling(2, QDate(2026, 3, 1));
        // Individual, and its vehicle, fuel and supplier are gone.
        storeFueling(3, QDate(2026, 3, 31),
                     {{"IDVIAGEM", QVariant()},
                      {"CODFILIAL", 2},
                      {"CODVEICULO", 99},
                      {"COMBUSTIVEL", 99},
                      {"CODFORNEC", 77},
                      {"HODOMETRO", 98000},
                      {"QTDE", 50},
                      {"NUMDOC", QVariant()},
                      {"PAGOADIANTAMENTO", "N"},
                      {"VALORTOTAL", 300}});
        storeFueling(4, QDate(2026, 4, 1));
        storeFueling(5, QDate(2026, 3, 15), {{"IDVIAGEM", QVariant()}, {"CODFILIAL", 2}});

        searchMarch();

        QCOMPARE(ui().log(), QStringList{});
        const DataGrid *grid = search()->cxGrid1;
        QCOMPARE(visibleCells(grid, -1),
                 (QStringList{"Abs", "Viagem", "Filial", "Data", "Veiculo", "Placa", "Hodometro", "Qtde",
                              "Documento", "Pago com Adiantamento", "R$ Total", "Combustivel", "Cod.Fornec",
                              "Fornecedor"}));
        // The order 2, 5, 3 follows the dates 1, 15 and 31 March, not the keys.
        QCOMPARE(listed(grid), (QStringList{"2", "5", "3"}));
        // Numbers appear in Brazilian form. 120500.5 shows as 120.501, rounded to a whole number
        // with a thousands point; 310.25 shows as 310,25 and 1850.9 as 1.850,90.
        QCOMPARE(visibleCells(grid, 0),
                 (QStringList{"2", "7", "1", "01/03/2026", "SCANIA R450", "RHX4B21", "120.501", "310,25",
                              "4512", "S", "1.850,90", "DIESEL S10", "5", "POSTO GRALHA AZUL"}));
        // Fueling 3 is still listed although its vehicle, fuel and supplier match no row. Those
        // cells are empty, and so are the NULL trip and receipt.
        QCOMPARE(visibleCells(grid, 2), (QStringList{"3", "", "2", "31/03/2026", "", "", "98.000", "50,00",
                                                     "", "N", "300,00", "", "", ""}));
    }

    // Each column is as wide as its widest value or its title, so that nothing is cut off.
    void columnsFitTheirContents()
    {
        const QString longName = QStringLiteral("AUTO POSTO E CONVENIENCIA GRALHA AZUL DO PARANA LTDA");
        insertRow("FORNECEDOR", {{"IDFORNEC", 6}, {"FANTASIA", longName}, {"SITUACAO", "A"}});
        storeFueling(1, QDate(2026, 3, 1), {{"CODFORNEC", 6}});
        searchMarch();

        const QTableView *view = search()->cxGrid1->view();
        const QFontMetrics metrics = view->fontMetrics();
        const int fornecedor = search()->cxGrid1->columnIndex("FANTASIA");
        // Each column must be strictly wider than its longest value or its title, measured with
        // the view's own font.
        QVERIFY(view->columnWidth(fornecedor) > metrics.horizontalAdvance(longName));
        const int pago = search()->cxGrid1->columnIndex("PAGOADIANTAMENTO");
        QVERIFY(view->columnWidth(pago) > metrics.horizontalAdvance("Pago com Adiantamento"));
    }

    void branchFilterAndItsName()
    {
        storeFueling(1, QDate(2026, 3, 1));
        storeFueling(2, QDate(2026, 3, 2), {{"CODFILIAL", 2}});

        // Leaving the branch field fills in its name, and the search then keeps only branch 2.
        typeBranchAndLeave("2");
        QCOMPARE(search()->edtFantasia->text(), "FILIAL SANTOS");
        searchMarch();
        QCOMPARE(listed(search()->cxGrid1), QStringList{"2"});

        // An empty branch clears the name and removes the filter, so both fuelings are listed.
        typeBranchAndLeave("");
        QCOMPARE(search()->edtFantasia->text(), "");
        click(search()->cxButton1);
        waitForSearch(search());
        QCOMPARE(listed(search()->cxGrid1), (QStringList{"1", "2"}));
        QCOMPARE(ui().log(), QStringList{});

        // A branch that is not a whole number is refused on leaving the field and again on
        // searching. The grid still lists both fuelings.
        typeBranchAndLeave("2A");
        QCOMPARE(ui().texts(), QStringList{"O campo Filial deve conter um número inteiro."});
        ui().clear();
        search()->cxGrid1->view()->setFocus();
        click(search()->cxButton1);
        waitForSearch(search());
        QCOMPARE(ui().texts(), QStringList{"O campo Filial deve conter um número inteiro."});
        QCOMPARE(listed(search()->cxGrid1), (QStringList{"1", "2"}));
    }

    void periodReturnsToTodayWhenTheWindowIsActivated()
    {
        // The period is typed away from today, then another window takes activation and gives it
        // back. Both dates must show today again.
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        retype(search()->Data1, "01/03/2026");
        retype(search()->data2, "31/03/2026");

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        search()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(search()));
        // The window may count as active before it has heard so.
        QCoreApplication::processEvents();

        QCOMPARE(search()->Data1->text(), today);
        QCOMPARE(search()->data2->text(), today);
    }

    void novoAbastecimentoOpensAnEmptyIndividualFueling()
    {
        Tf_Abastecimento *entry = m_app->registry.f_Abastecimento;
        // As a fueling of a trip, changed earlier, would have left it.
        entry->codoperacao = 2;
        entry->ckPago->setEnabled(true);
        entry->ckPago->setChecked(true);
        entry->cbFilial->setEnabled(false);
        entry->edtPlaca->setEnabled(false);
        entry->edtValor->setText("99,90");

        QStringList seen;
        // The hook runs while the entry is shown modally. It sees the state the button set: a new
        // fueling, paid disabled and unchecked, branch and plate enabled, and fields cleared.
        ui().whileModal = [&](QWidget *screen) {
            QCOMPARE(screen, entry);
            QCOMPARE(entry->codoperacao, 0);
            QVERIFY(!entry->ckPago->isEnabled());
            QVERIFY(!entry->ckPago->isChecked());
            QVERIFY(entry->cbFilial->isEnabled());
            QVERIFY(entry->edtPlaca->isEnabled());
            QCOMPARE(entry->edtValor->text(), "");
            // Combo sizes are collected here and compared after the click.
            for (const UpperCaseComboBox *list :
                 {entry->cbFilial, entry->cbCombustivel, entry->cbFunc, entry->cbFornecedor})
                seen << QString::number(list->count());
        };
        click(search()->cxButton2);

        QCOMPARE(ui().log(), QStringList{"modal f_Abastecimento"});
        // Two branches, the six fuels of a new database, one employee, one supplier.
        QCOMPARE(seen, (QStringList{"2", "6", "1", "1"}));
    }

    // A picture of the screen for a person to look at; runs only when VANTREL_SCREENSHOTS names a folder.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOTS names no folder");
        insertRow("VEICULO", {{"CODVEICULO", 2}, {"VEICULO", "VOLVO FH 540"}, {"PLACA", "QTP8C55"}});
        insertRow("FORNECEDOR", {{"IDFORNEC", 6}, {"FANTASIA", "AUTO POSTO SANTOS"}, {"SITUACAO", "A"}});
        // Twelve fuelings fall two days apart in March. Every third one has no trip; the others go
        // to trips 1 to 4 via id / 3 + 1. Branch, vehicle and supplier alternate, fuel 5 comes
        // every fourth, and only odd trip fuelings are paid.
        for (int id = 1; id <= 12; ++id) {
            const bool trip = id % 3 != 0;
            storeFueling(id, QDate(2026, 3, id * 2),
                         {{"IDVIAGEM", trip ? QVariant(id / 3 + 1) : QVariant()},
                          {"CODFILIAL", id % 2 + 1},
                          {"CODVEICULO", id % 2 + 1},
                          {"HODOMETRO", 120000 + id * 612.4},
                          {"COMBUSTIVEL", id % 4 == 0 ? 5 : 1},
                          {"QTDE", 180 + id * 7.25},
                          {"CODFORNEC", id % 2 ? 5 : 6},
                          {"NUMDOC", 4500 + id},
                          {"PAGOADIANTAMENTO", trip && id % 2 ? "S" : "N"},
                          {"VALORTOTAL", (180 + id * 7.25) * 6.19}});
        }
        searchMarch();
        // The folder is created if needed before the picture is saved.
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath("f_CAbastecimento1.png");
        QVERIFY2(search()->grab().save(path), qPrintable(path));
    }
};
VANTREL_TEST(CAbastecimentoTest, Database)

#include "CAbastecimentoTest.moc"
