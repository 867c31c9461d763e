/*
 * Tests the ledger screen Tf_TransacoesFinanceira through a ScreenFixture whose UI logs the
 * messages, windows and reports it is asked for, and answers questions from a queued list. Each
 * test seeds cadastros, often posts the march set, and opens the ledger with open(). open() shows
 * the ledger, waits for the first search, sets the pickers to March 2026 and clears the log, so
 * checks see only what happens afterwards. Filters are typed, picked or clicked through the widget
 * helpers, and waitForSearch lets each background search finish before shown() reads the list.
 * Deleting, the posting window and printing are checked against the log, the database and the
 * report document.
 */
#include "FakeUi.h"
#include "LedgerFixture.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/ScreenRegistry.h"
#include "common/DateEdit.h"
#include "common/RecordPanelList.h"
#include "finance/LedgerReport.h"
#include "finance/Tf_LancarTransacao.h"
#include "reports/ReportPainter.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;
using namespace ledgerfixture;

namespace {

// The exact log line for the delete confirmation, with its OK and Cancel buttons.
const QString question =
    QStringLiteral("message \"Atenção !\" \"Deseja realmente excluir a transação ?\" Information Ok|Cancel");
const QString nothingSelected =
    QStringLiteral("message \"Atenção !\" \"Nenhuma transação selecionada !\" Warning Ok");

// The numbers the panels list, top to bottom (all of them, not only the twelve shown).
QStringList listed(const RecordPanelList *list)
{
    // Reads the list's rows rather than the panels, so rows beyond the visible panels are counted
    // too.
    QStringList ids;
    for (int row = 0; row < list->rowCount(); ++row)
        ids << list->value(row, QStringLiteral("IDTRANSACOES")).toString();
    return ids;
}

// Empties an edit as a user does: select everything, delete.
void erase(QObject *screen, const QString &name)
{
    // Goes through key events, so the screen reacts to the emptied edit as it does to typing.
    press(screen, name, Qt::Key_A, Qt::ControlModifier);
    press(screen, name, Qt::Key_Backspace);
}

} // namespace

class TransacoesFinanceiraTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_f;

    Tf_TransacoesFinanceira *ledger() const { return m_f->registry.f_TransacoesFinanceira; }
    QStringList shown() const { return listed(ledger()->DBCtrlGrid1); }

    // The ledger from the menu, on its first opening, with the period set to March 2026.
    void open()
    {
        // The fake UI returns from showModal, so the test goes on while the ledger is open.
        m_f->ui.showModal(ledger());
        waitForSearch(ledger());
        ledger()->DateTimePicker1->setDate(QDate(2026, 3, 1));
        ledger()->DateTimePicker2->setDate(QDate(2026, 3, 31));
        // Clearing the log here means every later log check starts after the opening.
        m_f->ui.clear();
    }

    // Transactions of March in three branches and two banks, and one of February.
    void march()
    {
        // Four transactions in March, in branches 1 and 12 and in banks 1 and 2, plus 0005 dated
        // 20 February. That row shows whether a list is limited to the period.
        post({1, 1, 1, 500.0, at(2), 1, 1});
        post({2, 2, 3, -80.5, at(3), 4, 12});
        post({3, 1, 2, 0.0, at(4), 5, 1});
        post({12345, 1, 1, 42.1, at(5), 1, 12});
        post({5, 2, 3, 7.0, QDateTime(QDate(2026, 2, 20), QTime(9, 0)), 1, 1});
    }

