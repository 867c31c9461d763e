/*
 * Drives the fueling entry screen through a fake UI and a seeded database, opened as its callers
 * do: the fueling search's new entry, a trip record's button, or a double click on the trip's
 * fuelings grid. Each test gets a fresh ScreenFixture and seed(), types and picks as a user,
 * clicks save, then checks the fake UI's message log, the ABASTECIMENTO rows and what stays on
 * screen. The data-driven tests pair each edited field with the single message its refusal must
 * give.
 */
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
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// These are exact log lines for a successful insert and change. Tests compare whole logs, so any
// extra message fails them.
const QString cadastrado =
    QStringLiteral(R"(message "Confirmação" "Abastecimento cadastrado com Sucesso !" Information Ok)");
const QString alterado =
    QStringLiteral(R"(message "Confirmação" "Abastecimento alterado com Sucesso !" Information Ok)");

// Supplier 6 is inactive ('I') but must still be offered. Two branches and two vehicles let the
// change test show that the stored ones differ from the trip's.
void seed()
{
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
    insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL SANTOS"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}, {"SITUACAO", "A"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 6}, {"FANTASIA", "POSTO NORTE"}, {"SITUACAO", "I"}});
    insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOÃO DA SILVA"}});
    insertRow("VEICULO", {{"CODVEICULO", 7}, {"VEICULO", "SCANIA R450"}, {"PLACA", "RHX4B21"}});
    insertRow("VEICULO", {{"CODVEICULO", 8}, {"VEICULO", "VOLVO FH 540"}, {"PLACA", "QWE1A23"}});
}

// idAbs defaults to 1, the key the tests expect for the first fueling written into an empty table.
// The trip test reads 2 after seeding fueling 1.
QVariant stored(const QString &column, qint64 idAbs = 1)
{
    return scalar(QStringLiteral("SELECT %1 FROM ABASTECIMENTO WHERE IDABS = :id").arg(column),
                  {{"id", idAbs}});
}

// Replaces the whole text, as a user who selects it and types over it (or deletes it).
void overwrite(QWidget *control, const QString &text)
{
    // On an editable combo the keys go to its line edit. Ctrl+A then Delete empties the text
    // first, so an empty `text` leaves the control empty.
    auto *list = qobject_cast<QComboBox *>(control);
    QWidget *edit = list ? list->lineEdit() : control;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    type(edit, text);
}

// Everything a user sees typed on the screen.
QStringList typed(const Tf_Abastecimento *s)
{
    // The order is fixed so that two snapshots compare field by field; the paid check box is not
    // part of it.
    return {s->cbFilial->currentText(), s->edtPlaca->text(),
            s->edtVeiculo->text(),      s->data->text(),
            s->kmAbs->text(),           s->cbCombustivel->currentText(),
            s->edtQt->text(),           s->cbFornecedor->currentText(),
            s->cbFunc->currentText(),   s->edtDocumento->text(),
            s->edtValor->text()};
}

// What a fueling bought, as typed on every mode.
void fillPurchase(Tf_Abastecimento *s)
{
    // Values are typed with comma decimals and the day first. The tests read them back as 5 March
    // 2026, 120345.5, 45.5 and 270.30.
    type(s->data, "05/03/2026");
    type(s->kmAbs, "120345,5");
    pick(s->cbCombustivel, "DIESEL S10");
    type(s->edtQt, "45,5");
    pick(s->cbFornecedor, "POSTO SUL");
    pick(s->cbFunc, "JOÃO DA SILVA");
    type(s->edtValor, "270,30");
}

} // namespace

class AbastecimentoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_f;

    Tf_Abastecimento *screen() const { return m_f->registry.f_Abastecimento; }
    Tf_CadastrodeViagem *viagem() const { return m_f->registry.f_CadastrodeViagem; }

    // As the fueling search's "Novo Abastecimento" prepares and shows it.
    Tf_Abastecimento *openIndividual()
    {
        Tf_Abastecimento *s = screen();
        // Each step copies the search's opener. codoperacao 0 means a new fueling; 2 is a change,
        // as the change test asserts.
        s->codoperacao = 0;
        s->carregaFilial();
        s->carregaCombustivel();
        s->carregaFunc();
        s->carregaFornec();
        // The paid check box is left disabled and unchecked, and branch and plate are opened for
        // typing. The search test asserts this same state.
        s->ckPago->setEnabled(false);
        s->cbFilial->setEnabled(true);
        s->edtPlaca->setEnabled(true);
        s->limpacampos();
        s->ckPago->setChecked(false);
        // Under the fake UI showModal returns at once, so callers keep typing into the shown
        // screen afterwards.
        m_f->ui.showModal(s);
        return s;
    }

    Tf_Abastecimento *typedIndividual()
    {
        Tf_Abastecimento *s = openIndividual();
        pick(s->cbFilial, "MATRIZ CURITIBA");
        // The plate is typed in lower case as a user might. Return makes the screen look it up,
        // which the individual test confirms by the vehicle name that appears.
        type(s->edtPlaca, "rhx4b21");
        press(s->edtPlaca, Qt::Key_Return);
        fillPurchase(s);
        return s;
    }

    // As the trip search's "Nova Viagem" does, then the branch and plate typed on the trip.
    void newTripOnRecord()
    {
        // The trip is prepared as new (operacao 0), then branch 1 and the plate are confirmed with
        // Return, so the trip's fueling button has a branch and vehicle to pass on.
        viagem()->codviagem = viagem()->retornacodviagem();
        viagem()->operacao = 0;
        viagem()->limpatela();
        viagem()->carregacomboBox();
        m_f->ui.showModal(viagem());
        type(viagem()->edtFilial, "1");
        press(viagem()->edtFilial, Qt::Key_Return);
        type(viagem()->edtPlaca, "RHX4B21");
        press(viagem()->edtPlaca, Qt::Key_Return);
    }

