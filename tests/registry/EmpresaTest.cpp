/*
 * Tests the branch form Tf_Empresa through FakeUi: a new branch saved, a branch opened from the
 * grid and changed, the telephone split into area code and number and joined back, refused values,
 * and the return to new mode when the window is activated again. Each test builds a fresh
 * ScreenFixture; the form is opened through the main window's Empresa1Click or by calling
 * consultaFilial() to load the grid and show(). operacao holds the mode, 0 new and 1 change;
 * cxButton1 is enabled in change mode, disabled in new mode, and clicking it empties the fields
 * and goes back to new mode.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/Tf_Principal.h"
#include "common/DataGrid.h"
#include "common/UpperCaseEdit.h"
#include "registry/Tf_Empresa.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// The text holds a real "\r\n". With no answer queued the save goes on, as
// telephoneKeepsEveryDigit shows.
const QString question = QStringLiteral("message \"\" \" Deseja realmente altera o cadastro da filial ?\r\n"
                                        " a alteração pode ser que impaquita em algum processo !\" "
                                        "Question Ok|Cancel");
// Logged after a new branch is saved; a change logs the line below instead.
const QString inserted = QStringLiteral("message \"\" \"Filial Cadastrada com Sucesso !\" Information Ok");
const QString changed = QStringLiteral("message \"\" \"Cadastro Alterado com Sucesso !\" Information Ok");

void storeBranch(qint64 codigo, const QString &fantasia, const QVariantHash &changes = {})
{
    // FONE is stored already joined with a hyphen, as the form writes it.
    QVariantHash row{{"CODIGO", codigo},     {"RAZAOSOCIAL", fantasia + " LTDA"},
                     {"FANTASIA", fantasia}, {"CNPJ", "12.345.678/0001-90"},
                     {"NUMERO", 100},        {"UF", "PR"},
                     {"FONE", "41-30001000"}};
    // Values in changes replace these defaults, e.g. a null NUMERO.
    row.insert(changes);
    insertRow("FILIAL", row);
}

QVariant column(qint64 codigo, const QString &name)
{
    // The code is bound as a parameter; the column name is pasted into the SQL text.
    return scalar(QStringLiteral("SELECT %1 FROM FILIAL WHERE CODIGO = :c").arg(name), {{"c", codigo}});
}

} // namespace

class EmpresaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_Empresa *form() const { return m_app->registry.f_Empresa; }
    FakeUi &ui() const { return m_app->ui; }

    // The user brings the field's tab forward, then types over what it holds.
    void fill(QLineEdit *edit, const QString &text)
    {
        auto *pages = find<QTabWidget>(form(), "cxPageControl1");
        // The page holding the edit is found through isAncestorOf and brought forward before
        // typing.
        for (int page = 0; page < pages->count(); ++page)
            if (pages->widget(page)->isAncestorOf(edit))
                pages->setCurrentIndex(page);
        // An empty text clears the field.
        if (text.isEmpty())
            edit->clear();
        else
            retype(edit, text);
    }

    // A click on a row of the grid, on its "Filial" tab.
    void clickRow(int row)
    {
        find<QTabWidget>(form(), "cxPageControl1")->setCurrentIndex(2);
        QTableView *view = form()->cxGrid1->view();
        clickAt(view->viewport(), view->visualRect(view->model()->index(row, 1)).center());
    }

    int rowOf(qint64 codigo) const
    {
        // The grid's order is not assumed; -1 when the code is not listed.
        for (int row = 0; row < form()->cxGrid1->rowCount(); ++row)
            if (form()->cxGrid1->value(row, "CODIGO").toLongLong() == codigo)
                return row;
        return -1;
    }

private slots:
    void init() { m_app = std::make_unique<ScreenFixture>(); }

    void cleanup() { m_app.reset(); }

    void firstBranchGetsCodeOneAndReadsBack()
    {
        // The menu handler opens the form modeless.
        m_app->registry.f_Principal->Empresa1Click();
        QCOMPARE(ui().log(), QStringList{"modeless f_Empresa"});
        ui().clear();
        QVERIFY(!form()->cxButton1->isEnabled());
        QCOMPARE(form()->cxGrid1->rowCount(), 0);

        // Quotes in the name must be stored and read back exactly.
        const QString nome = QStringLiteral("TRANSPORTES D'AVILA \"MATRIZ\"");
        fill(form()->edtRazao, "transportes d'avila ltda");
        fill(form()->edtFantasia, nome);
        fill(form()->edtNumero, "120");
        fill(form()->edtUF, "PR");
        // The e-mail keeps its case, while the company name is stored upper-cased.
        fill(form()->edtEmail, "Contato@Davila.com.br");
        fill(form()->edtDDD, "12");
        // Area code "12" and number "34567890" are stored joined as "12-34567890".
        fill(form()->edtFone, "34567890");
        click(form()->BtnSalva);

        QCOMPARE(ui().log(), QStringList{inserted});
        QCOMPARE(countRows("FILIAL"), 1);
        QCOMPARE(column(1, "RAZAOSOCIAL").toString(), QStringLiteral("TRANSPORTES D'AVILA LTDA"));
        QCOMPARE(column(1, "FANTASIA").toString(), nome);
        QCOMPARE(column(1, "EMAIL").toString(), QStringLiteral("Contato@Davila.com.br"));
        QCOMPARE(column(1, "FONE").toString(), QStringLiteral("12-34567890"));
        QCOMPARE(column(1, "NUMERO").toDouble(), 120.0);
        // The first branch gets code 1.
        QCOMPARE(scalar("SELECT CODIGO FROM FILIAL WHERE FANTASIA = :f", {{"f", nome}}).toLongLong(), 1);
        // New mode again, the saved values still on the screen, the grid showing the branch.
        QCOMPARE(form()->operacao, 0);
        QVERIFY(!form()->cxButton1->isEnabled());
        QCOMPARE(form()->edtFantasia->text(), nome);
        QCOMPARE(form()->cxGrid1->rowCount(), 1);
        QCOMPARE(form()->cxGrid1->text(0, "FANTASIA"), nome);

        // Opening the branch splits the telephone back into "12" and "34567890".
        clickRow(0);
        QCOMPARE(form()->operacao, 1);
        QVERIFY(form()->cxButton1->isEnabled());
        QCOMPARE(form()->edtDDD->text(), QStringLiteral("12"));
        QCOMPARE(form()->edtFone->text(), QStringLiteral("34567890"));
        QCOMPARE(form()->edtNumero->text(), QStringLiteral("120"));
        QCOMPARE(form()->edtFantasia->text(), nome);

        // cxButton1 returns to new mode and empties every field whose name starts with "edt".
        click(form()->cxButton1);
        QCOMPARE(form()->operacao, 0);
        QVERIFY(!form()->cxButton1->isEnabled());
        for (QLineEdit *edit : form()->findChildren<QLineEdit *>(QRegularExpression("^edt")))
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
    }

    void telephoneKeepsEveryDigit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("savedBack");
        // Split at the first hyphen: "12-34567890" gives "12" and "34567890".
        QTest::newRow("usual") << "12-34567890"
                               << "12"
                               << "34567890"
                               << "12-34567890";
        // With no hyphen the area code is empty and the number keeps all digits; the join then
        // writes a leading hyphen, "-4133334444".
        QTest::newRow("no hyphen") << "4133334444"
                                   << ""
                                   << "4133334444"
                                   << "-4133334444";
        // Only the first hyphen splits: "041" and "3333-4444", joined back unchanged.
        QTest::newRow("longer area code") << "041-3333-4444"
                                          << "041"
                                          << "3333-4444"
                                          << "041-3333-4444";
    }

    void telephoneKeepsEveryDigit()
    {
        QFETCH(QString, stored);
        QFETCH(QString, ddd);
        QFETCH(QString, numero);
        QFETCH(QString, savedBack);
        storeBranch(1, "MATRIZ", {{"FONE", stored}});
        // consultaFilial fills the grid, and show() lets the grid be clicked.
        form()->consultaFilial();
        form()->show();

        clickRow(0);
        QCOMPARE(form()->edtDDD->text(), ddd);
        QCOMPARE(form()->edtFone->text(), numero);
        click(form()->BtnSalva);

        QCOMPARE(ui().log(), (QStringList{question, changed}));
        QCOMPARE(column(1, "FONE").toString(), savedBack);
    }

    void cancelledChangeWritesNothing()
    {
        storeBranch(1, "MATRIZ");
        form()->consultaFilial();
        form()->show();
        clickRow(0);
        fill(form()->edtFantasia, "OUTRO NOME");
        // The question is answered Cancel.
        ui().answers = {QMessageBox::Cancel};
        click(form()->BtnSalva);

        // Only the question is logged, with nothing written; the form stays in change mode with
        // the typed name.
        QCOMPARE(ui().log(), QStringList{question});
        QCOMPARE(column(1, "FANTASIA").toString(), QStringLiteral("MATRIZ"));
        QCOMPARE(form()->operacao, 1);
        QVERIFY(form()->cxButton1->isEnabled());
        QCOMPARE(form()->edtFantasia->text(), QStringLiteral("OUTRO NOME"));
    }

    void changeGoesToTheBranchOpened()
    {
        storeBranch(1, "MATRIZ");
        // Branch 2 has no house number, which opens as an empty field.
        storeBranch(2, "FILIAL SANTOS", {{"NUMERO", QVariant()}});
        form()->consultaFilial();
        form()->show();
        clickRow(rowOf(2));
        QCOMPARE(form()->edtNumero->text(), QString());
        fill(form()->edtFantasia, "FILIAL GUARUJA");
        fill(form()->edtNumero, "15");
        // The keyboard moves the grid's current row away from the branch opened.
        form()->cxGrid1->setCurrentRow(rowOf(1));
        click(form()->BtnSalva);

        QCOMPARE(ui().log(), (QStringList{question, changed}));
        QCOMPARE(column(2, "FANTASIA").toString(), QStringLiteral("FILIAL GUARUJA"));
        // Branch 2 is changed although the grid's current row is on branch 1: the save goes to the
        // branch that was opened.
        QCOMPARE(column(2, "NUMERO").toDouble(), 15.0);
        QCOMPARE(column(1, "FANTASIA").toString(), QStringLiteral("MATRIZ"));
        QCOMPARE(form()->operacao, 1);
        // The grid was reloaded and shows the new name; rowOf finds the row again.
        QCOMPARE(form()->cxGrid1->text(rowOf(2), "FANTASIA"), QStringLiteral("FILIAL GUARUJA"));

        // The grid was reloaded; a second save still changes the same branch, and an emptied house
        // number is stored as none.
        fill(form()->edtNumero, "");
        click(form()->BtnSalva);
        QVERIFY(column(2, "NUMERO").isNull());
        // Branch 1 keeps its default 100 and no row is added.
        QCOMPARE(column(1, "NUMERO").toDouble(), 100.0);
        QCOMPARE(countRows("FILIAL"), 2);
    }

    void refusedValueWritesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each row names a field, a value it refuses and the error text.
        QTest::newRow("house number") << "edtNumero"
                                      << "12A"
                                      << "O campo Numero deve conter um número.";
        QTest::newRow("negative house number") << "edtNumero"
                                               << "-3"
                                               << "O campo Numero não aceita valor negativo.";
        QTest::newRow("state too long") << "edtUF"
                                        << "PRX"
                                        << "O campo UF aceita no máximo 2 caracteres.";
        QTest::newRow("telephone too long") << "edtFone"
                                            << "1234567890123456789"
                                            << "O campo Fone aceita no máximo 20 caracteres.";
    }

    void refusedValueWritesNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        storeBranch(1, "MATRIZ");
        form()->consultaFilial();
        form()->show();

        // A new branch, then a change of the existing one.
        fill(form()->edtFantasia, "NOVA");
        fill(form()->edtDDD, "12");
        fill(find<QLineEdit>(form(), field), typed);
        click(form()->BtnSalva);
        // The refusal is logged as an error, not a message box, and the insert does not happen.
        QCOMPARE(ui().log(), QStringList{"error \"" + message + "\""});
        QCOMPARE(countRows("FILIAL"), 1);
        QCOMPARE(form()->edtFantasia->text(), QStringLiteral("NOVA"));
        // The refused value stays in the field for the user to correct.
        QCOMPARE(find<QLineEdit>(form(), field)->text(), typed);

        // Then the existing branch is changed with the same value, which is refused the same way.
        ui().clear();
        clickRow(0);
        fill(form()->edtFantasia, "MUDOU");
        fill(find<QLineEdit>(form(), field), typed);
        click(form()->BtnSalva);
        QCOMPARE(ui().log(), QStringList{"error \"" + message + "\""});
        // Branch 1 keeps its name and the form stays in change mode.
        QCOMPARE(column(1, "FANTASIA").toString(), QStringLiteral("MATRIZ"));
        QCOMPARE(form()->operacao, 1);
        QCOMPARE(form()->edtFantasia->text(), QStringLiteral("MUDOU"));
    }

    void menuShowsCurrentRowsAndActivationStartsNewMode()
    {
        m_app->registry.f_Principal->Empresa1Click();
        QVERIFY(QTest::qWaitForWindowActive(form()));
        // No branch is stored yet, so the grid is empty.
        QCOMPARE(form()->cxGrid1->rowCount(), 0);
        storeBranch(1, "MATRIZ");
        // Opening the form again from the menu reloads the grid with the branch stored since.
        m_app->registry.f_Principal->Empresa1Click();
        QCOMPARE(form()->cxGrid1->rowCount(), 1);

        clickRow(0);
        QCOMPARE(form()->operacao, 1);
        // Another window takes the activation so the form can be activated again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form()));

        // Activation returns the form to new mode but leaves the branch's name on the screen.
        QCOMPARE(form()->operacao, 0);
        QVERIFY(!form()->cxButton1->isEnabled());
        QCOMPARE(form()->edtFantasia->text(), QStringLiteral("MATRIZ"));
    }
};

VANTREL_TEST(EmpresaTest, Database)

#include "EmpresaTest.moc"
