/*
 * Drives the transaction-posting screen through its widgets with simulated keys and clicks, then
 * checks the lines recorded by the fake UI and the rows left in TRANSACOES. Each test function and
 * each data row gets a fresh ScreenFixture from init plus the rows from seed, and cleanup destroys
 * it, so nothing leaks between cases. The open helper sets the screen's operacao before showing
 * it: the tests use 0 to post a new transaction and 1, after carregaTransacao, to rewrite a stored
 * one. confirm clears the log before pressing SpeedButton1, so each assertion sees only the
 * messages of that save.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/UpperCaseComboBox.h"
#include "finance/Tf_LancarTransacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// Expected log line after a successful rewrite in mode 1, compared against the whole log.
const QString alterado = QStringLiteral(R"(showMessage "Registro Alterado com Sucesso !")");

QString salvo(qint64 numero)
{
    // The number is zero-padded to 12 base-10 digits, so salvo(42) ends in "Transação nº
    // 000000000042", the same format Label16 shows.
    return QStringLiteral(R"(showMessage "Registro Salvo com Sucesso !)"
                          "\n"
                          R"(Transação nº %1")")
        .arg(numero, 12, 10, QLatin1Char('0'));
}

QString recusa(const QString &texto)
{
    // Wraps a refusal text as the fake UI logs an error, so tests can compare it against the whole
    // log.
    return QStringLiteral(R"(error "%1")").arg(texto);
}

void seed()
{
    // Bank 1 owns accounts 1 and 2 and bank 2 owns account 3, so picking a bank changes the
    // account list. Supplier 6 carries '%' and '_' for the LIKE tests. The CNPJs all contain
    // "0001-" and both CPFs end in "-00", so document searches return two or more rows.
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
    insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL SANTOS"}});
    insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BANCO DO BRASIL"}});
    insertRow("BANCO", {{"IDBANCO", 2}, {"BANCO", "CAIXA"}});
    insertRow("CONTA", {{"IDCONTA", 1}, {"IDBANCO", 1}, {"DESCRICAO", "AG:1234 CONTA:5678"}});
    insertRow("CONTA", {{"IDCONTA", 2}, {"IDBANCO", 1}, {"DESCRICAO", "AG:1234 CONTA:9999"}});
    insertRow("CONTA", {{"IDCONTA", 3}, {"IDBANCO", 2}, {"DESCRICAO", "AG:0001 CONTA:1111"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}, {"CNPJ", "12.345.678/0001-90"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 6}, {"FANTASIA", "POSTO_100%"}, {"CNPJ", "98.765.432/0001-10"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 7}, {"FANTASIA", "AUTO PECAS"}, {"CNPJ", "11.111.111/0001-11"}});
    insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}, {"CPF", "123.456.789-00"}});
    insertRow("FUNCIONARIO", {{"MATRICULA", 11}, {"NOME", "MARIA SOUZA"}, {"CPF", "987.654.321-00"}});
}

QVariant stored(const QString &column, qint64 id = 1)
{
    // Only the id is bound; the column name is spliced into the SQL text. The default id 1 is the
    // number the first save takes in an empty table.
    return scalar(QStringLiteral("SELECT %1 FROM TRANSACOES WHERE IDTRANSACOES = :id").arg(column),
                  {{"id", id}});
}

// Replaces a list's or edit's whole text as a user typing over it.
void overwrite(QWidget *control, const QString &text)
{
    // A combo box receives keys through its line edit; Ctrl+A then Delete empties the field, so
    // the typed text replaces the old one instead of being appended.
    auto *list = qobject_cast<QComboBox *>(control);
    QWidget *edit = list ? list->lineEdit() : control;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    type(edit, text);
}

QPoint rowCentre(const DataGrid *grid, int row)
{
    // The point is the centre of the row's cell in column 1, in viewport coordinates, which is why
    // callers click on view()->viewport() rather than on the grid.
    const QTableView *view = grid->view();
    return view->visualRect(view->model()->index(row, 1)).center();
}

QStringList items(const QComboBox *list)
{
    // Keeps every item in list order, so a comparison checks both the contents and their order.
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

// Each slot below is one case; the screen is reached through the fixture registry rather than
// created here.
class LancarTransacaoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    // The same instance is returned for the whole test, so its fields survive closing and
    // reopening; reopeningKeepsTheDescriptionOnly depends on that.
    Tf_LancarTransacao *s() const { return m_app->registry.f_LancarTransacao; }
    FakeUi &ui() const { return m_app->ui; }

    // As the ledger opens it: the mode set, then shown beside the ledger and activated.
    void open(int operacao = 0)
    {
        s()->operacao = operacao;
        ui().showModeless(s());
        s()->activateWindow();
        // Fails the test if the window never becomes active; processEvents then lets queued show
        // and activation events run before any keys are sent.
        QVERIFY(QTest::qWaitForWindowActive(s()));
        QCoreApplication::processEvents();
    }

    void search(QLineEdit *field, const QString &text)
    {
        type(field, text);
        // Grid assertions are only made after waitForSearch returns, never straight after the
        // keystrokes.
        waitForSearch(s());
    }

    void confirm()
    {
        // Without clearing, messages from earlier saves in the same test would make the log
        // comparison fail.
        ui().clear();
        click(s()->SpeedButton1);
    }

private slots:
    void init()
    {
        // QtTest calls init before every data row as well, so each row starts with only the seeded
        // reference tables.
        m_app = std::make_unique<ScreenFixture>();
        seed();
    }

    void cleanup() { m_app.reset(); }

    void opensWithItsListsFilledAndTheOfferedNumber()
    {
        // With 41 as the highest stored id, the offered number is 41 + 1 = 42, shown as
        // "000000000042".
        insertRow("TRANSACOES", {{"IDTRANSACOES", 41}, {"VALOR", 1}});
        open();
        QCOMPARE(s()->windowTitle(), QStringLiteral("Lançar Transação"));
        QCOMPARE(s()->Label16->text(), QStringLiteral("000000000042"));
        QCOMPARE(items(s()->ComboBox1), QStringList({"FORNECEDOR", "CLIENTE", "FUNCIONARIO"}));
        QCOMPARE(items(s()->ComboBox2), QStringList({"1-MATRIZ CURITIBA", "2-FILIAL SANTOS"}));
        QCOMPARE(items(s()->ComboBox5), QStringList({"BANCO DO BRASIL", "CAIXA"}));
        // Only bank 1's accounts are listed because the first bank is selected on open.
        QCOMPARE(items(s()->ComboBox6), QStringList({"AG:1234 CONTA:5678", "AG:1234 CONTA:9999"}));
        QCOMPARE(s()->ComboBox3->currentText(), QStringLiteral("DEPOSITO"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(s()->Label8->text())
                    .hasMatch());
        // The counterparty grid stays empty until a search is typed.
        QCOMPARE(s()->DBGrid1->rowCount(), 0);
    }

    void amountTakesTheSignOfTheOperation_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<double>("gravado");
        // Credit operations store the amount as typed and debit ones store it negated; an empty
        // amount stores 0 either way. Point and comma are both accepted as the decimal separator,
        // and the largest row has 8 integer digits and 2 decimals.
        QTest::newRow("empty credit") << "DEPOSITO"
                                      << "" << 0.0;
        QTest::newRow("empty debit") << "SAQUE"
                                     << "" << 0.0;
        QTest::newRow("point") << "DEPOSITO"
                               << "150.75" << 150.75;
        QTest::newRow("comma") << "PIX RECEBIDO"
                               << "150,75" << 150.75;
        QTest::newRow("point debit") << "PAGAMENTO"
                                     << "150.75" << -150.75;
        QTest::newRow("comma debit") << "SAQUE"
                                     << "150,75" << -150.75;
        QTest::newRow("largest") << "TARIFA BANCARIA"
                                 << "99999999,99" << -99999999.99;
    }

    void amountTakesTheSignOfTheOperation()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, valor);
        QFETCH(double, gravado);
        // No branch, bank, account or counterparty is chosen, so the stored defaults are the first
        // branch, bank and account, kind 1 and destinatario 0.
        open();
        pick(s()->ComboBox3, operacao);
        type(s()->Edit3, valor);
        overwrite(s()->Edit4, "tarifa de março");
        confirm();
        QCOMPARE(ui().log(), QStringList{salvo(1)});
        QVERIFY(!s()->isVisible());
        QCOMPARE(stored("VALOR").toDouble(), gravado);
        // The expected operation id is looked up by its description, so the test assumes no
        // particular ids in TIPOOPERACAOBANCO.
        QCOMPARE(
            stored("TIPOOPERACAO").toLongLong(),
            scalar("SELECT ID FROM TIPOOPERACAOBANCO WHERE DESCRICAO = :d", {{"d", operacao}}).toLongLong());
        QCOMPARE(stored("FILIAL").toLongLong(), 1);
        QCOMPARE(stored("BANCO").toLongLong(), 1);
        QCOMPARE(stored("CONTA").toLongLong(), 1);
        QCOMPARE(stored("TIPODESTINATARIO").toLongLong(), 1);
        QCOMPARE(stored("IDDESTINATARIO").toLongLong(), 0);
        // The missing counterparty is stored as 0, not as NULL.
        QVERIFY(!stored("IDDESTINATARIO").isNull());
        // Letters a to z upper-cased; accented ones keep their case.
        QCOMPARE(stored("DESCRICAO").toString(), QStringLiteral("TARIFA DE MARçO"));
        // The stored date is the save time, allowed to differ from now by under 60 seconds.
        QVERIFY(qAbs(stored("DATA").toDateTime().secsTo(QDateTime::currentDateTime())) < 60);
    }

    void anAmountThatIsNotANumberIsRefusedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // "1.500,50" is refused because a thousands separator is not accepted. Sign, integer
        // digits and decimal places each have their own message, checked after the value parses.
        QTest::newRow("letters") << "abc"
                                 << "O campo Valor deve conter um número.";
        QTest::newRow("thousands and comma") << "1.500,50"
                                             << "O campo Valor deve conter um número.";
        QTest::newRow("two commas") << "1,5,0"
                                    << "O campo Valor deve conter um número.";
        QTest::newRow("signed") << "-20"
                                << "O campo Valor não aceita valor negativo.";
        QTest::newRow("too long") << "123456789"
                                  << "O campo Valor aceita no máximo 8 dígitos antes da vírgula.";
        QTest::newRow("cents") << "1,505"
                               << "O campo Valor aceita no máximo 2 casas decimais.";
    }

    void anAmountThatIsNotANumberIsRefusedBeforeAnythingIsWritten()
    {
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        open();
        type(s()->Edit3, valor);
        // "sul" finds POSTO SUL, so the counterparty is valid and the amount is the only reason
        // for the refusal.
        search(s()->Edit1, "sul");
        confirm();
        // The log holds exactly one error, no row is written, and the screen stays open with both
        // typed fields intact.
        QCOMPARE(ui().log(), QStringList{recusa(mensagem)});
        QCOMPARE(countRows("TRANSACOES"), 0);
        QVERIFY(s()->isVisible());
        QCOMPARE(s()->Edit3->text(), valor);
        QCOMPARE(s()->Edit1->text(), QStringLiteral("sul"));
    }

    void counterpartyIsTheClickedOrFirstRowOfTheLastSearch_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("porDocumento");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("clicada"); // -1: no click
        QTest::addColumn<qint64>("destinatario");
        QTest::addColumn<qint64>("tipoDestinatario");
        QTest::newRow("supplier first row")
            << "FORNECEDOR" << false << "posto" << -1 << qint64(5) << qint64(1);
        QTest::newRow("supplier clicked") << "FORNECEDOR" << false << "posto" << 1 << qint64(6) << qint64(1);
        QTest::newRow("supplier by CNPJ") << "FORNECEDOR" << true << "0001-" << 1 << qint64(6) << qint64(1);
        QTest::newRow("employee by name") << "FUNCIONARIO" << false << "a" << -1 << qint64(10) << qint64(3);
        QTest::newRow("employee clicked") << "FUNCIONARIO" << true << "-00" << 1 << qint64(11) << qint64(3);
    }

    void counterpartyIsTheClickedOrFirstRowOfTheLastSearch()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, porDocumento);
        QFETCH(QString, digitado);
        QFETCH(int, clicada);
        QFETCH(qint64, destinatario);
        QFETCH(qint64, tipoDestinatario);
        open();
        pick(s()->ComboBox1, tipo);
        search(porDocumento ? s()->Edit2 : s()->Edit1, digitado);
        // At least two rows are needed so that clicking row 1 picks something other than the
        // default first row.
        QVERIFY(s()->DBGrid1->rowCount() >= 2);
        if (clicada >= 0) {
            clickAt(s()->DBGrid1->view()->viewport(), rowCentre(s()->DBGrid1, clicada));
            // Clicking a row copies its NOME and CGC columns into the name and document fields.
            QCOMPARE(s()->Edit1->text(), s()->DBGrid1->text(clicada, "NOME"));
            QCOMPARE(s()->Edit2->text(), s()->DBGrid1->text(clicada, "CGC"));
        }
        confirm();
        QCOMPARE(ui().log(), QStringList{salvo(1)});
        QCOMPARE(stored("IDDESTINATARIO").toLongLong(), destinatario);
        QCOMPARE(stored("TIPODESTINATARIO").toLongLong(), tipoDestinatario);
    }

    void anEmptyNameStoresNoCounterpartyWhateverTheGridShows()
    {
        open();
        // Searching by document fills the grid with all three suppliers but leaves Edit1 empty.
        search(s()->Edit2, "0001");
        QCOMPARE(s()->DBGrid1->rowCount(), 3);
        confirm();
        QCOMPARE(ui().log(), QStringList{salvo(1)});
        // With no name typed, the grid rows are ignored and 0 is stored.
        QCOMPARE(stored("IDDESTINATARIO").toLongLong(), 0);
    }

    void typedPercentAndUnderscoreMatchThemselves_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("nomes");
        // Typed '%' and '_' only match themselves, a quote matches nothing without breaking the
        // query, and empty text lists every supplier in id order.
        QTest::newRow("percent") << "%" << QStringList{"POSTO_100%"};
        QTest::newRow("underscore") << "_" << QStringList{"POSTO_100%"};
        QTest::newRow("quote") << "'" << QStringList{};
        QTest::newRow("empty matches all") << "" << QStringList{"POSTO SUL", "POSTO_100%", "AUTO PECAS"};
    }

    void typedPercentAndUnderscoreMatchThemselves()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, nomes);
        open();
        // The grid is empty on open, so a first search on "x" is needed for the later empty text
        // to be a change that triggers a new search.
        type(s()->Edit1, "x");
        waitForSearch(s());
        overwrite(s()->Edit1, digitado);
        waitForSearch(s());
        QStringList shown;
        for (int row = 0; row < s()->DBGrid1->rowCount(); ++row)
            shown << s()->DBGrid1->text(row, "NOME");
        QCOMPARE(shown, nomes);
    }

    void aNameWithoutAListToPickFromIsRefused_data()
    {
        QTest::addColumn<bool>("cliente");
        QTest::addColumn<QString>("mensagem");
        // CLIENTE has no table to search, so a typed name can never be resolved. Changing the kind
        // after a search drops the earlier result, so the typed name no longer matches a row.
        QTest::newRow("client")
            << true
            << "Não há cadastro de clientes para escolher: deixe o nome do destinatário em "
               "branco.";
        QTest::newRow("kind changed after the search")
            << false << "Pesquise o destinatário pelo nome ou pelo CPF/CNPJ e escolha-o na lista.";
    }

    void aNameWithoutAListToPickFromIsRefused()
    {
        QFETCH(bool, cliente);
        QFETCH(QString, mensagem);
        open();
        search(s()->Edit1, "posto");
        QCOMPARE(s()->DBGrid1->rowCount(), 2);
        if (cliente) {
            pick(s()->ComboBox1, "CLIENTE");
            search(s()->Edit1, "a");
        } else {
            pick(s()->ComboBox1, "FUNCIONARIO");
        }
        // Changing the kind empties the grid and relabels both the caption and the name field's
        // placeholder.
        QCOMPARE(s()->DBGrid1->rowCount(), 0);
        QCOMPARE(s()->Label3->text(), cliente ? QStringLiteral("Cliente") : QStringLiteral("Funcionario"));
        QCOMPARE(s()->Edit1->placeholderText(),
                 cliente ? QStringLiteral("Nome do Cliente") : QStringLiteral("Nome do Funcionario"));
        confirm();
        QCOMPARE(ui().log(), QStringList{recusa(mensagem)});
        QCOMPARE(countRows("TRANSACOES"), 0);
        QVERIFY(s()->isVisible());
    }

    void bankOrOperationChosenResetsTheAccount()
    {
        open();
        // A second account is picked first so that the reset to the first account is visible.
        pick(s()->ComboBox6, "AG:1234 CONTA:9999");
        pick(s()->ComboBox3, "SAQUE");
        // Choosing an operation resets the account to the first one of the current bank.
        QCOMPARE(s()->ComboBox6->currentText(), QStringLiteral("AG:1234 CONTA:5678"));
        pick(s()->ComboBox5, "CAIXA");
        // Choosing a bank reloads the accounts with only that bank's, here just account 3.
        QCOMPARE(items(s()->ComboBox6), QStringList{"AG:0001 CONTA:1111"});
        QCOMPARE(s()->ComboBox6->currentText(), QStringLiteral("AG:0001 CONTA:1111"));
    }

    void reopeningKeepsTheDescriptionOnly()
    {
        open();
        type(s()->Edit3, "10");
        type(s()->Edit4, "ALUGUEL");
        confirm();
        QCOMPARE(ui().log(), QStringList{salvo(1)});
        open();
        type(s()->Edit3, "20");
        search(s()->Edit1, "posto");
        // SpeedButton2 closes without saving; the later row count of 1 confirms it wrote nothing.
        click(s()->SpeedButton2);
        QVERIFY(!s()->isVisible());
        open();
        // Only the description survives reopening; amount, name, document and grid are cleared,
        // and the offered number follows the single stored row.
        QCOMPARE(s()->Edit4->text(), QStringLiteral("ALUGUEL"));
        QCOMPARE(s()->Edit3->text(), QString());
        QCOMPARE(s()->Edit1->text(), QString());
        QCOMPARE(s()->Edit2->text(), QString());
        QCOMPARE(s()->DBGrid1->rowCount(), 0);
        QCOMPARE(s()->Label16->text(), QStringLiteral("000000000002"));
        QCOMPARE(countRows("TRANSACOES"), 1);
    }

    void closeLabelLeavesWithoutSaving()
    {
        open();
        type(s()->Edit3, "20");
        // Clicking Label13 closes the screen like a cancel button.
        clickAt(s()->Label13, s()->Label13->rect().center());
        QVERIFY(!s()->isVisible());
        QCOMPARE(countRows("TRANSACOES"), 0);
    }

    void branchBankAndAccountResolveInAnyCaseTypeAndKindOnlyExactly()
    {
        open();
        // Branch, bank and account are matched against their lists ignoring case.
        overwrite(s()->ComboBox2, "2-filial santos");
        overwrite(s()->ComboBox5, "caixa");
        // The operation typed before the account: choosing it empties the account list.
        overwrite(s()->ComboBox3, "saque");
        overwrite(s()->ComboBox6, "ag:0001 conta:1111");
        // "saque" and "FORNECEDORES" do not match exactly, so operation and kind are stored as
        // NULL.
        overwrite(s()->ComboBox1, "FORNECEDORES");
        type(s()->Edit3, "5");
        confirm();
        QCOMPARE(ui().log(), QStringList{salvo(1)});
        QCOMPARE(stored("FILIAL").toLongLong(), 2);
        QCOMPARE(stored("BANCO").toLongLong(), 2);
        QCOMPARE(stored("CONTA").toLongLong(), 3);
        QVERIFY(stored("TIPOOPERACAO").isNull());
        QVERIFY(stored("TIPODESTINATARIO").isNull());
        // With no operation, the amount keeps the sign it was typed with.
        QCOMPARE(stored("VALOR").toDouble(), 5.0); // no type, no sign
    }

    void textsThatMatchNothingStoreZero()
    {
        open();
        // Unlike operation and kind, an unmatched branch, bank or account stores 0 rather than
        // NULL.
        overwrite(s()->ComboBox2, "9-NENHUMA");
        overwrite(s()->ComboBox5, "NENHUM");
        overwrite(s()->ComboBox6, "NENHUMA");
        confirm();
        QCOMPARE(ui().log(), QStringList{salvo(1)});
        QCOMPARE(stored("FILIAL").toLongLong(), 0);
        QCOMPARE(stored("BANCO").toLongLong(), 0);
        QCOMPARE(stored("CONTA").toLongLong(), 0);
    }

    void theNumberIsAllocatedWhenSaved()
    {
        open();
        // The number shown on open is only offered; the id is taken when saving.
        QCOMPARE(s()->Label16->text(), QStringLiteral("000000000001"));
        // Another user saves first.
        insertRow("TRANSACOES", {{"IDTRANSACOES", 1}, {"VALOR", 3}});
        type(s()->Edit3, "7");
        confirm();
        // Id 1 was taken in the meantime, so the save uses 2 and updates the label to match.
        QCOMPARE(ui().log(), QStringList{salvo(2)});
        QCOMPARE(s()->Label16->text(), QStringLiteral("000000000002"));
        QCOMPARE(stored("VALOR", 2).toDouble(), 7.0);
        QCOMPARE(stored("VALOR", 1).toDouble(), 3.0);
    }

    void editarShowsTheStoredTransactionAndRewritesItWithItsType()
    {
        // Operation 4 is shown as PAGAMENTO and the stored -80.5 is shown unsigned as "80,50".
        insertRow("TRANSACOES", {{"IDTRANSACOES", 12},
                                 {"FILIAL", 2},
                                 {"BANCO", 1},
                                 {"CONTA", 2},
                                 {"IDDESTINATARIO", 11},
                                 {"TIPODESTINATARIO", 3},
                                 {"VALOR", -80.5},
                                 {"DATA", QDateTime(QDate(2026, 3, 2), QTime(10, 0))},
                                 {"DESCRICAO", "ADIANTAMENTO"},
                                 {"TIPOOPERACAO", 4}});
        open(); // a new posting first, so that the rewrite must replace what it left
        type(s()->Edit3, "1");
        click(s()->SpeedButton2);

        // operacao is set before carregaTransacao and set again by open(1).
        s()->operacao = 1;
        s()->carregaTransacao(12);
        open(1);
        QCOMPARE(s()->Label16->text(), QStringLiteral("000000000012"));
        QCOMPARE(s()->ComboBox2->currentText(), QStringLiteral("2-FILIAL SANTOS"));
        QCOMPARE(s()->ComboBox5->currentText(), QStringLiteral("BANCO DO BRASIL"));
        QCOMPARE(s()->ComboBox6->currentText(), QStringLiteral("AG:1234 CONTA:9999"));
        QCOMPARE(s()->ComboBox3->currentText(), QStringLiteral("PAGAMENTO"));
        QCOMPARE(s()->ComboBox1->currentText(), QStringLiteral("FUNCIONARIO"));
        QCOMPARE(s()->Edit3->text(), QStringLiteral("80,50"));
        QCOMPARE(s()->Edit1->text(), QStringLiteral("MARIA SOUZA"));
        QCOMPARE(s()->Edit2->text(), QStringLiteral("987.654.321-00"));
        QCOMPARE(s()->Edit4->text(), QStringLiteral("ADIANTAMENTO"));

        // Choosing the operation resets the account, as on a new posting.
        pick(s()->ComboBox3, "DEPOSITO");
        // The account has to be picked again because choosing the operation reset it.
        pick(s()->ComboBox6, "AG:1234 CONTA:9999");
        confirm();
        QCOMPARE(ui().log(), QStringList{alterado});
        QVERIFY(!s()->isVisible());
        // One row remains: the rewrite replaced row 12 in place and the cancelled new posting
        // wrote nothing.
        QCOMPARE(countRows("TRANSACOES"), 1);
        QCOMPARE(stored("VALOR", 12).toDouble(), 80.5);
        // DEPOSITO, stored as 1, is a credit, so the rewritten amount becomes +80.5. Counterparty,
        // kind, account and branch keep their stored values.
        QCOMPARE(stored("TIPOOPERACAO", 12).toLongLong(), 1);
        QCOMPARE(stored("IDDESTINATARIO", 12).toLongLong(), 11);
        QCOMPARE(stored("TIPODESTINATARIO", 12).toLongLong(), 3);
        QCOMPARE(stored("CONTA", 12).toLongLong(), 2);
        QCOMPARE(stored("FILIAL", 12).toLongLong(), 2);

        // A plain "Novo" afterwards starts clean.
        open(0);
        // After the highest stored id 12, the next offered number is 13, and the edit's fields are
        // not carried over.
        QCOMPARE(s()->Label16->text(), QStringLiteral("000000000013"));
        QCOMPARE(s()->Edit3->text(), QString());
        QCOMPARE(s()->Edit1->text(), QString());
        QCOMPARE(s()->ComboBox3->currentText(), QStringLiteral("DEPOSITO"));
        type(s()->Edit3, "2");
        confirm();
        QCOMPARE(ui().log(), QStringList{salvo(13)});
        QCOMPARE(countRows("TRANSACOES"), 2);
    }

    void editarKeepsTheStoredValuesWhenComingBackToTheScreen()
    {
        insertRow("TRANSACOES",
                  {{"IDTRANSACOES", 3}, {"VALOR", 10}, {"DESCRICAO", "X"}, {"TIPOOPERACAO", 1}});
        s()->operacao = 1;
        s()->carregaTransacao(3);
        open(1);
        // The value changed in edit mode must survive losing and regaining focus, so activation
        // does not reload the stored transaction.
        overwrite(s()->Edit3, "12,5");
        // The user looks at another window of the program and comes back.
        auto *other = new QWidget;
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        // Deleting the other window leaves the focus elsewhere, and the screen is then activated
        // explicitly.
        delete other;
        s()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s()));
        QCOMPARE(s()->Edit3->text(), QStringLiteral("12,5"));
        confirm();
        QCOMPARE(ui().log(), QStringList{alterado});
        QCOMPARE(stored("VALOR", 3).toDouble(), 12.5);
    }

    void editarWithoutAStoredTransactionWritesNothing_data()
    {
        QTest::addColumn<qint64>("id");
        // Id 0 stands for no selection and 99 for an id with no stored row; both give the same
        // warning.
        QTest::newRow("none selected") << qint64(0);
        QTest::newRow("deleted meanwhile") << qint64(99);
    }

    void editarWithoutAStoredTransactionWritesNothing()
    {
        QFETCH(qint64, id);
        insertRow("TRANSACOES", {{"IDTRANSACOES", 1}, {"VALOR", 10}, {"DESCRICAO", "KEEP"}});
        s()->operacao = 1;
        s()->carregaTransacao(id);
        open(1);
        type(s()->Edit3, "5");
        confirm();
        QCOMPARE(ui().log(), QStringList{QStringLiteral(
                                 R"(message "Atenção !" "Nenhuma transação selecionada para alterar: )"
                                 R"(nada foi gravado." Warning Ok)")});
        // The screen stays open and the existing row keeps its value and description.
        QVERIFY(s()->isVisible());
        QCOMPARE(countRows("TRANSACOES"), 1);
        QCOMPARE(stored("VALOR").toDouble(), 10.0);
        QCOMPARE(stored("DESCRICAO").toString(), QStringLiteral("KEEP"));
    }
};

VANTREL_TEST(LancarTransacaoTest, Database)

#include "LancarTransacaoTest.moc"