private slots:
    void init()
    {
        // A fresh fixture per test. The tests count zero fuelings before saving, so each one
        // starts from an empty ABASTECIMENTO.
        m_f = std::make_unique<ScreenFixture>();
        seed();
    }
    void cleanup() { m_f.reset(); }

    // A name that matches no row is refused instead of being stored as key 0; nothing is written and
    // the typed values stay.
    void unknownNamesAreRefused_data()
    {
        // Each row names a control, a text that matches no registered row, and the error the save
        // must report.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("fuel") << "cbCombustivel"
                              << "DIESEL S11"
                              << "Combustível não cadastrado !";
        QTest::newRow("supplier") << "cbFornecedor"
                                  << "POSTO NENHUM"
                                  << "Fornecedor não cadastrado !";
        QTest::newRow("employee") << "cbFunc"
                                  << "JOSE NINGUEM"
                                  << "Funcionário não cadastrado !";
        QTest::newRow("plate") << "edtPlaca"
                               << "ZZZ9Z99"
                               << "Veículo não cadastrado !";
    }

    void unknownNamesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Tf_Abastecimento *s = typedIndividual();
        QWidget *control = find(s, field);
        // Clearing first makes the unknown text replace the valid value typedIndividual() entered
        // instead of adding to it.
        if (auto *list = qobject_cast<QComboBox *>(control))
            list->setCurrentText(QString());
        else
            static_cast<QLineEdit *>(control)->clear();
        type(control, typed);
        // The log is cleared just before saving so that it holds only the save's messages and the
        // comparison is exact.
        m_f->ui.clear();
        click(s->cxButton1);
        QCOMPARE(m_f->ui.log(), QStringList{QStringLiteral("error \"%1\"").arg(message)});
        QCOMPARE(countRows("ABASTECIMENTO"), 0);
        QVERIFY(s->isVisible());
        // 270,30 is the value fillPurchase() typed, so this shows that the refusal kept the user's
        // input.
        QCOMPARE(s->edtValor->text(), "270,30");
    }

    void individualFuelingIsStoredOutsideAnyTrip()
    {
        Tf_Abastecimento *s = openIndividual();
        QCOMPARE(s->cbFornecedor->count(), 2); // inactive suppliers are offered too
        pick(s->cbFilial, "MATRIZ CURITIBA");
        type(s->edtPlaca, "rhx4b21");
        press(s->edtPlaca, Qt::Key_Return);
        QCOMPARE(s->edtVeiculo->text(), QStringLiteral("SCANIA R450"));
        fillPurchase(s);
        m_f->ui.clear();

        click(s->cxButton1);

        QCOMPARE(m_f->ui.log(), QStringList{cadastrado});
        QCOMPARE(countRows("ABASTECIMENTO"), 1);
        // A fueling opened from the search has no trip, so IDVIAGEM stays NULL.
        QVERIFY(stored("IDVIAGEM").isNull());
        QCOMPARE(stored("CODFILIAL").toLongLong(), 1);
        QCOMPARE(stored("CODVEICULO").toLongLong(), 7);
        QCOMPARE(stored("DATA").toDate(), QDate(2026, 3, 5));
        QCOMPARE(stored("HODOMETRO").toDouble(), 120345.5);
        // The test expects DIESEL S10 to be stored as fuel 1, and NUMDOC as 0 because no receipt
        // was typed.
        QCOMPARE(stored("COMBUSTIVEL").toLongLong(), 1);
        QCOMPARE(stored("QTDE").toDouble(), 45.5);
        QCOMPARE(stored("CODFORNEC").toLongLong(), 5);
        QCOMPARE(stored("CODFUNC").toLongLong(), 10);
        QCOMPARE(stored("NUMDOC").toLongLong(), 0);
        QCOMPARE(stored("PAGOADIANTAMENTO").toString(), QStringLiteral("N"));
        QCOMPARE(stored("VALORTOTAL").toDouble(), 270.30);
        // After saving, the screen holds key 1, hides itself and clears every typed field, so the
        // joined texts are empty.
        QCOMPARE(s->numabastecimento, QStringLiteral("1"));
        QVERIFY(!s->isVisible());
        QCOMPARE(typed(s).join(QString()), QString());
    }

    // Each row edits a valid fueling and expects one refusal, the first check that fails. The
    // comma is the decimal mark, so "1.270,30" is not a number and "1.270" might group thousands.
    // "1270000" has 7 digits before the comma, one above the 6 allowed, and "45,12345" has 5
    // decimals, one above the 4 allowed.
    void refusedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QVariantHash>("edits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty supplier, checked before the date")
            << QVariantHash{{"cbFornecedor", ""}, {"data", ""}}
            << R"(message "Atenção" "Fornecedo Obrigatorio !" Critical Ok)";
        QTest::newRow("empty date") << QVariantHash{{"data", ""}}
                                    << R"(message "Atenção !" "Data Campo Obrigatorio !" Warning Ok)";
        // 31 February does not exist, so this date is refused for its value, not for its format.
        QTest::newRow("impossible date")
            << QVariantHash{{"data", "31/02/2026"}} << R"(error "Data inválida no campo Data: 31/02/2026")";
        QTest::newRow("odometer") << QVariantHash{{"kmAbs", "12O345"}}
                                  << R"(error "O campo Hodômetro deve conter um número.")";
        QTest::newRow("litres with a unit")
            << QVariantHash{{"edtQt", "45,5L"}} << R"(error "O campo Quantidade deve conter um número.")";
        QTest::newRow("value with a thousands point")
            << QVariantHash{{"edtValor", "1.270,30"}}
            << R"(error "O campo Valor Total deve conter um número.")";
        QTest::newRow("receipt not whole")
            << QVariantHash{{"edtDocumento", "12,5"}}
            << R"(error "O campo Nº Documento deve conter um número inteiro.")";
        QTest::newRow("negative litres")
            << QVariantHash{{"edtQt", "-45,5"}} << R"(error "O campo Quantidade não aceita valor negativo.")";
        QTest::newRow("point that may group thousands")
            << QVariantHash{{"edtValor", "1.270"}}
            << R"(error "Use vírgula para os decimais (ex.: 1500 ou 1,5).")";
        QTest::newRow("value past its column")
            << QVariantHash{{"edtValor", "1270000"}}
            << R"(error "O campo Valor Total aceita no máximo 6 dígitos antes da vírgula.")";
        QTest::newRow("litres past the fourth decimal")
            << QVariantHash{{"edtQt", "45,12345"}}
            << R"(error "O campo Quantidade aceita no máximo 4 casas decimais.")";
        QTest::newRow("branch not registered")
            << QVariantHash{{"cbFilial", "FILIAL CAMPINAS"}}
            << R"(message "Atenção !" "Filial não cadastrada !" Warning Ok)";
    }

    void refusedBeforeAnythingIsWritten()
    {
        QFETCH(QVariantHash, edits);
        QFETCH(QString, expected);
        Tf_Abastecimento *s = typedIndividual();
        // A QVariantHash has no fixed order, so the edits in one row must not depend on each
        // other.
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            overwrite(find(s, it.key()), it.value().toString());
        // The snapshot is taken after the edits, so a refused save must leave them exactly as
        // typed.
        const QStringList before = typed(s);
        m_f->ui.clear();

        click(s->cxButton1);

        QCOMPARE(m_f->ui.log(), QStringList{expected});
        QCOMPARE(countRows("ABASTECIMENTO"), 0);
        QVERIFY(s->isVisible());
        QCOMPARE(typed(s), before);
    }

    void failedWriteShowsTheErrorAndKeepsTheScreen_data()
    {
        QTest::addColumn<int>("codoperacao");
        QTest::newRow("insert") << 0;
        QTest::newRow("change") << 2;
    }

    void failedWriteShowsTheErrorAndKeepsTheScreen()
    {
        QFETCH(int, codoperacao);
        Tf_Abastecimento *s = typedIndividual();
        // codoperacao chooses insert (0) or change (2), with fueling 3 as the key, so both write
        // paths meet the dropped table.
        s->codoperacao = codoperacao;
        s->numabastecimento = QStringLiteral("3");
        // Dropping the table lets validation pass and makes the write itself fail.
        Query drop = TConexao().CriarQuery();
        drop.setSql(QStringLiteral("DROP TABLE ABASTECIMENTO"));
        drop.exec();
        const QStringList before = typed(s);
        m_f->ui.clear();

        click(s->cxButton1);

        // Exactly one plain message must appear. Only the table name is checked in it, ignoring
        // case.
        QCOMPARE(m_f->ui.calls.size(), 1);
        QCOMPARE(m_f->ui.calls.first().kind, UiCall::Kind::PlainMessage);
        QVERIFY2(m_f->ui.calls.first().text.contains(QStringLiteral("abastecimento"), Qt::CaseInsensitive),
                 qPrintable(m_f->ui.calls.first().text));
        QVERIFY(s->isVisible());
        QCOMPARE(typed(s), before);
        // The key stays 3, so a failed save leaves numabastecimento as it was.
        QCOMPARE(s->numabastecimento, QStringLiteral("3"));
    }

    void tripFuelingLandsOnTheNewTrip_data()
    {
        QTest::addColumn<bool>("pago");
        QTest::addColumn<QString>("flag");
        QTest::newRow("paid from the advance") << true << "S";
        QTest::newRow("paid otherwise") << false << "N";
    }

    void tripFuelingLandsOnTheNewTrip()
    {
        QFETCH(bool, pago);
        QFETCH(QString, flag);
        // Trip 4 already has fueling 1, so the new fueling gets key 2 and must not land on trip 4.
        insertRow("VIAGEM", {{"IDVIAGEM", 4}});
        insertRow("ABASTECIMENTO", {{"IDABS", 1}, {"IDVIAGEM", 4}});
        newTripOnRecord();
        // The trip's button shows the fueling screen. Nothing is picked for branch or plate here,
        // yet the test expects 1 and 7 to be stored, taken from the trip.
        click(viagem()->cxButton1);
        Tf_Abastecimento *s = screen();
        QVERIFY(s->isVisible());
        fillPurchase(s);
        type(s->edtDocumento, "4711");
        // Left unchecked, the paid box stores N; one click stores S.
        if (pago)
            click(s->ckPago);
        m_f->ui.clear();

        click(s->cxButton1);

        QCOMPARE(m_f->ui.log(), QStringList{cadastrado});
        // This is the key the trip screen files its fuelings under. It must differ from 4 and
        // match the stored row.
        const qint64 idViagem = viagem()->idDosLancamentos();
        QVERIFY(idViagem != 4);
        QCOMPARE(stored("IDVIAGEM", 2).toLongLong(), idViagem);
        QCOMPARE(stored("CODFILIAL", 2).toLongLong(), 1);
        QCOMPARE(stored("CODVEICULO", 2).toLongLong(), 7);
        QCOMPARE(stored("NUMDOC", 2).toLongLong(), 4711);
        QCOMPARE(stored("PAGOADIANTAMENTO", 2).toString(), flag);
        QVERIFY(!s->isVisible());
        // The trip grid lists only this fueling, not fueling 1 of trip 4, and shows the supplier
        // as code and name.
        QCOMPARE(viagem()->DBGrid1->rowCount(), 1);
        QCOMPARE(viagem()->DBGrid1->text(0, "FORNECEDOR"), QStringLiteral("5 - POSTO SUL"));
        QCOMPARE(viagem()->DBGrid1->text(0, "PAGOADIANTAMENTO"), flag);
    }

    void changeKeepsBranchVehicleAndTrip()
    {
        insertRow("VIAGEM", {{"IDVIAGEM", 9}});
        insertRow("ABASTECIMENTO", {{"IDABS", 3},
                                    {"IDVIAGEM", 9},
                                    {"CODFILIAL", 1},
                                    {"CODVEICULO", 7},
                                    {"DATA", QDate(2026, 3, 4)},
                                    {"HODOMETRO", 1000},
                                    {"COMBUSTIVEL", 1},
                                    {"QTDE", 100},
                                    {"CODFORNEC", 5},
                                    {"CODFUNC", 10},
                                    {"NUMDOC", 55},
                                    {"PAGOADIANTAMENTO", "N"},
                                    {"VALORTOTAL", 600}});
        // The trip record now shows another branch and plate than the fueling was stored with.
        viagem()->codviagem = QStringLiteral("9");
        // The trip is set up as a change showing branch 2 and the other vehicle, then its fuelings
        // are loaded into the grid.
        viagem()->operacao = 1;
        viagem()->edtFilial->setText("2");
        viagem()->edtFantasia->setText("FILIAL SANTOS");
        viagem()->edtPlaca->setText("QWE1A23");
        viagem()->edtVeiculo->setText("VOLVO FH 540");
        viagem()->atualizaAbastecimento(QStringLiteral("9"));
        // The window is shown modeless and exposed so that the grid has a real viewport to double
        // click.
        m_f->ui.showModeless(viagem());
        QVERIFY(QTest::qWaitForWindowExposed(viagem()));
        // whileModal receives the screen the fake UI shows modally. The edits and the save
        // therefore run inside the double click that opens the fueling.
        m_f->ui.whileModal = [this](QWidget *shown) {
            QCOMPARE(shown, screen());
            Tf_Abastecimento *s = screen();
            QCOMPARE(s->codoperacao, 2);
            pick(s->cbCombustivel, "ARLA 32");
            overwrite(s->edtQt, "50,25");
            pick(s->cbFornecedor, "POSTO NORTE");
            overwrite(s->edtValor, "301,50");
            click(s->ckPago);
            m_f->ui.clear();
            click(s->cxButton1);
        };
        QTableView *view = viagem()->DBGrid1->view();
        const QPoint row = view->visualRect(view->model()->index(0, 0)).center();
        // Double clicking the centre of the first row opens fueling 3 for change.
        doubleClickAt(view->viewport(), row);

        QCOMPARE(m_f->ui.log(), QStringList{alterado});
        // Trip, branch, vehicle, date and receipt keep their stored values even though the trip
        // now shows others. Only the fuel (ARLA 32 as 5), litres, supplier 6, paid S and value
        // change.
        QCOMPARE(stored("IDVIAGEM", 3).toLongLong(), 9);
        QCOMPARE(stored("CODFILIAL", 3).toLongLong(), 1);
        QCOMPARE(stored("CODVEICULO", 3).toLongLong(), 7);
        QCOMPARE(stored("DATA", 3).toDate(), QDate(2026, 3, 4));
        QCOMPARE(stored("COMBUSTIVEL", 3).toLongLong(), 5);
        QCOMPARE(stored("QTDE", 3).toDouble(), 50.25);
        QCOMPARE(stored("CODFORNEC", 3).toLongLong(), 6);
        QCOMPARE(stored("NUMDOC", 3).toLongLong(), 55);
        QCOMPARE(stored("PAGOADIANTAMENTO", 3).toString(), QStringLiteral("S"));
        QCOMPARE(stored("VALORTOTAL", 3).toDouble(), 301.50);
        QVERIFY(!screen()->isVisible());
        // The grid is reloaded after the change and shows the new supplier.
        QCOMPARE(viagem()->DBGrid1->text(0, "FORNECEDOR"), QStringLiteral("6 - POSTO NORTE"));
    }

    // A picture for a person to look at: VANTREL_SCREENSHOTS=<folder> writes it there.
    void screenshot()
    {
        // The test is skipped unless the variable names a folder. The folder is not created here,
        // so it must already exist.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOTS is not set");
        newTripOnRecord();
        click(viagem()->cxButton1);
        Tf_Abastecimento *s = screen();
        fillPurchase(s);
        type(s->edtDocumento, "4711");
        click(s->ckPago);
        // Waiting for exposure lets grab() capture the painted window.
        QVERIFY(QTest::qWaitForWindowExposed(s));
        const QString path = QDir(folder).filePath(QStringLiteral("f_Abastecimento.png"));
        QVERIFY2(s->grab().save(path), qPrintable(path));
    }
};

VANTREL_TEST(AbastecimentoTest, Database)

#include "AbastecimentoTest.moc"
