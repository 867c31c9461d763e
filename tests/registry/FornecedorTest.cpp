/*
 * Drives the supplier search and the supplier form through a FakeUi, which records each window
 * shown and each message box as one text line, and checks the results in the FORNECEDOR table.
 * Each test gets a fresh ScreenFixture in init and loses it in cleanup. Widgets are worked with
 * click, type and retype, and tests compare the log, the stored columns and the grid rows. Some
 * tests change the table behind the screens' back, by deleting rows or dropping the table, to
 * check that the form stays open with the typed text kept and that an error line is logged instead
 * of a success line.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/UpperCaseEdit.h"
#include "registry/Tf_CFornecedor.h"
#include "registry/Tf_FornecedorConsulta.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// The exact line the success box after an insert leaves in the log. It is compared as a whole, so
// any change to its title, text, icon or button fails every test that uses it.
const QString Saved =
    QStringLiteral("message \"Confirmação\" \"Fornecedor cadastrado com sucesso !\" Information Ok");
// The line logged on success when an opened supplier is saved in change mode.
const QString Changed =
    QStringLiteral("message \"Confirmação\" \"Fornecedor Alterado com sucesso !\" Information Ok");
// Logged when razão social, fantasia or CNPJ/CPF is missing. The "blank trade name" data row shows
// that a whitespace-only value counts as missing.
const QString Required = QStringLiteral("message \"Atenção !\" \"Campos obrigatorio (Razão Social, Fantasia, "
                                        "CNPJ/CPF )\" Information Ok");

// Writes a supplier row directly, without the form. The legal name is the trade name plus " LTDA",
// and the CNPJ ends with the code: code 3 gives "12.345.678/0001-93", so rows with different codes
// get different CNPJs. situacao may be any QVariant, including an empty or a null one.
void storeSupplier(qint64 code, const QString &fantasia, const QVariant &situacao = QStringLiteral("A"))
{
    insertRow("FORNECEDOR", {{"IDFORNEC", code},
                             {"RAZAOSOCIAL", fantasia + " LTDA"},
                             {"FANTASIA", fantasia},
                             {"CNPJ", "12.345.678/0001-9" + QString::number(code)},
                             {"SITUACAO", situacao},
                             {"CIDADE", "CURITIBA"},
                             {"UF", "PR"}});
}

// The column name is pasted into the SQL text with arg, so it must be a real column name. The code
// is passed as the bound parameter :codigo.
QVariant column(qint64 code, const QString &name)
{
    return scalar(QStringLiteral("SELECT %1 FROM FORNECEDOR WHERE IDFORNEC = :codigo").arg(name),
                  {{"codigo", code}});
}

// Returns the FANTASIA of each grid row in display order; an empty grid gives an empty list.
QStringList listedNames(const DataGrid *grid)
{
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row)
        names << grid->text(row, "FANTASIA");
    return names;
}

// Returns the centre of the row's cell in model column 1, in the viewport coordinates that
// visualRect uses. The click helpers post their events to the viewport, so they need exactly these
// coordinates.
QPoint rowCentre(const DataGrid *grid, int row)
{
    return grid->view()->visualRect(grid->view()->model()->index(row, 1)).center();
}

} // namespace

// Each slot builds its own ScreenFixture, opens the search from it, and acts on the search and
// form screens that the fixture's registry holds. The helpers share m_app, so they are only
// meaningful between init and cleanup.
class FornecedorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_FornecedorConsulta *search() const { return m_app->registry.f_FornecedorConsulta; }
    Tf_CFornecedor *form() const { return m_app->registry.f_CFornecedor; }
    FakeUi &ui() const { return m_app->ui; }

    // The search opened from the menu and activated, so that it reads the suppliers.
    void openSearch()
    {
        ui().showModeless(search());
        search()->activateWindow();
        // A QVERIFY failing here returns only from this helper. The test is already marked failed,
        // but it goes on running.
        QVERIFY(QTest::qWaitForWindowActive(search()));
        // Lets events posted during activation run before the test reads the grid.
        QCoreApplication::processEvents();
    }

    void clickRow(int row)
    {
        // Sends a real mouse click to the viewport, so row selection and the enabling of Excluir
        // go through the view's own handling, unlike setCurrentRow.
        clickAt(search()->cxGrid1->view()->viewport(), rowCentre(search()->cxGrid1, row));
    }
    void doubleClickRow(int row)
    {
        doubleClickAt(search()->cxGrid1->view()->viewport(), rowCentre(search()->cxGrid1, row));
    }

    // Fills only the three fields that Required names. Visibility is asserted first, so the typing
    // never goes to a hidden form.
    void typeNewSupplier(const QString &razao, const QString &cnpj, const QString &fantasia)
    {
        click(search()->btnNovo);
        QVERIFY(form()->isVisible());
        type(form()->edtRazao, razao);
        type(form()->edtCNPJ, cnpj);
        type(form()->edtFantasia, fantasia);
    }

private slots:
    // A new fixture per test means the FakeUi log starts empty;
    // firstSupplierGetsCodeOneAndIsListed compares the whole log from its first line.
    void init() { m_app = std::make_unique<ScreenFixture>(); }

    void cleanup() { m_app.reset(); }

    // A full insert. The next code is "1" before the save and "2" after it, the lower-case input
    // is stored in upper case, and SITUACAO becomes "A" although ckAtivo is never touched.
    void firstSupplierGetsCodeOneAndIsListed()
    {
        openSearch();
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        QCOMPARE(form()->retornaCodfornec(), "1");
        typeNewSupplier("posto sul combustíveis ltda", "12.345.678/0001-90", "posto sul");
        // The address fields are on page 1 of cxPageControl1, so the page is switched before
        // typing into them.
        form()->cxPageControl1->setCurrentIndex(1);
        type(form()->edtCep, "80010-000");
        type(form()->edtCidade, "curitiba");
        type(form()->edtPais, "brasil");
        type(form()->edtEndereco, "rua xv de novembro, 100");
        type(form()->edtUF, "pr");
        // In these tests cxButton3 is the form's save button.
        click(form()->cxButton3);

        // The order is part of the check: the search shown modeless, then the form modal over it,
        // then the success box.
        QCOMPARE(ui().log(), (QStringList{"modeless f_FornecedorConsulta", "modal f_CFornecedor", Saved}));
        QVERIFY(!form()->isVisible());
        QCOMPARE(form()->codfornec, "1");
        QCOMPARE(countRows("FORNECEDOR"), 1);
        const QStringList stored{"RAZAOSOCIAL", "FANTASIA", "CNPJ", "SITUACAO", "CEP",
                                 "ENDERECO",    "CIDADE",   "PAIS", "UF"};
        QStringList values;
        for (const QString &name : stored)
            values << column(1, name).toString();
        QCOMPARE(values, (QStringList{"POSTO SUL COMBUSTÍVEIS LTDA", "POSTO SUL", "12.345.678/0001-90", "A",
                                      "80010-000", "RUA XV DE NOVEMBRO, 100", "CURITIBA", "BRASIL", "PR"}));
        QCOMPARE(listedNames(search()->cxGrid1), QStringList{"POSTO SUL"});
        QCOMPARE(search()->cxGrid1->text(0, "IDFORNEC"), "1");
        QCOMPARE(form()->retornaCodfornec(), "2");
        // The form is emptied for the next one.
        QVERIFY(form()->edtRazao->text().isEmpty());
        QVERIFY(form()->edtUF->text().isEmpty());
    }

    void gridShowsEveryColumnInOrder()
    {
        openSearch();
        const QAbstractItemModel *model = search()->cxGrid1->view()->model();
        QStringList titles;
        // Hidden columns are skipped, so the titles list only what the user sees, in model order.
        for (int c = 0; c < model->columnCount(); ++c)
            if (!search()->cxGrid1->view()->isColumnHidden(c))
                titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Codigo", "Fornecedor", "Razão Social", "Cnpj/Cpf", "Situação", "Cep",
                                      "Endereço", "Cidade", "Uf", "Pais"}));
    }

    // Only an exact upper-case "I" leaves ckAtivo unchecked. Lower-case "i", an empty string and a
    // null value all open as active.
    void situationShownWhenOpened_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("inactive") << QVariant("I") << false;
        QTest::newRow("active") << QVariant("A") << true;
        QTest::newRow("empty") << QVariant("") << true;
        // A QVariant built from the QString meta type with no value is null, and it stands for a
        // NULL SITUACAO column.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << true;
        QTest::newRow("lower-case i") << QVariant("i") << true;
    }

    void situationShownWhenOpened()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, checked);
        storeSupplier(3, "AUTO PECAS NORTE", stored);
        openSearch();
        doubleClickRow(0);
        QVERIFY(form()->isVisible());
        // A double-click opens the form in change mode, operacao 1, with codfornec taken from the
        // clicked row.
        QCOMPARE(form()->operacao, 1);
        QCOMPARE(form()->codfornec, "3");
        QCOMPARE(form()->edtFantasia->text(), "AUTO PECAS NORTE");
        QCOMPARE(form()->edtRazao->text(), "AUTO PECAS NORTE LTDA");
        QCOMPARE(form()->edtUF->text(), "PR");
        QCOMPARE(form()->ckAtivo->isChecked(), checked);
    }

    // Unchecking "Ativo" stores "I", and the supplier opens unchecked again.
    void inactiveSupplierRoundTrip()
    {
        storeSupplier(3, "AUTO PECAS NORTE");
        openSearch();
        doubleClickRow(0);
        QVERIFY(form()->ckAtivo->isChecked());
        // ckAtivo starts checked, so one click unchecks it.
        click(form()->ckAtivo);
        click(form()->cxButton3);
        QCOMPARE(ui().log().last(), Changed);
        QVERIFY(!form()->isVisible());
        QCOMPARE(column(3, "SITUACAO").toString(), "I");
        // The grid row shows "I" as well, so the search is reloaded after the save.
        QCOMPARE(search()->cxGrid1->text(0, "SITUACAO"), "I");

        // Reopening reads SITUACAO back, which closes the round trip.
        doubleClickRow(0);
        QVERIFY(!form()->ckAtivo->isChecked());
    }

    // The change goes to the supplier opened, even when the list's current row moved meanwhile.
    void changeStaysWithTheOpenedSupplier()
    {
        storeSupplier(1, "POSTO SUL");
        storeSupplier(2, "POSTO NORTE");
        openSearch();
        doubleClickRow(0);
        // Moves the list's current row to POSTO NORTE after the form has opened POSTO SUL. The
        // save must still use codfornec 1.
        search()->cxGrid1->setCurrentRow(1);
        retype(form()->edtFantasia, "POSTO SUL BR 116");
        click(form()->cxButton3);

        QCOMPARE(ui().log().last(), Changed);
        QCOMPARE(column(1, "FANTASIA").toString(), "POSTO SUL BR 116");
        QCOMPARE(column(2, "FANTASIA").toString(), "POSTO NORTE");
        // RAZAOSOCIAL of supplier 2 is checked too, so no field of supplier 1 may have leaked onto
        // it.
        QCOMPARE(column(2, "RAZAOSOCIAL").toString(), "POSTO NORTE LTDA");
        QCOMPARE(listedNames(search()->cxGrid1), (QStringList{"POSTO SUL BR 116", "POSTO NORTE"}));
    }

    // Deleted by someone else while open: nothing is written and nothing is called a success.
    void changeOfASupplierDeletedMeanwhileFails()
    {
        storeSupplier(1, "POSTO SUL");
        openSearch();
        doubleClickRow(0);
        // A separate connection deletes the row while the form holds supplier 1 in change mode.
        TConexao().execute("DELETE FROM FORNECEDOR");
        retype(form()->edtFantasia, "POSTO SUL BR 116");
        click(form()->cxButton3);
        // The error names the missing code. There is no "Changed" line, the form stays open with
        // the edit, and the count of 0 shows the save did not insert the row again.
        QCOMPARE(ui().log().last(),
                 "error \"Erro na alteração do Fornecedor\nO fornecedor 1 não existe mais.\"");
        QVERIFY(form()->isVisible());
        QCOMPARE(form()->edtFantasia->text(), "POSTO SUL BR 116");
        QCOMPARE(countRows("FORNECEDOR"), 0);
    }

    // Each row leaves out exactly one required field. The last row fills fantasia with spaces
    // only.
    void newSupplierMissingARequiredFieldStaysOpen_data()
    {
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("fantasia");
        QTest::newRow("no legal name") << ""
                                       << "123.456.789-00"
                                       << "JOSE MECANICO";
        QTest::newRow("no tax number") << "JOSE DA SILVA ME"
                                       << ""
                                       << "JOSE MECANICO";
        QTest::newRow("no trade name") << "JOSE DA SILVA ME"
                                       << "123.456.789-00"
                                       << "";
        QTest::newRow("blank trade name") << "JOSE DA SILVA ME"
                                          << "123.456.789-00"
                                          << "   ";
    }

    void newSupplierMissingARequiredFieldStaysOpen()
    {
        QFETCH(QString, razao);
        QFETCH(QString, cnpj);
        QFETCH(QString, fantasia);
        openSearch();
        typeNewSupplier(razao, cnpj, fantasia);
        form()->cxPageControl1->setCurrentIndex(1);
        // Cidade is typed on page 1 so the test can check that the page returns to 0 and that a
        // non-required field keeps its text.
        type(form()->edtCidade, "LONDRINA");
        click(form()->cxButton3);

        QCOMPARE(ui().log().last(), Required);
        QVERIFY(form()->isVisible());
        // After the refusal the form shows page 0, where the required fields are.
        QCOMPARE(form()->cxPageControl1->currentIndex(), 0);
        QCOMPARE(form()->edtRazao->text(), razao);
        QCOMPARE(form()->edtCNPJ->text(), cnpj);
        QCOMPARE(form()->edtFantasia->text(), fantasia);
        QCOMPARE(form()->edtCidade->text(), "LONDRINA");
        QCOMPARE(countRows("FORNECEDOR"), 0);
    }

    void textLongerThanItsColumnIsRefused()
    {
        openSearch();
        typeNewSupplier("JOSE DA SILVA ME", "123.456.789-00", "JOSE MECANICO");
        form()->cxPageControl1->setCurrentIndex(1);
        // UF accepts at most 2 characters. "PRX" has 3 and is refused before anything is written;
        // the message calls the field Estado.
        type(form()->edtUF, "PRX");
        click(form()->cxButton3);
        QCOMPARE(ui().log().last(), "error \"O campo Estado aceita no máximo 2 caracteres.\"");
        QVERIFY(form()->isVisible());
        QCOMPARE(form()->edtUF->text(), "PRX");
        QCOMPARE(countRows("FORNECEDOR"), 0);
    }

    void failedInsertKeepsTheFormAndTellsTheCause()
    {
        openSearch();
        typeNewSupplier("JOSE DA SILVA ME", "123.456.789-00", "JOSE MECANICO");
        // Dropping the table makes the insert fail in the database itself.
        TConexao().execute("DROP TABLE FORNECEDOR");
        click(form()->cxButton3);
        const QString shown = ui().log().last();
        // The fixed header "error \"Erro na Inclusão do Fornecedor\n" is 38 characters long. A
        // size above 45 therefore requires at least 8 more characters after it, where the cause
        // must appear.
        QVERIFY2(shown.startsWith("error \"Erro na Inclusão do Fornecedor\n") && shown.size() > 45,
                 qPrintable(shown));
        QVERIFY(form()->isVisible());
        QCOMPARE(form()->edtFantasia->text(), "JOSE MECANICO");
    }

    void deleteReloadsTheListAndDisablesExcluir()
    {
        storeSupplier(1, "POSTO SUL");
        storeSupplier(2, "POSTO NORTE");
        openSearch();
        QVERIFY(!search()->btnExcluir->isEnabled());
        // Excluir is disabled until a row is clicked. Row 1 is POSTO NORTE, so POSTO SUL must be
        // the one left.
        clickRow(1);
        QVERIFY(search()->btnExcluir->isEnabled());
        click(search()->btnExcluir);

        QCOMPARE(ui().log().last(),
                 "message \"Confirmação\" \"Fornecedor excluirdo com sucesso !\" Information Ok");
        QCOMPARE(listedNames(search()->cxGrid1), QStringList{"POSTO SUL"});
        // After the delete the list is reloaded and nothing is selected, so Excluir is disabled
        // again.
        QVERIFY(!search()->btnExcluir->isEnabled());
        QCOMPARE(countRows("FORNECEDOR"), 1);
        QCOMPARE(column(1, "FANTASIA").toString(), "POSTO SUL");
    }

    void failedDeleteKeepsTheListAndExcluir()
    {
        storeSupplier(1, "POSTO SUL");
        openSearch();
        clickRow(0);
        // The table is dropped after the row was selected, so the delete itself fails.
        TConexao().execute("DROP TABLE FORNECEDOR");
        click(search()->btnExcluir);
        const QString shown = ui().log().last();
        QVERIFY2(shown.startsWith("error \"Erro na exclussão do Fornecedor\n"), qPrintable(shown));
        // A failed delete does not reload or clear the list, and the selection that enabled
        // Excluir stays.
        QCOMPARE(search()->cxGrid1->rowCount(), 1);
        QVERIFY(search()->btnExcluir->isEnabled());
    }

    // Quotes are part of the name, on the way in and on the way back.
    void nameWithQuotesStoredAndFoundExactly()
    {
        // The name mixes single and double quotes, a closing parenthesis and a comment marker. It
        // is already upper case, so the upper-casing edits leave it unchanged. It must come back
        // character for character from the column, from a parameterised lookup and from the grid.
        const QString name = QStringLiteral("D'AVILA \"POSTO\" 'LTDA'); --");
        openSearch();
        typeNewSupplier(name, "123", name);
        click(form()->cxButton3);
        QCOMPARE(ui().log().last(), Saved);
        QCOMPARE(column(1, "RAZAOSOCIAL").toString(), name);
        QCOMPARE(scalar("SELECT IDFORNEC FROM FORNECEDOR WHERE FANTASIA = :f", {{"f", name}}).toLongLong(),
                 1);
        QCOMPARE(listedNames(search()->cxGrid1), QStringList{name});

        doubleClickRow(0);
        QCOMPARE(form()->edtFantasia->text(), name);
        // type appends to the text that is there, unlike retype, so the stored value is the name
        // plus one quote.
        type(form()->edtFantasia, "'");
        click(form()->cxButton3);
        QCOMPARE(ui().log().last(), Changed);
        QCOMPARE(column(1, "FANTASIA").toString(), name + "'");
        QCOMPARE(countRows("FORNECEDOR"), 1);
    }
};

// Registers the class with the test runner. Its second argument is Database here, while
// LayoutPicturesTest, which touches no table, passes Nothing.
VANTREL_TEST(FornecedorTest, Database)

#include "FornecedorTest.moc"
