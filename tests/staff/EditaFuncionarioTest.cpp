/*
 * Drives the employee search window and the employee form through their widgets, against a seeded
 * test database, the way a user would from the main menu. init builds a fresh ScreenFixture and
 * seeds it, and cleanup drops it, so no test sees another's screens or rows. The search window
 * lists employees in cxGrid1 and the first one's licences in cxGrid2. Its double clicks and
 * buttons open the form, whose operacao the tests see as 1 after a double click on an employee, 2
 * on a licence and 3 after adding a licence. Outcomes are read from the fake Ui's log and from the
 * tables through scalar and countRows.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseEdit.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// Confirmation lines as the fake Ui logs them. The reply comes from ui.answers, which a test fills
// before saving, and the text must match the screen's letter for letter.
const QString alteraFuncionario = QStringLiteral(
    R"(message "Confirmação" "Deseja realmente altera os dados do funcionario ?" Question Yes|No|Cancel)");
const QString alteraHabilitacao = QStringLiteral(
    R"(message "Confirmação" "Deseja realmente altera os dados da Habilitação ?" Question Yes|No|Cancel)");
// Success notice logged after a confirmed change of an employee or of a licence.
const QString alterado =
    QStringLiteral(R"(message "Confirmação" "Cadastro alterado com sucesso !" Information Ok)");

// Seeds two branches, four employees with matriculas 10 to 13 and four licences with codes 1 to 4,
// so the tests expect a new employee to get 14 and a new licence 5. "JO" matches three names,
// "MARIA" one, and CPF prefix "123" two. JOAO SOUZA (13) and MARIA JOSE (12) have no licence.
void seed()
{
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
    insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL SANTOS"}});
    // Only JOSE PEREIRA has a full record. The form splits the phone at its hyphen into edtDDD 41
    // and edtFone 33334444, and shows the commission 7.5 as 7,5.
    insertRow("FUNCIONARIO", {{"MATRICULA", 10},
                              {"CODFILIAL", 1},
                              {"NOME", "JOSE PEREIRA"},
                              {"CPF", "98765432100"},
                              {"FONE", "41-33334444"},
                              {"COMISAO", 7.5},
                              {"NUMERO", 120},
                              {"DTNASCIMENTO", QDate(1975, 4, 9)}});
    insertRow("FUNCIONARIO",
              {{"MATRICULA", 11}, {"CODFILIAL", 1}, {"NOME", "JOANA LIMA"}, {"CPF", "12345678900"}});
    insertRow("FUNCIONARIO",
              {{"MATRICULA", 12}, {"CODFILIAL", 2}, {"NOME", "MARIA JOSE"}, {"CPF", "12399988877"}});
    insertRow("FUNCIONARIO",
              {{"MATRICULA", 13}, {"CODFILIAL", 2}, {"NOME", "JOAO SOUZA"}, {"CPF", "55544433322"}});
    // JOANA's licences, stored out of expiry order; one without a date.
    insertRow("HABILITACAO", {{"CODHABILITACAO", 1},
                              {"CODFUNCIONARIO", 11},
                              {"HABILITACAO", "111"},
                              {"CATEGORIA", "B"},
                              {"DATAVENCIMENTO", QDate(2029, 1, 10)},
                              {"OE", "PR"}});
    // Licence 2 has no category, expiry or issuer, so it lists last, with an empty date, when
    // licences are ordered by soonest expiry.
    insertRow("HABILITACAO", {{"CODHABILITACAO", 2}, {"CODFUNCIONARIO", 11}, {"HABILITACAO", "222"}});
    insertRow("HABILITACAO", {{"CODHABILITACAO", 3},
                              {"CODFUNCIONARIO", 11},
                              {"HABILITACAO", "333"},
                              {"CATEGORIA", "AE"},
                              {"DATAVENCIMENTO", QDate(2026, 6, 30)},
                              {"OE", "SP"}});
    insertRow("HABILITACAO", {{"CODHABILITACAO", 4},
                              {"CODFUNCIONARIO", 10},
                              {"HABILITACAO", "444"},
                              {"CATEGORIA", "D"},
                              {"DATAVENCIMENTO", QDate(2027, 3, 1)},
                              {"OE", "PR"}});
}

// Reads one grid column by field name as displayed text, so dates come back as dd/MM/yyyy, e.g.
// 30/06/2026.
QStringList column(const DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values << grid->text(r, field);
    return values;
}

// Titles of the columns left shown, in the model's column order; hidden columns are skipped.
QStringList shownTitles(const DataGrid *grid)
{
    QStringList titles;
    const QAbstractItemModel *model = grid->view()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->view()->isColumnHidden(c))
            titles << model->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// The middle of the row's first shown cell.
QPoint rowCentre(const DataGrid *grid, int row)
{
    const QTableView *view = grid->view();
    // A hidden column has no visible rect, so the first shown one is looked for. The loop expects
    // at least one column to be shown.
    int column = 0;
    while (view->isColumnHidden(column))
        ++column;
    // visualRect is in viewport coordinates, which is why both click helpers below aim at the
    // viewport, not the view.
    return view->visualRect(view->model()->index(row, column)).center();
}

void doubleClickRow(DataGrid *grid, int row)
{
    doubleClickAt(grid->view()->viewport(), rowCentre(grid, row));
}

void clickRow(DataGrid *grid, int row)
{
    clickAt(grid->view()->viewport(), rowCentre(grid, row));
}

// The column name is pasted into the SQL text, so it must be a plain column name. The matricula is
// bound.
QVariant employee(const QString &columnName, qint64 matricula)
{
    return scalar(QStringLiteral("SELECT %1 FROM FUNCIONARIO WHERE MATRICULA = :m").arg(columnName),
                  {{"m", matricula}});
}

QVariant licence(const QString &columnName, qint64 codigo)
{
    return scalar(QStringLiteral("SELECT %1 FROM HABILITACAO WHERE CODHABILITACAO = :c").arg(columnName),
                  {{"c", codigo}});
}

} // namespace

class EditaFuncionarioTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_f;

    // Both accessors read the fixture's registry on every call instead of keeping a pointer, so
    // they return whichever instance is registered at that moment.
    Tf_EditaFuncionario *search() const { return m_f->registry.f_EditaFuncionario; }
    Tf_Funcionario *form() const { return m_f->registry.f_Funcionario; }

    // As the main menu opens it.
    Tf_EditaFuncionario *open()
    {
        // Goes through the main window's menu handler. menuEmptiesTheSearch shows that this also
        // resets the fields and grids.
        m_f->registry.f_Principal->Funcionario1Click();
        return search();
    }

    void searchName(const QString &text)
    {
        // retype replaces the whole text. The grids are read only after waitForSearch returns.
        retype(search()->edtFuncionario, text);
        waitForSearch(search());
    }

    // The form after "Novo Funcionario", with the required fields typed.
    Tf_Funcionario *typedNewEmployee()
    {
        // cxButton2 on the search window opens the form for a new employee.
        click(open()->cxButton2);
        Tf_Funcionario *f = form();
        type(f->edtFilial, "1");
        // Return in edtFilial looks up branch 1, and edtFantasia shows MATRIZ CURITIBA, as
        // newEmployeeIsStoredAndTheFormEmptied checks.
        press(f->edtFilial, Qt::Key_Return);
        // Lower case and an apostrophe on purpose: the name is stored upper-cased as CARLOS
        // D'AVILA and must be found again by a name search with the quote.
        type(f->edtNome, "carlos d'avila");
        type(f->edtCPF, "11122233344");
        type(f->edtDDD, "41");
        type(f->edtFone, "99887766");
        type(f->edtNumero, "45");
        // The licence fields are required too, since a new employee is stored together with a
        // first licence; "ae" and "pr" come out as AE and PR.
        type(f->edtHabilitacao, "04512345678");
        type(f->edtCategoria, "ae");
        type(f->dateVencimento, "15/08/2030");
        type(f->edtOECart, "pr");
        return f;
    }

    // Collects the texts of the form's line edits named edt*, plus the two date fields, leaving
    // out edtComsissao, which stays filled after a save. The list follows findChildren order, so
    // two calls on the same form can be compared as lists.
    QStringList formTexts() const
    {
        QStringList texts;
        for (const QLineEdit *edit : form()->findChildren<QLineEdit *>()) {
            const QString name = edit->objectName();
            if ((name.startsWith(QLatin1String("edt")) && name != QLatin1String("edtComsissao")) ||
                name == QLatin1String("dataNasc") || name == QLatin1String("dateVencimento"))
                texts << edit->text();
        }
        return texts;
    }

private slots:
    void init()
    {
        // Each test starts from fresh screens and the same seeded rows.
        m_f = std::make_unique<ScreenFixture>();
        seed();
    }
    // Dropping the fixture destroys the screens before the next init builds new ones.
    void cleanup() { m_f.reset(); }

    void gridsShowTheirColumnsInOrder()
    {
        // Only columns left shown count, in the order the model holds them.
        QCOMPARE(
            shownTitles(open()->cxGrid1),
            QStringList({"Matricula", "Nome", "Cpf", "Rg", "Orgão Emissor", "Data Nascimento", "Endereço",
                         "Numero", "Bairro", "Municipio", "Estado", "Fone", "E-mail", "Função"}));
        QCOMPARE(shownTitles(search()->cxGrid2),
                 QStringList({"Habilitação", "Categoria", "Data Vencimento", "Orgão Emisor"}));
    }

    // "JO" lists the JO* employees; the licences are the first one's, soonest expiry first; emptying
    // the field empties both lists.
    void nameSearchListsEmployeesAndTheFirstOnesLicences()
    {
        open();
        // Lower-case "jo" still finds the upper-case names, listed alphabetically.
        searchName("jo");
        QCOMPARE(column(search()->cxGrid1, "NOME"),
                 QStringList({"JOANA LIMA", "JOAO SOUZA", "JOSE PEREIRA"}));
        // Licences of JOANA LIMA, the first row: 333 expires 2026, 111 expires 2029, and the
        // undated 222 is last.
        QCOMPARE(column(search()->cxGrid2, "HABILITACAO"), QStringList({"333", "111", "222"}));
        QCOMPARE(column(search()->cxGrid2, "DATAVENCIMENTO"), QStringList({"30/06/2026", "10/01/2029", ""}));

        // Another row picked does not reload the licences.
        clickRow(search()->cxGrid1, 2);
        QCOMPARE(search()->cxGrid2->rowCount(), 3);

        // End and two Backspaces clear the two letters key by key, so the search reacts to editing
        // itself, not only to retype.
        press(search()->edtFuncionario, Qt::Key_End);
        press(search()->edtFuncionario, Qt::Key_Backspace);
        press(search()->edtFuncionario, Qt::Key_Backspace);
        waitForSearch(search());
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        QCOMPARE(search()->cxGrid2->rowCount(), 0);
        // An emptied search shows no message at all.
        QCOMPARE(m_f->ui.texts(), QStringList());
    }

    void nameSearchWithoutMatchEmptiesBothLists()
    {
        open();
        searchName("JO");
        searchName("XAVIER");
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        QCOMPARE(search()->cxGrid2->rowCount(), 0);
        QCOMPARE(m_f->ui.texts(), QStringList());
    }

    // The number lists that employee and fills the name and tax number; the licences stay.
    void numberSearchFillsNameAndTaxNumber()
    {
        open();
        searchName("JOANA");
        // Return in edtMatricula runs the number search. The name typed before gives way to the
        // found employee's name and CPF.
        type(search()->edtMatricula, "10");
        press(search()->edtMatricula, Qt::Key_Return);
        waitForSearch(search());
        QCOMPARE(column(search()->cxGrid1, "NOME"), QStringList({"JOSE PEREIRA"}));
        QCOMPARE(search()->edtFuncionario->text(), "JOSE PEREIRA");
        QCOMPARE(search()->edtCpf->text(), "98765432100");
        // The licences stay those loaded for JOANA, not JOSE's 444.
        QCOMPARE(column(search()->cxGrid2, "HABILITACAO"), QStringList({"333", "111", "222"}));

        // An unknown number clears the list and both text fields.
        retype(search()->edtMatricula, "99");
        press(search()->edtMatricula, Qt::Key_Return);
        waitForSearch(search());
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        QCOMPARE(search()->edtFuncionario->text(), "");
        QCOMPARE(search()->edtCpf->text(), "");
    }

    void numberThatIsNotANumberIsRefused()
    {
        open();
        // "1A" fails integer parsing. The refusal is the only message, and the typed text is kept
        // to be corrected.
        type(search()->edtMatricula, "1A");
        press(search()->edtMatricula, Qt::Key_Return);
        waitForSearch(search());
        QCOMPARE(m_f->ui.texts(), QStringList({"O campo Matricula deve conter um número inteiro."}));
        QCOMPARE(search()->edtMatricula->text(), "1A");
    }

    void taxNumberPrefixListsEmployees()
    {
        open();
        searchName("JOSE");
        // Typing a CPF prefix, without Return, replaces the name search's list. The licences stay
        // JOSE PEREIRA's 444, loaded by the earlier name search, although JOSE is no longer
        // listed.
        type(search()->edtCpf, "123");
        waitForSearch(search());
        QCOMPARE(column(search()->cxGrid1, "NOME"), QStringList({"JOANA LIMA", "MARIA JOSE"}));
        QCOMPARE(column(search()->cxGrid2, "HABILITACAO"), QStringList({"444"}));
    }

    // The menu starts the search afresh: empty fields, empty lists.
    void menuEmptiesTheSearch()
    {
        open();
        searchName("JO");
        type(search()->edtCpf, "1");
        type(search()->edtMatricula, "1");
        waitForSearch(search());
        // A second menu click, with the window still open, clears what the first search left.
        open();
        QCOMPARE(search()->edtMatricula->text(), "");
        QCOMPARE(search()->edtFuncionario->text(), "");
        QCOMPARE(search()->edtCpf->text(), "");
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        QCOMPARE(search()->cxGrid2->rowCount(), 0);
        QVERIFY(search()->isVisible());
    }

    // A new employee and the first licence: empty commission stores 0, empty birth date no date;
    // the form is emptied for the next one but for the commission.
    void newEmployeeIsStoredAndTheFormEmptied()
    {
        Tf_Funcionario *f = typedNewEmployee();
        QCOMPARE(f->edtFantasia->text(), "MATRIZ CURITIBA");
        // cxButton1 on the form saves it.
        click(f->cxButton1);
        QCOMPARE(m_f->ui.log().last(),
                 R"(message "Atenção" "Funcionario cadastrado com sucesso !" Information Ok)");
        QCOMPARE(employee("NOME", 14).toString(), "CARLOS D'AVILA");
        QCOMPARE(employee("CODFILIAL", 14).toInt(), 1);
        QCOMPARE(employee("COMISAO", 14).toDouble(), 0.0);
        QVERIFY(employee("DTNASCIMENTO", 14).isNull());
        // The two phone fields are joined with a hyphen, 41 and 99887766 giving 41-99887766.
        QCOMPARE(employee("FONE", 14).toString(), "41-99887766");
        QCOMPARE(employee("NUMERO", 14).toInt(), 45);
        // The licence takes code 5 and points to the new matricula 14.
        QCOMPARE(licence("CODFUNCIONARIO", 5).toInt(), 14);
        QCOMPARE(licence("HABILITACAO", 5).toString(), "04512345678");
        QCOMPARE(licence("CATEGORIA", 5).toString(), "AE");
        QCOMPARE(licence("OE", 5).toString(), "PR");
        // The expiry is matched against a bound QDate, so 15/08/2030 was stored as a date.
        QCOMPARE(
            scalar("SELECT COUNT(*) FROM HABILITACAO WHERE DATAVENCIMENTO = :d", {{"d", QDate(2030, 8, 15)}})
                .toInt(),
            1);
        QVERIFY(f->isVisible());

        // With the form emptied only the commission is filled. The save stops at the first
        // required field, branch, and the commission survives.
        type(f->edtComsissao, "12,5");
        click(f->cxButton1); // nothing typed but the commission
        QCOMPARE(m_f->ui.texts().last(), "Campo Filial Obrigatorio !");
        QCOMPARE(formTexts().join(QString()), QString());
        QCOMPARE(f->edtComsissao->text(), "12,5");

        // Found by the name as typed, quote included.
        f->close();
        searchName("CARLOS D'");
        QCOMPARE(column(search()->cxGrid1, "NOME"), QStringList({"CARLOS D'AVILA"}));
    }

    // A number refused names its field; nothing is written and what was typed stays.
    void badNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each row puts one bad value into an otherwise complete new employee. "123456789" has
        // nine digits before the comma, one over the eight allowed; 31/02/1980 is no real day.
        QTest::newRow("commission") << "edtComsissao"
                                    << "abc"
                                    << "O campo Comissão deve conter um número.";
        QTest::newRow("commission too big")
            << "edtComsissao"
            << "123456789"
            << "O campo Comissão aceita no máximo 8 dígitos antes da vírgula.";
        QTest::newRow("street number") << "edtNumero"
                                       << "12A"
                                       << "O campo Numero deve conter um número inteiro.";
        QTest::newRow("birth date") << "dataNasc"
                                    << "31/02/1980"
                                    << "Data inválida no campo Dt.Nasc: 31/02/1980";
    }

    void badNumbersAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Tf_Funcionario *f = typedNewEmployee();
        // The field is given by object name, the same name find uses below.
        retype(f, field, typed);
        // Snapshot taken after the bad value, so the comparison shows that the refusal changes no
        // field.
        const QStringList before = formTexts();
        click(f->cxButton1);
        QCOMPARE(m_f->ui.log().last(), QStringLiteral("error \"%1\"").arg(message));
        // The counts stay at the four employees and four licences seeded.
        QCOMPARE(countRows("FUNCIONARIO"), 4);
        QCOMPARE(countRows("HABILITACAO"), 4);
        QCOMPARE(formTexts(), before);
        // The edit shows upper case, so "abc" comes back as "ABC". Digits and the date are
        // unchanged by toUpper.
        QCOMPARE(find<QLineEdit>(f, field)->text(), typed.toUpper());
    }

    // The required fields are checked in order, whatever the mode.
    void requiredFieldsInOrder_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        QTest::newRow("branch") << "edtFilial"
                                << "Campo Filial Obrigatorio !";
        QTest::newRow("name") << "edtNome"
                              << "Campo Nome Obrigatorio !";
        QTest::newRow("licence") << "edtHabilitacao"
                                 << "Campo Habilitacao Obrigatorio !";
        QTest::newRow("category") << "edtCategoria"
                                  << "Campo Categoria Obrigatorio !";
        QTest::newRow("issuer") << "edtOECart"
                                << "Campo Orgão Emissor da Habilitação Obrigatorio !";
    }

    void requiredFieldsInOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        Tf_Funcionario *f = typedNewEmployee();
        // This field and every one checked after it are empty: this one is named.
        const QStringList order{"edtFilial", "edtNome", "edtHabilitacao", "edtCategoria", "edtOECart"};
        // Clearing from the named field to the end leaves only the order of the checks to decide
        // the message. With edtHabilitacao emptied, Habilitacao, Categoria and OECart are all
        // empty, and Habilitacao must be the one named.
        for (qsizetype i = order.indexOf(emptied); i < order.size(); ++i)
            find<QLineEdit>(f, order.at(i))->clear();
        click(f->cxButton1);
        // Required-field refusals are logged as a Warning message titled "Atenção !", not as error
        // lines.
        QCOMPARE(m_f->ui.log().last(), QStringLiteral(R"(message "Atenção !" "%1" Warning Ok)").arg(message));
        QCOMPARE(countRows("FUNCIONARIO"), 4);
    }

    // An employee without licences cannot be changed: the licence fields come empty, also when the
    // licences listed are another employee's.
    void employeeWithoutLicencesCannotBeChanged_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("row");
        // "MARIA" lists one employee and no licences. "JO" lists JOANA's licences while JOAO
        // SOUZA, row 1, has none.
        QTest::newRow("no licence listed") << "MARIA" << 0;
        QTest::newRow("first one's licences listed") << "JO" << 1; // JOAO SOUZA below JOANA LIMA
    }

    void employeeWithoutLicencesCannotBeChanged()
    {
        QFETCH(QString, search);
        QFETCH(int, row);
        open();
        searchName(search);
        doubleClickRow(this->search()->cxGrid1, row);
        // Both rows picked belong to branch 2.
        QCOMPARE(form()->edtFantasia->text(), "FILIAL SANTOS");
        QCOMPARE(form()->edtHabilitacao->text(), "");
        // The licence fields are required also when changing, so the save stops at Habilitacao,
        // the form stays open and nothing is written.
        click(form()->cxButton1);
        QCOMPARE(m_f->ui.log().last(), R"(message "Atenção !" "Campo Habilitacao Obrigatorio !" Warning Ok)");
        QVERIFY(form()->isVisible());
        QCOMPARE(countRows("FUNCIONARIO"), 4);
    }

    // The licences listed are the first employee's; another one found by the same search is opened
    // with their own first licence, and so can be changed.
    void employeeBelowTheFirstIsOpenedWithTheirOwnLicence()
    {
        open();
        searchName("JO"); // JOANA LIMA, JOAO SOUZA, JOSE PEREIRA
        doubleClickRow(search()->cxGrid1, 2);
        QCOMPARE(form()->edtNome->text(), "JOSE PEREIRA");
        // 444 is JOSE's own licence, not one of JOANA's listed in cxGrid2.
        QCOMPARE(form()->edtHabilitacao->text(), "444");
        retype(form()->edtNome, "JOSE PEREIRA FILHO");
        // Yes to the confirmation lets the update run.
        m_f->ui.answers = {QMessageBox::Yes};
        click(form()->cxButton1);
        QCOMPARE(m_f->ui.log().mid(m_f->ui.log().size() - 2), QStringList({alteraFuncionario, alterado}));
        QCOMPARE(scalar("SELECT NOME FROM FUNCIONARIO WHERE MATRICULA = 10").toString(),
                 "JOSE PEREIRA FILHO");
    }

    // The employee opened is the one changed, even when another row is current at save time; the
    // lists show the change.
    void employeeChange()
    {
        open();
        searchName("JOSE");
        doubleClickRow(search()->cxGrid1, 0);
        Tf_Funcionario *f = form();
        // operacao 1 is the employee change: the name can be edited, the licence number cannot.
        QCOMPARE(f->operacao, 1);
        QCOMPARE(f->edtDDD->text(), "41");
        QCOMPARE(f->edtFone->text(), "33334444");
        QCOMPARE(f->edtComsissao->text(), "7,5");
        QCOMPARE(f->edtNumero->text(), "120");
        QCOMPARE(f->dataNasc->text(), "09/04/1975");
        QCOMPARE(f->edtHabilitacao->text(), "444");
        QVERIFY(f->edtNome->isEnabled());
        QVERIFY(!f->edtHabilitacao->isEnabled());

        retype(f->edtNome, "jose pereira neto");
        // The comma decimal 8,25 is stored as 8.25.
        retype(f->edtComsissao, "8,25");
        // A search that ended meanwhile made another employee current.
        search()->cxGrid1->setCurrentRow(-1);
        m_f->ui.answers = {QMessageBox::Yes};
        // The save updates the matricula loaded when the form opened. With no current row it still
        // changes 10 and leaves JOANA (11) as she was.
        click(f->cxButton1);
        QCOMPARE(m_f->ui.log().mid(m_f->ui.log().size() - 2), QStringList({alteraFuncionario, alterado}));
        QVERIFY(!f->isVisible());
        QCOMPARE(employee("NOME", 10).toString(), "JOSE PEREIRA NETO");
        QCOMPARE(employee("COMISAO", 10).toDouble(), 8.25);
        QCOMPARE(employee("FONE", 10).toString(), "41-33334444");
        QCOMPARE(employee("NOME", 11).toString(), "JOANA LIMA");
        // The lists reload after the save; waitForSearch lets that finish before they are read.
        waitForSearch(search());
        QCOMPARE(column(search()->cxGrid1, "NOME"), QStringList({"JOSE PEREIRA NETO"}));
        QCOMPARE(column(search()->cxGrid2, "HABILITACAO"), QStringList({"444"}));
    }

    // A phone of another shape is split at its hyphen, so that saving again loses no digit.
    void phoneKeepsEveryDigit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("saved");
        // 041-33334444 splits at the hyphen and joins back unchanged. Without a hyphen every digit
        // goes to the number and DDD stays empty, so saving prepends the hyphen: -4133334444.
        QTest::newRow("three-digit area code") << "041-33334444"
                                               << "041"
                                               << "33334444"
                                               << "041-33334444";
        QTest::newRow("no hyphen") << "4133334444"
                                   << ""
                                   << "4133334444"
                                   << "-4133334444";
    }

    void phoneKeepsEveryDigit()
    {
        QFETCH(QString, stored);
        QFETCH(QString, ddd);
        QFETCH(QString, numero);
        QFETCH(QString, saved);
        // The phone is overwritten in the table before the form opens, so the form reads the new
        // shape.
        TConexao().execute("UPDATE FUNCIONARIO SET FONE = :f WHERE MATRICULA = 10", {{"f", stored}});
        open();
        searchName("JOSE");
        doubleClickRow(search()->cxGrid1, 0);
        QCOMPARE(form()->edtDDD->text(), ddd);
        QCOMPARE(form()->edtFone->text(), numero);
        m_f->ui.answers = {QMessageBox::Yes};
        click(form()->cxButton1);
        QCOMPARE(employee("FONE", 10).toString(), saved);
    }

    // "No" writes nothing and leaves the form as it was.
    void declinedChangeWritesNothing()
    {
        open();
        searchName("JOSE");
        doubleClickRow(search()->cxGrid1, 0);
        retype(form()->edtNome, "OUTRO NOME");
        // No leaves the confirmation as the last log line: no success notice and no update.
        m_f->ui.answers = {QMessageBox::No};
        click(form()->cxButton1);
        QCOMPARE(m_f->ui.log().last(), alteraFuncionario);
        QCOMPARE(employee("NOME", 10).toString(), "JOSE PEREIRA");
        QVERIFY(form()->isVisible());
        QCOMPARE(form()->edtNome->text(), "OUTRO NOME");
    }

    // A double click on a licence changes that licence only.
    void licenceChange()
    {
        open();
        searchName("JOANA");
        {
            QTableView *v = search()->cxGrid2->view();
            QRect r = v->visualRect(v->model()->index(1, 0));
            qDebug() << "DBG0" << r << v->rowAt(r.center().y()) << v->viewport()->size();
        }
        doubleClickRow(search()->cxGrid2, 1); // "111"
        {
            QTableView *v = search()->cxGrid2->view();
            QRect r = v->visualRect(v->model()->index(1, 0));
            qDebug() << "DBG" << r << v->rowAt(r.center().y()) << v->viewport()->size()
                     << search()->cxGrid2->currentRow();
        }
        Tf_Funcionario *f = form();
        // operacao 2 is the licence change: the employee name is locked, the licence fields can be
        // edited.
        QCOMPARE(f->operacao, 2);
        QCOMPARE(f->edtNome->text(), "JOANA LIMA");
        QVERIFY(!f->edtNome->isEnabled());
        QVERIFY(f->edtCategoria->isEnabled());
        // Row 1 is licence 111, code 1, expiring 10/01/2029.
        QCOMPARE(f->dateVencimento->text(), "10/01/2029");
        retype(f->edtCategoria, "ab");
        retype(f->dateVencimento, "10/01/2034");
        search()->cxGrid2->setCurrentRow(0); // another licence current by now
        m_f->ui.answers = {QMessageBox::Yes};
        click(f->cxButton1);
        QCOMPARE(m_f->ui.log().mid(m_f->ui.log().size() - 2), QStringList({alteraHabilitacao, alterado}));
        QVERIFY(!f->isVisible());
        // Only licence 1 changes: "ab" is stored as AB and the expiry as the date 2034-01-10,
        // while licence 3 keeps AE.
        QCOMPARE(licence("CATEGORIA", 1).toString(), "AB");
        QCOMPARE(scalar("SELECT COUNT(*) FROM HABILITACAO WHERE CODHABILITACAO = 1 AND DATAVENCIMENTO = :d",
                        {{"d", QDate(2034, 1, 10)}})
                     .toInt(),
                 1);
        QCOMPARE(licence("CATEGORIA", 3).toString(), "AE");
        waitForSearch(search());
        // The new 2034 expiry still sorts 111 between 333's 2026 and the undated 222.
        QCOMPARE(column(search()->cxGrid2, "HABILITACAO"), QStringList({"333", "111", "222"}));
        QCOMPARE(column(search()->cxGrid2, "CATEGORIA"), QStringList({"AE", "AB", ""}));
    }

    // "Cadastrar Habilitação Nova" adds a licence to the selected employee under the next code.
    void licenceAddition()
    {
        open();
        searchName("JO");
        // clickRow makes JOSE current without reloading the licences. cxButton1 on the search
        // window then adds a licence to the current employee.
        clickRow(search()->cxGrid1, 2); // JOSE PEREIRA
        click(search()->cxButton1);
        Tf_Funcionario *f = form();
        // operacao 3 opens the form with the licence fields empty and the branch locked.
        QCOMPARE(f->operacao, 3);
        QCOMPARE(f->edtNome->text(), "JOSE PEREIRA");
        QCOMPARE(f->edtHabilitacao->text(), "");
        QVERIFY(!f->edtFilial->isEnabled());
        type(f->edtHabilitacao, "555");
        type(f->edtCategoria, "E");
        type(f->dateVencimento, "01/02/2031");
        type(f->edtOECart, "SP");
        m_f->ui.answers = {QMessageBox::Yes};
        click(f->cxButton1);
        QCOMPARE(m_f->ui.log().mid(m_f->ui.log().size() - 2),
                 QStringList({alteraHabilitacao,
                              R"(message "Confirmação" "Cadastro realizado com sucesso !" Information Ok)"}));
        QVERIFY(!f->isVisible());
        // The next free code, 5, is tied to matricula 10.
        QCOMPARE(licence("CODFUNCIONARIO", 5).toInt(), 10);
        QCOMPARE(licence("HABILITACAO", 5).toString(), "555");
        QCOMPARE(countRows("HABILITACAO"), 5);
    }

    void licenceAdditionWithoutEmployeeIsRefused()
    {
        open();
        // With no search done there is no current employee. The log holds only the window's own
        // modeless opening and the warning.
        click(search()->cxButton1);
        QCOMPARE(m_f->ui.log(),
                 QStringList({"modeless f_EditaFuncionario",
                              R"(message "Atenção !" "Não foi encontrado registro !" Warning Ok)"}));
    }
};

VANTREL_TEST(EditaFuncionarioTest, Database)

#include "EditaFuncionarioTest.moc"
