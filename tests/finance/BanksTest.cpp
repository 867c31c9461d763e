/*
 * Tests the bank and account register screens through a FakeUi, whose log records each modal
 * screen opened and each message shown, in order. A fresh ScreenFixture per test gives the screens
 * from its registry. Helpers fill the screens, and others read the BANCO and CONTA tables and the
 * grids back as string lists to compare. Each test opens a screen modally and waits for it to be
 * active before typing, then checks the log, the stored rows and what the screen still shows.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/UpperCaseEdit.h"
#include "finance/Tf_CadastraBanco.h"
#include "finance/Tf_CadastraConta.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// Log line the FakeUi is expected to write for an information box with an empty title.
QString told(const QString &text)
{
    return QStringLiteral(R"(message "" "%1" Information Ok)").arg(text);
}

// Log line for a warning box titled "Atenção !".
QString warned(const QString &text)
{
    return QStringLiteral(R"(message "Atenção !" "%1" Warning Ok)").arg(text);
}

const QString bankSaved = told("Banco Cadastrado com Sucesso !");
const QString bankDeleted = told("Banco Excluido com Sucesso !");
const QString accountSaved = told("Conta Cadastrado com Sucesso !");
const QString accountDeleted = told("Conta Excluida com Sucesso !");

// "id|name" of every bank, in code order.
QStringList banks()
{
    QStringList rows;
    // Each row becomes "id|name", for example "1|BRADESCO".
    for (Query q = TConexao().open("SELECT IDBANCO, BANCO FROM BANCO ORDER BY IDBANCO"); !q.eof(); q.next())
        rows << QStringLiteral("%1|%2").arg(q.value(0).toLongLong()).arg(q.value(1).toString());
    return rows;
}

// Every column of every account, in code order.
QStringList accounts()
{
    QStringList rows;
    // Each row becomes six fields joined by "|", in IDCONTA order.
    for (Query q = TConexao().open(
             "SELECT IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO, TITULAR FROM CONTA ORDER BY IDCONTA");
         !q.eof(); q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(q.value(0).toLongLong())
                    .arg(q.value(1).toLongLong())
                    .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                         q.value(5).toString());
    return rows;
}

QStringList listItems(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

QStringList gridColumn(const DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int row = 0; row < grid->rowCount(); ++row)
        values << grid->text(row, field);
    return values;
}

// First grid row whose field shows the text, or -1 when none does.
int rowOf(const DataGrid *grid, const QString &field, const QString &text)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->text(row, field) == text)
            return row;
    return -1;
}

} // namespace

class BanksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_CadastraBanco *bank() const { return m_app->registry.f_CadastraBanco; }
    Tf_CadastraConta *account() const { return m_app->registry.f_CadastraConta; }
    FakeUi &ui() const { return m_app->ui; }

    void open(QWidget *screen)
    {
        ui().showModal(screen);
        // Waits until the screen is the active window, so typed keys and clicks reach it.
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    void registerBank(const QString &name)
    {
        type(bank()->Edit1, name);
        click(bank()->SpeedButton1);
    }

    void registerAccount(const QString &banco, const QString &agencia, const QString &conta,
                         const QString &titular)
    {
        // The bank is picked by its list text, which reads "id - name", for example "2 -
        // SANTANDER".
        pick(account()->DBLookupComboBox1, banco);
        type(account()->Edit1, agencia);
        type(account()->Edit2, conta);
        type(account()->Edit3, titular);
        click(account()->SpeedButton1);
    }

private slots:
    void init() { m_app = std::make_unique<ScreenFixture>(); }
    void cleanup() { m_app.reset(); }

    // Codes are the highest stored plus one, 1 for an empty table. On SQLite a deleted highest code
    // is handed out again; PostgreSQL's key counter never goes back, so there it stays unused.
    void banksGetTheHighestCodePlusOne()
    {
        open(bank());
        registerBank("banco do brasil");
        registerBank("itau");
        QCOMPARE(banks(), (QStringList{"1|BANCO DO BRASIL", "2|ITAU"}));
        QCOMPARE(gridColumn(bank()->DBGrid1, "BANCO"), (QStringList{"BANCO DO BRASIL", "ITAU"}));
        QCOMPARE(bank()->Edit1->text(), "");
        QCOMPARE(bank()->focusWidget(), bank()->Edit1);

        // Selects bank 2 and deletes it. The next code is then 2 again on SQLite, but 3 where keys
        // come from a counter.
        bank()->DBGrid1->setCurrentRow(rowOf(bank()->DBGrid1, "IDBANCO", "2"));
        click(bank()->SpeedButton2);
        registerBank("caixa");
        const bool counter = TConexao().dialect().keysFromCounter();
        QCOMPARE(banks(), (QStringList{"1|BANCO DO BRASIL", counter ? "3|CAIXA" : "2|CAIXA"}));
        // The log holds one modal open, two saves, a delete and a save, in that order.
        QCOMPARE(ui().log(),
                 (QStringList{"modal f_CadastraBanco", bankSaved, bankSaved, bankDeleted, bankSaved}));
    }

    // Only a to z are upper-cased in the stored name; the edit shows upper case only while it holds
    // text, so that its hint reads normally. F9 registers as the caption says. An empty name is
    // let through.
    void bankNameIsStoredWithOnlyAToZUpperCased()
    {
        open(bank());
        // The hint shows mixed case while the edit is empty.
        QCOMPARE(bank()->Edit1->font().capitalization(), QFont::MixedCase);
        type(bank()->Edit1, "caixa econômica são joão-1");
        QCOMPARE(bank()->Edit1->font().capitalization(), QFont::AllUppercase);
        // F9 saves; the cleared edit goes back to mixed case.
        press(bank()->Edit1, Qt::Key_F9);
        QCOMPARE(bank()->Edit1->font().capitalization(), QFont::MixedCase);
        // Clicking with the edit now empty saves a second bank with no name, hence two save
        // messages.
        click(bank()->SpeedButton1);
        QCOMPARE(ui().log(), (QStringList{"modal f_CadastraBanco", bankSaved, bankSaved}));
        // Only a to z are upper-cased, so ô and ã stay lower case.
        QCOMPARE(banks().first(), "1|CAIXA ECONôMICA SãO JOãO-1");
        // COALESCE reads the nameless bank as "" whether it was stored empty or NULL.
        QCOMPARE(scalar("SELECT COALESCE(BANCO, '') FROM BANCO WHERE IDBANCO = 2").toString(), "");
    }

    // Deleting acts at once: no question, one message. The bank's accounts stay, but are no longer
    // listed on the account screen.
    void bankIsDeletedWithoutAQuestion()
    {
        insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BRADESCO"}});
        insertRow("BANCO", {{"IDBANCO", 2}, {"BANCO", "SANTANDER"}});
        // The account belongs to bank 2, which is deleted below.
        insertRow("CONTA", {{"IDCONTA", 1}, {"IDBANCO", 2}, {"DESCRICAO", "AG:1 CONTA:2"}});
        open(bank());
        // Text typed but not saved does not stop the delete.
        type(bank()->Edit1, "rascunho");
        bank()->DBGrid1->setCurrentRow(rowOf(bank()->DBGrid1, "BANCO", "SANTANDER"));
        click(bank()->SpeedButton2);
        QCOMPARE(ui().log(), (QStringList{"modal f_CadastraBanco", bankDeleted}));
        QCOMPARE(banks(), QStringList{"1|BRADESCO"});
        QCOMPARE(gridColumn(bank()->DBGrid1, "BANCO"), QStringList{"BRADESCO"});
        // The account of the deleted bank is still stored.
        QCOMPARE(countRows("CONTA"), 1);

        bank()->close();
        open(account());
        // The account screen shows no account whose bank is gone.
        QCOMPARE(account()->DBGrid1->rowCount(), 0);
    }

    // From an empty grid the user is told that nothing is selected, and nothing is deleted: here an
    // account whose bank is gone, which the grid does not list.
    void deletingFromAnEmptyGridTellsTheUser()
    {
        // Bank 9 does not exist, so neither grid shows anything and neither delete has a row to
        // act on.
        insertRow("CONTA", {{"IDCONTA", 7}, {"IDBANCO", 9}, {"DESCRICAO", "AG:1 CONTA:2"}});
        open(bank());
        click(bank()->SpeedButton2);
        bank()->close();
        open(account());
        QCOMPARE(account()->DBGrid1->rowCount(), 0);
        click(account()->SpeedButton2);
        QCOMPARE(ui().log(), (QStringList{"modal f_CadastraBanco", warned("Nenhum banco selecionado."),
                                          "modal f_CadastraConta", warned("Nenhuma conta selecionada.")}));
        QCOMPARE(countRows("CONTA"), 1);
    }

    // A row deleted meanwhile by someone else is not reported as deleted by this user.
    void deletingARowAlreadyGoneIsNotReportedAsDone()
    {
        insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BRADESCO"}});
        insertRow("CONTA", {{"IDCONTA", 1}, {"IDBANCO", 1}, {"DESCRICAO", "AG:1 CONTA:2"}});
        open(bank());
        bank()->close();
        open(account());
        // The row shown on the account screen is removed behind its back before delete is clicked;
        // the same is then done to the bank.
        TConexao().execute("DELETE FROM CONTA");
        click(account()->SpeedButton2);
        account()->close();
        open(bank());
        TConexao().execute("DELETE FROM BANCO");
        click(bank()->SpeedButton2);
        QCOMPARE(ui().texts(), (QStringList{"A conta selecionada já havia sido excluída.",
                                            "O banco selecionado já havia sido excluído."}));
        // Both grids were reloaded and are now empty.
        QCOMPARE(bank()->DBGrid1->rowCount(), 0);
        QCOMPARE(account()->DBGrid1->rowCount(), 0);
    }

    // The description is "AG:" + agency + " CONTA:" + number; the holder is upper case; the bank
    // chosen stays chosen for the next account, and the first bank is written when none was picked.
    void accountIsRegisteredWithItsDescription()
    {
        insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BRADESCO"}});
        insertRow("BANCO", {{"IDBANCO", 2}, {"BANCO", "SANTANDER"}});
        open(account());
        // Banks are offered as "id - name" in code order, and the first is chosen by default.
        QCOMPARE(listItems(account()->DBLookupComboBox1), (QStringList{"1 - BRADESCO", "2 - SANTANDER"}));
        QCOMPARE(account()->DBLookupComboBox1->currentText(), "1 - BRADESCO");

        // The first account uses the default bank, bank 1, without a pick.
        type(account()->Edit1, "1234");
        type(account()->Edit2, "56789-0");
        type(account()->Edit3, "transportes são josé");
        click(account()->SpeedButton1);
        registerAccount("2 - SANTANDER", "0001", "13.000.456-7", "JOÃO");
        QCOMPARE(ui().log(), (QStringList{"modal f_CadastraConta", accountSaved, accountSaved}));
        QCOMPARE(accounts(), (QStringList{"1|1|1234|56789-0|AG:1234 CONTA:56789-0|TRANSPORTES SÃO JOSÉ",
                                          "2|2|0001|13.000.456-7|AG:0001 CONTA:13.000.456-7|JOÃO"}));
        QCOMPARE(account()->DBLookupComboBox1->currentText(), "2 - SANTANDER");
        QCOMPARE(account()->focusWidget(), account()->Edit1);
        // Edit3 is cast so the braced list has one element type, QLineEdit *.
        for (QLineEdit *edit :
             {account()->Edit1, account()->Edit2, static_cast<QLineEdit *>(account()->Edit3)})
            QCOMPARE(edit->text(), "");

        const DataGrid *grid = account()->DBGrid1;
        QStringList titles;
        // The six column titles, read from the grid model's horizontal header.
        for (int c = 0; c < 6; ++c)
            titles << grid->view()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles,
                 (QStringList{"Id.Conta", "Banco", "Agência", "Conta", "Descrição da Conta", "Titular"}));
        QCOMPARE(gridColumn(grid, "DESCRICAOBANCO"), (QStringList{"1 - BRADESCO", "2 - SANTANDER"}));
        QCOMPARE(gridColumn(grid, "DESCRICAO"),
                 (QStringList{"AG:1234 CONTA:56789-0", "AG:0001 CONTA:13.000.456-7"}));

        // Selects the first row through the view's index; deleting it leaves only account 2.
        grid->view()->setCurrentIndex(grid->view()->model()->index(0, 0));
        click(account()->SpeedButton2);
        QCOMPARE(ui().log().last(), accountDeleted);
        QCOMPARE(gridColumn(grid, "IDCONTA"), QStringList{"2"});
        QCOMPARE(countRows("CONTA"), 1);
    }

    // A bank registered after the account screen was created is offered when it opens again; the
    // bank chosen before stays chosen.
    void bankRegisteredMeanwhileIsOfferedOnReopening()
    {
        insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BRADESCO"}});
        insertRow("BANCO", {{"IDBANCO", 2}, {"BANCO", "SANTANDER"}});
        open(account());
        // Santander is chosen before closing, so reopening must keep that choice while reloading
        // the list.
        pick(account()->DBLookupComboBox1, "2 - SANTANDER");
        account()->close();

        open(bank());
        registerBank("sicredi");
        bank()->close();
        open(account());
        QCOMPARE(listItems(account()->DBLookupComboBox1),
                 (QStringList{"1 - BRADESCO", "2 - SANTANDER", "3 - SICREDI"}));
        QCOMPARE(account()->DBLookupComboBox1->currentText(), "2 - SANTANDER");
        // An empty holder is stored as an empty last field.
        registerAccount("3 - SICREDI", "77", "88", "");
        QCOMPARE(accounts(), QStringList{"1|3|77|88|AG:77 CONTA:88|"});
    }

    void overlongValuesAreRefusedAndKept_data()
    {
        QTest::addColumn<QString>("agencia");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("titular");
        QTest::addColumn<QString>("error");
        // Each row breaks exactly one limit by one character: 7 against 6, 31 against 30, 101
        // against 100; the other values fit.
        QTest::newRow("agency") << "1234567"
                                << "1"
                                << "A"
                                << "O campo Agência aceita no máximo 6 caracteres.";
        QTest::newRow("number") << "123456" << QString(31, '9') << "A"
                                << "O campo Conta aceita no máximo 30 caracteres.";
        QTest::newRow("holder") << "1"
                                << "2" << QString(101, 'B')
                                << "O campo Titular aceita no máximo 100 caracteres.";
    }

    // Checked against the columns before anything is written; what was typed stays on the screen.
    void overlongValuesAreRefusedAndKept()
    {
        QFETCH(QString, agencia);
        QFETCH(QString, conta);
        QFETCH(QString, titular);
        QFETCH(QString, error);
        insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BRADESCO"}});
        open(account());
        registerAccount("1 - BRADESCO", agencia, conta, titular);
        // The refusal is logged as an error box quoting the sentence, and nothing is written.
        QCOMPARE(ui().log(), (QStringList{"modal f_CadastraConta", "error \"" + error + "\""}));
        QCOMPARE(countRows("CONTA"), 0);
        QCOMPARE(account()->Edit1->text(), agencia);
        QCOMPARE(account()->Edit2->text(), conta);
        QCOMPARE(account()->Edit3->text(), titular);
    }

    void overlongBankNameIsRefusedAndKept()
    {
        open(bank());
        // 101 characters, one over the 100 the error names.
        const QString name(101, 'x');
        registerBank(name);
        QCOMPARE(ui().log(),
                 (QStringList{"modal f_CadastraBanco",
                              R"(error "O campo Nome (Banco) aceita no máximo 100 caracteres.")"}));
        QCOMPARE(countRows("BANCO"), 0);
        QCOMPARE(bank()->Edit1->text(), name);
    }

    // An account without a bank would be written but never listed.
    void accountWithoutAnyBankIsRefused()
    {
        open(account());
        type(account()->Edit1, "1234");
        click(account()->SpeedButton1);
        // With no bank stored the list is empty, so the save is refused before writing.
        QCOMPARE(ui().texts(), QStringList{"Nenhum banco cadastrado. Cadastre o banco antes da conta."});
        QCOMPARE(countRows("CONTA"), 0);
        QCOMPARE(account()->Edit1->text(), "1234");
    }
};

VANTREL_TEST(BanksTest, Database)

#include "BanksTest.moc"
