/*
 * Tests the gate registration form, which takes a branch chosen or typed in a combo, a gate name
 * and a save button. init seeds two branches and shows the form, so each test starts with the
 * combo already filled from FILIAL. Saves are checked through the fake UI's log, through the
 * PORTARIA rows read back by gates(), and through the trip store's lookup of a gate by its name.
 * activateAgain moves focus away and back; the tests rely on each activation reloading the branch
 * list without duplicating it.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "trips/TripStore.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

const QString saved =
    QStringLiteral(R"(message "Confirmação" "Portaria cadastrado com sucesso !" Information Ok)");

// Reads the combo items in order, so the tests can see whether each branch appears exactly once.
QStringList listItems(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Code, branch and name of every gate, in code order.
QStringList gates()
{
    QStringList rows;
    // Codes go through toLongLong, so a row reads the same whatever number type the back end
    // returns.
    for (Query q = TConexao().open("SELECT CODIGOPORTARIA, CODFILIAL, PORTARIA FROM PORTARIA "
                                   "ORDER BY CODIGOPORTARIA");
         !q.eof(); q.next())
        rows << QStringLiteral("%1|%2|%3")
                    .arg(q.value(0).toLongLong())
                    .arg(q.value(1).toLongLong())
                    .arg(q.value(2).toString());
    return rows;
}

} // namespace

class PortariaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_CPortaria *form() const { return m_app->registry.f_CPortaria; }
    FakeUi &ui() const { return m_app->ui; }

    void activateAgain()
    {
        // A throwaway window takes the activation, so that returning to the form is a real change
        // of the active window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form()));
        // The window may count as active before it has heard so.
        QCoreApplication::processEvents();
    }

    void fill(const QString &filial, const QString &portaria, bool pickFromList = true)
    {
        // Picking selects an existing list entry. Typing sends keys into the combo's edit, which
        // is how unmatched and lower-case labels are tried.
        if (pickFromList)
            pick(form()->cbFilial, filial);
        else
            type(form()->cbFilial, filial);
        type(form()->edtPortaria, portaria);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
        insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "Filial Santos"}});
        form()->show();
        QVERIFY(QTest::qWaitForWindowActive(form()));
        // Lets the form handle its first activation before the test acts, for the same reason
        // given in activateAgain.
        QCoreApplication::processEvents();
    }

    void cleanup() { m_app.reset(); }

    // The first gate of an empty table gets code 1; names are stored as typed, quotes included,
    // and the trip record finds them back.
    void gatesAreWrittenWithTheChosenBranch()
    {
        fill("2 - Filial Santos", "PORTARIA NORTE");
        click(form()->btnSalva);
        QCOMPARE(ui().log(), QStringList{saved});
        // After a successful save both fields are emptied, ready for the next gate.
        QCOMPARE(form()->cbFilial->currentText(), "");
        QCOMPARE(form()->edtPortaria->text(), "");

        // The name contains quotes, a semicolon and comment dashes, and it must be stored as plain
        // text without breaking the statement.
        const QString quoted = QStringLiteral(R"(PORTÃO D'ÁGUA "SUL"; --)");
        fill("1 - MATRIZ CURITIBA", quoted);
        click(form()->btnSalva);
        QCOMPARE(ui().log(), (QStringList{saved, saved}));
        // The first gate in the empty table gets code 1 and the next gets 2, each with the code of
        // the branch picked for it.
        QCOMPARE(gates(), (QStringList{"1|2|PORTARIA NORTE", "2|1|" + quoted}));
        // The trip store finds the quoted name back and returns its code, 2.
        QCOMPARE(TripStore().gateKey(quoted), 2);
    }

    void eachBranchIsListedOnceAfterEveryActivation()
    {
        // Two extra activations must not append the branches a second time.
        activateAgain();
        activateAgain();
        QCOMPARE(listItems(form()->cbFilial), (QStringList{"1 - MATRIZ CURITIBA", "2 - Filial Santos"}));

        // A branch registered meanwhile shows up; the branch already chosen stays chosen.
        pick(form()->cbFilial, "2 - Filial Santos");
        insertRow("FILIAL", {{"CODIGO", 3}, {"FANTASIA", "FILIAL JOINVILLE"}});
        activateAgain();
        QCOMPARE(listItems(form()->cbFilial),
                 (QStringList{"1 - MATRIZ CURITIBA", "2 - Filial Santos", "3 - FILIAL JOINVILLE"}));
        // The branch registered meanwhile is appended after the others. The chosen branch keeps
        // index 1, and its label shows upper-cased in the edit.
        QCOMPARE(form()->cbFilial->currentIndex(), 1);
        QCOMPARE(form()->cbFilial->currentText(), "2 - FILIAL SANTOS");
    }

    void refusedInputWritesNothingAndStays_data()
    {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("portaria");
        QTest::addColumn<QString>("shown");

        const QString warning = QStringLiteral(
            R"(message "Atenção !" "Informe a filial e a Descrição da Portaria" Information Ok)");
        // A missing branch and a missing name share one warning, while an unmatched typed label
        // and a 101-character name each raise their own error.
        QTest::newRow("no branch") << "" << false << "PORTARIA NORTE" << warning;
        QTest::newRow("no name") << "1 - MATRIZ CURITIBA" << true << "" << warning;
        QTest::newRow("branch typed that matches none")
            << "9 - NENHUMA" << false << "PORTARIA NORTE"
            << R"(error "Filial não cadastrada ! Escolha a filial da lista.")";
        QTest::newRow("name longer than its column")
            << "1 - MATRIZ CURITIBA" << true << QString(101, 'A')
            << R"(error "O campo Portaria aceita no máximo 100 caracteres.")";
    }

    void refusedInputWritesNothingAndStays()
    {
        QFETCH(QString, filial);
        QFETCH(bool, picked);
        QFETCH(QString, portaria);
        QFETCH(QString, shown);

        fill(filial, portaria, picked);
        // The text is captured after filling because the combo may change typed text. The refused
        // save must then leave it exactly as it was.
        const QString typedBranch = form()->cbFilial->currentText();
        click(form()->btnSalva);

        QCOMPARE(ui().log(), QStringList{shown});
        QCOMPARE(countRows("PORTARIA"), 0);
        QCOMPARE(form()->cbFilial->currentText(), typedBranch);
        QCOMPARE(form()->edtPortaria->text(), portaria);
    }

    // The edit shows the label in upper case, whatever case the trade name is stored in.
    void labelTypedByHandIsAcceptedInAnyCase()
    {
        fill("2 - filial santos", "PORTARIA 2", false);
        // The lower-case label is shown upper-cased and still matches branch 2, whose trade name
        // is stored in mixed case.
        QCOMPARE(form()->cbFilial->currentText(), "2 - FILIAL SANTOS");
        click(form()->btnSalva);
        QCOMPARE(ui().log(), QStringList{saved});
        QCOMPARE(gates(), QStringList{"1|2|PORTARIA 2"});
    }

    void failedInsertShowsErroNaInclusaoAndKeepsTheValues()
    {
        // Renaming the table makes the insert fail while everything on the form is still valid.
        TConexao().execute("ALTER TABLE PORTARIA RENAME TO PORTARIA_FORA");
        fill("1 - MATRIZ CURITIBA", "PORTARIA NORTE");
        click(form()->btnSalva);
        QCOMPARE(ui().log(), QStringList{R"(error "Erro na Inclusão")"});
        QCOMPARE(form()->cbFilial->currentText(), "1 - MATRIZ CURITIBA");
        QCOMPARE(form()->edtPortaria->text(), "PORTARIA NORTE");
    }
};

VANTREL_TEST(PortariaTest, Database)

#include "PortariaTest.moc"