private slots:
    void init()
    {
        m_f = std::make_unique<ScreenFixture>();
        cadastros();
    }
    void cleanup() { m_f.reset(); }

    void controlsAndPanels()
    {
        march();
        open();
        // Always twelve panels, whatever the number of rows.
        QCOMPARE(ledger()->DBCtrlGrid1->panelCount(), 12);
        QCOMPARE(find<QLineEdit>(ledger(), "Edit1")->placeholderText(), "Transação");
        QCOMPARE(find<QLineEdit>(ledger(), "Edit2")->placeholderText(), "Fantasia Filial");
        QCOMPARE(find<QComboBox>(ledger(), "ComboBox1")->lineEdit()->placeholderText(), "Tipo Operação");
        for (const auto &[name, caption] : {std::pair{"SpeedButton1", "Todos"},
                                            {"SpeedButton6", "Imprimir"},
                                            {"SpeedButton5", "Novo"},
                                            {"SpeedButton2", "Editar"},
                                            {"SpeedButton4", "Excluir"}})
            QCOMPARE(find<QPushButton>(ledger(), name)->text(), caption);
        // The top panel shows the newest transaction, field by field under the documented labels.
        const QStringList expected{
            "12345", "12", "05/03/2026 10:00:00", "DEPOSITO", "AG:1234 CONTA:5678-9", "POSTO SUL", "42,10"};
        // Each label is checked against the expected text at the same index, which is transaction
        // 12345, the highest number.
        const QStringList labels{"lblID",    "lblFilial",  "lblData", "lblTipo",
                                 "lblConta", "lblDestino", "lblValor"};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(find<QLabel>(ledger(), labels.at(i))->text(), expected.at(i));
    }

    // The first opening lists everything, newest first, whatever the pickers show; a picker
    // changed alone does not change the list.
    void firstOpeningListsAllAndPickersAloneChangeNothing()
    {
        march();
        open();
        // All five rows, February's 0005 included, by number from highest to lowest.
        QCOMPARE(shown(), QStringList({"12345", "0005", "0003", "0002", "0001"}));
        // Moving both pickers to 2030 runs no new filter, and no message is logged.
        retype(ledger()->DateTimePicker1, "01/01/2030");
        retype(ledger()->DateTimePicker2, "02/01/2030");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"12345", "0005", "0003", "0002", "0001"}));
        QVERIFY(m_f->ui.log().isEmpty());
    }

    // The pickers start on the first of this month and today; the type list holds the seeded types.
    void activationSetsThePeriodAndTheTypes()
    {
        open();
        // Called directly to run activation. The dates then depend on the day the test runs, not
        // on March.
        ledger()->FormActivate();
        const QDate today = QDate::currentDate();
        QCOMPARE(ledger()->DateTimePicker1->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(ledger()->DateTimePicker2->date(), today);
        QCOMPARE(ledger()->ComboBox1->currentText(), "DEPOSITO");
        QVERIFY(ledger()->ComboBox1->findText("TARIFA BANCARIA") >= 0);
    }

    void filters()
    {
        march();
        open();
        type(ledger(), "Edit1", "12345");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"12345"}));

        // Emptying the number lists the period again and empties the other filters.
        ledger()->ComboBox1->setEditText("SAQUE");
        // With the number emptied, the list falls back to the March period: 0005 drops out and the
        // type text is cleared.
        erase(ledger(), "Edit1");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"12345", "0003", "0002", "0001"}));
        QVERIFY(ledger()->ComboBox1->currentText().isEmpty());

        // Branch 12 holds 12345 and 0002.
        type(ledger(), "Edit2", "12");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"12345", "0002"}));
        // A number wins over the branch: 0001 is in branch 1 yet is listed while branch 12 is
        // still typed.
        type(ledger(), "Edit1", "1");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"0001"}));
        // Emptying the branch lists the period again and also empties the number edit.
        erase(ledger(), "Edit2");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"12345", "0003", "0002", "0001"}));
        QVERIFY(ledger()->Edit1->text().isEmpty());

        // DEPOSITO is type 1: 12345 and 0001 in March. 0005 is also type 1 but falls in February.
        pick(ledger(), "ComboBox1", "DEPOSITO");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"12345", "0001"}));
        click(ledger(), "SpeedButton1");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"12345", "0003", "0002", "0001"}));
        QVERIFY(m_f->ui.log().isEmpty());
    }

    // A number or branch that is not a number is refused with a message; the text and the list stay.
    void nonNumericFilterRefused_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // What the last number typed before the refusal listed stays listed.
        QTest::addColumn<QStringList>("kept");
        // Typing "1" lists 0001 and "12" lists nothing, since there is no transaction 12. "12a" is
        // refused, so the list stays empty.
        QTest::newRow("number") << "Edit1"
                                << "12a"
                                << "O campo Transação deve conter um número inteiro." << QStringList();
        // Branch "1" lists 0005, 0003 and 0001, February included. That list stays when the rest
        // of the text is refused.
        QTest::newRow("branch") << "Edit2"
                                << "1 OR 1=1"
                                << "O campo Filial deve conter um número inteiro."
                                << QStringList({"0005", "0003", "0001"});
        // "M" is refused at once, so the list the ledger opened with stays.
        QTest::newRow("branch name") << "Edit2"
                                     << "MATRIZ"
                                     << "O campo Filial deve conter um número inteiro."
                                     << QStringList({"12345", "0005", "0003", "0002", "0001"});
    }
    void nonNumericFilterRefused()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, kept);
        march();
        open();
        m_f->ui.clear();
        retype(ledger(), edit, typed);
        waitForSearch(ledger());
        // The refused text stays in the edit for the user to correct.
        QCOMPARE(find<QLineEdit>(ledger(), edit)->text(), typed);
        QVERIFY(!m_f->ui.texts().isEmpty());
        QCOMPARE(m_f->ui.texts().last(), message);
        QCOMPARE(shown(), kept);
    }

    void deleteAsksFirst()
    {
        march();
        open();
        // Row 0 is 12345. Answering Cancel logs only the question and leaves all five rows.
        ledger()->DBCtrlGrid1->setCurrentRow(0);
        m_f->ui.answers = {QMessageBox::Cancel};
        click(ledger(), "SpeedButton4");
        QCOMPARE(m_f->ui.log(), QStringList({question}));
        QCOMPARE(countRows("TRANSACOES"), 5);

        // The transaction with a five-digit number is the one deleted.
        m_f->ui.clear();
        m_f->ui.answers = {QMessageBox::Ok};
        // Answering Ok deletes by the whole number 12345, shows the success message and refreshes
        // the list without it.
        click(ledger(), "SpeedButton4");
        QCOMPARE(m_f->ui.log(), QStringList({question, "showMessage \"Transação Excluido com Sucesso !\""}));
        QCOMPARE(scalar("SELECT COUNT(*) FROM TRANSACOES WHERE IDTRANSACOES = 12345").toLongLong(), 0);
        QCOMPARE(countRows("TRANSACOES"), 4);
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"0005", "0003", "0002", "0001"}));
    }

    // Deleted meanwhile by someone else: no success told, and the list catches up.
    void deleteOfAVanishedTransactionIsNoSuccess()
    {
        march();
        open();
        // The row is removed behind the screen's back, so the list still shows it when the user
        // deletes.
        TConexao().execute("DELETE FROM TRANSACOES WHERE IDTRANSACOES = 12345");
        m_f->ui.answers = {QMessageBox::Ok};
        click(ledger(), "SpeedButton4");
        // Two calls: the question, then a final one titled "Atenção !" instead of the success
        // message.
        QCOMPARE(m_f->ui.calls.size(), 2);
        QVERIFY(!m_f->ui.texts().contains("Transação Excluido com Sucesso !"));
        QCOMPARE(m_f->ui.calls.last().title, "Atenção !");
        waitForSearch(ledger());
        QCOMPARE(shown(), QStringList({"0005", "0003", "0002", "0001"}));
    }

    void editAndDeleteWithoutSelectionAreTold()
    {
        open();
        // With nothing posted there is no current row. Delete and Edit each log the warning, and
        // the posting window stays hidden.
        QCOMPARE(ledger()->DBCtrlGrid1->currentRow(), -1);
        click(ledger(), "SpeedButton4");
        click(ledger(), "SpeedButton2");
        QCOMPARE(m_f->ui.log(), QStringList({nothingSelected, nothingSelected}));
        QVERIFY(!m_f->registry.f_LancarTransacao->isVisible());
    }

    void newAndEditOpenThePosting()
    {
        march();
        open();
        Tf_LancarTransacao *posting = m_f->registry.f_LancarTransacao;
        // Set to 7 first, so the check proves "Novo" resets it to 0.
        posting->operacao = 7;
        click(ledger(), "SpeedButton5");
        QCOMPARE(posting->operacao, 0);
        QCOMPARE(m_f->ui.log().last(), "modeless f_LancarTransacao");
        QVERIFY(posting->isVisible());
        posting->close();

        // The selected transaction, addressed by its whole number (more than four digits here).
        ledger()->DBCtrlGrid1->setCurrentRow(0);
        // "Editar" opens the posting with operacao 1 on row 0, which is 12345. Its number is
        // padded to twelve digits and its value shown as 42,10.
        click(ledger(), "SpeedButton2");
        QCOMPARE(posting->operacao, 1);
        QCOMPARE(m_f->ui.log().last(), "modeless f_LancarTransacao");
        QVERIFY(posting->isVisible());
        QCOMPARE(posting->Label16->text(), "000000012345");
        QCOMPARE(posting->Edit3->text(), "42,10");
    }

    // "Imprimir" prints what the list shows, by bank and account.
    void printsWhatTheListShows()
    {
        march();
        open();
        // Branch 12 lists 12345 in bank 1 (42.10) and 0002 in bank 2 (-80.50). Each bank gets its
        // own heading and totals.
        type(ledger(), "Edit2", "12");
        waitForSearch(ledger());
        click(ledger(), "SpeedButton6");
        QCOMPARE(m_f->ui.log(), QStringList({"report \"Transações Bancária\""}));
        const QString text = report::toPlainText(m_f->ui.reports.first());
        QVERIFY(text.contains("Banco/Conta: | BANCO DO BRASIL / AG:1234 CONTA:5678-9"));
        QVERIFY(text.contains("Banco/Conta: | CAIXA / AG:0001 CONTA:2222-3"));
        QVERIFY(text.contains("Totais: | 42,10 | 0,00 | 42,10"));
        QVERIFY(text.contains("Totais: | 0,00 | -80,50 | -80,50"));
        QVERIFY(text.contains("12345") && text.contains("0002"));
        QVERIFY(!text.contains("0003") && !text.contains("0005"));

        // Nothing listed: nothing to print.
        m_f->ui.clear();
        // Transaction 99 does not exist. The empty list logs the warning, and no report is made.
        retype(ledger(), "Edit1", "99");
        waitForSearch(ledger());
        click(ledger(), "SpeedButton6");
        QCOMPARE(m_f->ui.log(),
                 QStringList({"message \"Atenção !\" \"Não foi encontrado registro !\" Warning Ok"}));
    }

    // Looking at it: VANTREL_SCREENSHOTS names a folder to write the picture to.
    void screenshot()
    {
        // Runs only when the environment variable names a folder.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOTS not set");
        // Thirty rows that mix both banks, several accounts, credits and debits, types,
        // counterparty kinds and days, so the picture and the PDF have variety.
        for (int id = 1; id <= 30; ++id)
            post({id, 1 + id % 2, id % 2 ? 3 : 1 + id % 3 / 2, id % 4 ? 150.75 * id : -99.9 * id,
                  at(1 + id % 28, 8 + id % 10, id), id % 3 ? 1 : 4, 1, 1 + id % 3, id % 2 ? 5 : 10,
                  "PAGAMENTO"});
        open();
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath("f_TransacoesFinanceira.png");
        // grab renders the ledger to a pixmap; a failed save reports the path.
        QVERIFY2(ledger()->grab().save(path), qPrintable(path));
        click(ledger(), "SpeedButton6");
        QCOMPARE(m_f->ui.reports.size(), 1);
        // Writes the report the print click produced to a PDF in the same folder.
        report::writePdf(m_f->ui.reports.first(), QDir(folder).filePath("razao.pdf"));
    }
};
VANTREL_TEST(TransacoesFinanceiraTest, Database)

#include "TransacoesFinanceiraTest.moc"
