/*
 * Drives the trip registration screen with Qt Test the way a user would, then checks the dialogs
 * it shows and the rows it leaves in SQLite or PostgreSQL, whichever currentBackend reports.
 * Before each test, init builds a fresh ScreenFixture and seeds branches, a vehicle, employees,
 * gates, items, suppliers and an older trip 4, so the first trip saved gets id 5. The helpers in
 * the anonymous namespace do three jobs. novaViagem and reabre repeat what the trip search does
 * before it opens the screen. Others type into fields and click grid rows. The rest read rows back
 * by trip id. failWrites adds a trigger that makes one table refuse writes, which lets the tests
 * check that a failed save undoes everything. Dialogs are checked through the fake UI's log, which
 * records each one as a single text line.
 */
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/uFuncoes.h"
#include "db/Database.h"
#include "trips/TripSearchStore.h"
#include "trips/U_Abastecimento.h"
#include "trips/U_CadastroViagem.h"
#include "trips/U_ViagemPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using uFuncoes::TFuncoes;

namespace {

// Expected log lines from the fake UI. Each message line reads as kind, title, text, icon and
// buttons, so a comparison checks the whole dialog, wording included. Salvo follows a saved new
// trip, Alterado follows an update, and the third is the warning for an advance with only one of
// its two fields filled.
const QString Salvo =
    QStringLiteral("message \"Confirmação\" \"Viagem cadastrado com Sucesso !\" Information Ok");
const QString Alterado =
    QStringLiteral("message \"Atenção !\" \"Viagem Alterada com Sucesso !\" Information Ok");
const QString AdiantamentoIncompleto =
    QStringLiteral("message \"Atenção !\" \"Para registra o adiantamento informe os campos Data Adiantamento "
                   "e Valor Adiantamento !\" "
                   "Warning Ok");

// Seeds the reference rows the tests depend on. These are branch 1, vehicle 1, employee 10 with a
// 7,5 commission, employee 11 with none, two gates of branch 1 and two expense items. It also adds
// three suppliers; supplier 7 has SITUACAO "I", and the expense panel test expects it to be
// missing from the supplier list. The connection defaults to a default-constructed TConexao.
void cadastros(const TConexao &conexao = {})
{
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}}, conexao);
    insertRow("VEICULO", {{"CODVEICULO", 1}, {"PLACA", "RHX4B21"}, {"VEICULO", "SCANIA R450"}}, conexao);
    insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}, {"COMISAO", 7.5}}, conexao);
    insertRow("FUNCIONARIO", {{"MATRICULA", 11}, {"NOME", "PEDRO SOUZA"}}, conexao);
    insertRow("PORTARIA", {{"CODIGOPORTARIA", 1}, {"CODFILIAL", 1}, {"PORTARIA", "PORTARIA CENTRAL"}},
              conexao);
    insertRow("PORTARIA", {{"CODIGOPORTARIA", 2}, {"CODFILIAL", 1}, {"PORTARIA", "PORTARIA NORTE"}}, conexao);
    insertRow("ITEM", {{"IDITEM", 1}, {"ITEM", "PEDAGIO"}}, conexao);
    insertRow("ITEM", {{"IDITEM", 2}, {"ITEM", "ALIMENTACAO"}}, conexao);
    insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}, {"SITUACAO", "A"}}, conexao);
    insertRow("FORNECEDOR", {{"IDFORNEC", 6}, {"FANTASIA", "RESTAURANTE BOA VIAGEM"}, {"SITUACAO", "A"}},
              conexao);
    insertRow("FORNECEDOR", {{"IDFORNEC", 7}, {"FANTASIA", "OFICINA ANTIGA"}, {"SITUACAO", "I"}}, conexao);
}

// Runs one statement on a default connection and does not read a result, so it is only used for
// DDL and for updates that set up a case.
void exec(const QString &sql)
{
    Query q = TConexao().CriarQuery();
    q.setSql(sql);
    q.exec();
}

// Makes every insert or update of a table fail, as a broken statement in the middle of a save would.
void failWrites(const QString &table, const QString &event)
{
    // A PostgreSQL trigger has to call a function, so a raising function is created first; OR
    // REPLACE lets a later call create it again without error. The trigger fires BEFORE the event
    // for each row, so the statement aborts before any row changes.
    if (currentBackend() == Backend::Postgres) {
        exec("CREATE OR REPLACE FUNCTION falha_simulada() RETURNS trigger AS $$ BEGIN "
             "RAISE EXCEPTION 'falha simulada'; END $$ LANGUAGE plpgsql");
        exec(QStringLiteral(
                 "CREATE TRIGGER falha BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION falha_simulada()")
                 .arg(event, table));
    } else {
        // SQLite takes the trigger body inline, and RAISE(ABORT) ends the statement with the text
        // that the screens append to their own error message. SQLite trigger names are unique in
        // the whole database, so only one such trigger can exist at a time.
        exec(QStringLiteral(
                 "CREATE TRIGGER falha BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")
                 .arg(event, table));
    }
}

// Removes the trigger failWrites made. PostgreSQL names triggers per table and needs the ON
// clause; SQLite's DROP TRIGGER takes only the name.
void stopFailing(const QString &table)
{
    exec(currentBackend() == Backend::Postgres ? QStringLiteral("DROP TRIGGER falha ON %1").arg(table)
                                               : QStringLiteral("DROP TRIGGER falha"));
}

// Reads one column of a table's row for a trip. The table and column are spliced into the SQL text
// and only the id is bound. In the new-trip test, a missing advance row and a keys-only row with a
// null value both pass through this call as null.
QVariant valueOf(const QString &table, const QString &column, qint64 idViagem)
{
    return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE IDVIAGEM = :id").arg(column, table),
                  {{"id", idViagem}});
}

// Counts one table's rows for a trip id. Given a draft id from idDosLancamentos, it counts entries
// that have not yet moved to a saved trip.
qint64 rowsOf(const QString &table, qint64 idViagem)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDVIAGEM = :id").arg(table),
                  {{"id", idViagem}})
        .toLongLong();
}

// Highest trip id in VIAGEM; init seeds 4, so after one new save this is 5.
qint64 lastTrip()
{
    return scalar("SELECT MAX(IDVIAGEM) FROM VIAGEM").toLongLong();
}

// Shows the window and waits until it is active, because setFocus and key presses only reach an
// active window. If the wait fails, QVERIFY records the failure and returns from this helper only,
// not from the test.
void show(QWidget *screen)
{
    screen->show();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
}

// Types into a field and leaves it with Tab, as a user moves on.
void typeAndLeave(QWidget *field, const QString &text)
{
    // The window is shown first so the field can take focus. The Tab runs the field's leave
    // handling, and the new-trip test sees that step fill in the branch name and vehicle from the
    // typed codes.
    show(field->window());
    field->setFocus();
    type(field, text);
    press(field, Qt::Key_Tab);
}

// Centre of the row's first cell. visualRect gives viewport coordinates, which is what the click
// helpers need since they send their events to the viewport.
QPoint rowCentre(DataGrid *grid, int row)
{
    QTableView *view = grid->view();
    return view->visualRect(view->model()->index(row, 0)).center();
}

void clickRow(DataGrid *grid, int row)
{
    clickAt(grid->view()->viewport(), rowCentre(grid, row));
}

void doubleClickRow(DataGrid *grid, int row)
{
    doubleClickAt(grid->view()->viewport(), rowCentre(grid, row));
}

// What the trip search does for "Nova Viagem".
void novaViagem(Tf_CadastrodeViagem *tela)
{
    // The id from retornacodviagem is only provisional. Two screens opened together get the same
    // one, and their saves then number the trips in the order they are saved. operacao 0 makes the
    // next save an insert.
    tela->codviagem = tela->retornacodviagem();
    tela->operacao = 0;
    tela->cbSituacao->setEnabled(true);
    tela->cbSituacao->setCurrentText("ABERTO");
    // limpatela empties the fields; carregacomboBox then fills the lists that pick and
    // setCurrentText choose from.
    tela->limpatela();
    tela->carregacomboBox();
    show(tela);
}

// What the trip search does when a trip is double clicked: the stored trip copied into the controls
// as edit texts.
void reabre(Tf_CadastrodeViagem *tela, qint64 id)
{
    // Turns a stored value into the text its control would show, by column kind; money, for
    // example, shows with a decimal comma. Every number and date in reabre goes through it.
    const auto edit = [](ColumnKind kind, const Query &q, const char *field) {
        return cellformat::edit(kind, q.value(field));
    };
    // The trip, its advance and its gate movement are read as three separate queries. When no
    // advance row exists, its fields come back empty, as updateKeepsTheAdvanceRules expects for
    // the advance date.
    const TripSearchStore busca;
    // The lists are loaded first so that the setCurrentText calls below can match stored names to
    // items.
    tela->carregacomboBox();
    const Query viagem = busca.trip(id);
    tela->edtFilial->setText(edit(ColumnKind::Integer, viagem, "CODFILIAL"));
    tela->edtFantasia->setText(viagem.text("FANTASIA"));
    tela->edtPlaca->setText(viagem.text("PLACA"));
    tela->edtVeiculo->setText(viagem.text("VEICULO"));
    tela->cbSituacao->setCurrentText(viagem.text("SITUACAO"));
    tela->cbMotorista->setCurrentText(viagem.text("NOME"));
    tela->edtRota->setText(viagem.text("ROTA"));
    tela->edtObserveViagem->setText(viagem.text("OBS"));
    // Freight, spent value and return km go through retornaBrancoSeZero, so a stored zero shows as
    // an empty field. The other money and km fields show zero as it is.
    tela->edtValorFrete->setText(TFuncoes::retornaBrancoSeZero(edit(ColumnKind::Money, viagem, "VLFRETE")));
    const Query adiantamento = busca.advance(id);
    tela->dtAdiantamento->setText(edit(ColumnKind::Date, adiantamento, "DATAADIANTAMENTO"));
    tela->edtValorAdiantamento->setText(edit(ColumnKind::Money, adiantamento, "VALORADIANTAMENTO"));
    tela->edtValorGasto->setText(
        TFuncoes::retornaBrancoSeZero(edit(ColumnKind::Money, adiantamento, "VLTOTALGASTO")));
    tela->edtValorRestante->setText(edit(ColumnKind::Money, adiantamento, "VLRESTANTE"));
    tela->edtObservacaoAdiantamento->setText(adiantamento.text("OBS"));
    tela->edtDataAcerto->setText(edit(ColumnKind::Date, adiantamento, "DATAACERTO"));
    const Query movimento = busca.movement(id);
    tela->dataSaida->setText(edit(ColumnKind::Date, movimento, "DATASAIDA"));
    tela->cbPortariaSaida->setCurrentText(movimento.text("PORTARIASAIDA"));
    tela->cbPortariaEntrada->setCurrentText(movimento.text("PORTARIAENTRADA"));
    tela->edtKmSaida->setText(edit(ColumnKind::Number, movimento, "KMSAIDA"));
    tela->edtKmEntrada->setText(
        TFuncoes::retornaBrancoSeZero(edit(ColumnKind::Number, movimento, "KMENTRADA")));
    tela->dataEntrada->setText(edit(ColumnKind::Date, movimento, "DATAENTRADA"));
    // Loads the fueling and expense grids for the trip. codviagem and operacao 1 then make the
    // next save an update of this trip instead of an insert.
    tela->atualizaAbastecimento(QString::number(id));
    tela->consultaDespesa(QString::number(id));
    tela->codviagem = QString::number(id);
    tela->operacao = 1;
    show(tela);
}

// Branch, plate, driver, route, freight and the departure, typed as a user does.
void preencheSaida(Tf_CadastrodeViagem *tela, const QString &motorista = "JOAO DA SILVA")
{
    // Branch and plate are left with Tab so their lookups run. The plate is typed in lower case,
    // and the new-trip test finds it stored in capitals. Amounts use a decimal comma: freight
    // "1500,50" is stored as 1500.5 and departure km "120345,5" as 120345.5.
    typeAndLeave(tela->edtFilial, "1");
    typeAndLeave(tela->edtPlaca, "rhx4b21");
    pick(tela->cbMotorista, motorista);
    type(tela->edtRota, "CURITIBA - SANTOS");
    type(tela->edtValorFrete, "1500,50");
    type(tela->dataSaida, "02/03/2026");
    type(tela->edtKmSaida, "120345,5");
    pick(tela->cbPortariaSaida, "PORTARIA CENTRAL");
}

// Return date, return km and return gate, all of which a FECHADO trip needs before it can be
// saved.
void preencheEntrada(Tf_CadastrodeViagem *tela)
{
    type(tela->dataEntrada, "06/03/2026");
    type(tela->edtKmEntrada, "121500");
    pick(tela->cbPortariaEntrada, "PORTARIA NORTE");
}

// Fills the expense panel without saving it. With an empty supplier the list is left alone, and
// the expense is then stored with supplier code 0. The checkbox marks the expense as paid from the
// advance, which is what counts toward the spent value.
void preencheDespesa(Tf_CadastrodeViagem *tela, const QString &data, const QString &item, const QString &qtde,
                     const QString &valor, const QString &fornecedor, bool adiantamento)
{
    type(tela->dataDespesa, data);
    pick(tela->cbItem, item);
    type(tela->edtQtdeDespesas, qtde);
    type(tela->edtValorDespesas, valor);
    if (!fornecedor.isEmpty())
        pick(tela->cbFornecedor, fornecedor);
    tela->ckAdiantamentoDespesa->setChecked(adiantamento);
}

// cxButton2 saves the expense. On a trip not yet saved, the line is written under the draft id
// that idDosLancamentos reports.
void lancaDespesa(Tf_CadastrodeViagem *tela, const QString &data, const QString &item, const QString &qtde,
                  const QString &valor, const QString &fornecedor, bool adiantamento)
{
    preencheDespesa(tela, data, item, qtde, valor, fornecedor, adiantamento);
    click(tela->cxButton2);
}

} // namespace

// Each test runs on its own fixture: init creates a ScreenFixture and cleanup destroys it.
// Screens, the fake UI's log and its queued answers therefore do not carry over from one test to
// the next.
class CadastroViagemTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fixture;

    // The fake UI records every dialog as a log line and in calls, and it answers questions from
    // its answers list.
    FakeUi &ui() { return m_fixture->ui; }
    // The screen under test belongs to the fixture's registry, so the pointer is only valid while
    // m_fixture lives.
    Tf_CadastrodeViagem *tela() { return m_fixture->registry.f_CadastrodeViagem; }

private slots:
    // Runs before each test: a new fixture, the reference rows, then trip 4 with its key only.
    void init()
    {
        m_fixture = std::make_unique<ScreenFixture>();
        cadastros();
        insertRow("VIAGEM", {{"IDVIAGEM", 4}}); // an older trip: ids go on from it
    }
    void cleanup() { m_fixture.reset(); }

    // Four advance cases on a new trip. With both fields or neither field filled, the save writes
    // an advance row; with neither, the row holds only keys and its value is null. With only one
    // field filled, the save warns and writes no advance row, but it still saves the trip, so the
    // log holds the warning followed by the confirmation.
    void newTripWritesMovementAdvanceAndTrip_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("adiantamentos");
        QTest::addColumn<QVariant>("valorGravado");
        QTest::newRow("no advance: a row of keys only") << ""
                                                        << "" << QStringList{Salvo} << 1 << QVariant();
        QTest::newRow("date only: warned, no row")
            << "01/03/2026"
            << "" << QStringList{AdiantamentoIncompleto, Salvo} << 0 << QVariant();
        QTest::newRow("value only: warned, no row")
            << ""
            << "800,25" << QStringList{AdiantamentoIncompleto, Salvo} << 0 << QVariant();
        QTest::newRow("full advance") << "01/03/2026"
                                      << "800,25" << QStringList{Salvo} << 1 << QVariant(800.25);
    }

    void newTripWritesMovementAdvanceAndTrip()
    {
        QFETCH(QString, data);
        QFETCH(QString, valor);
        QFETCH(QStringList, mensagens);
        QFETCH(int, adiantamentos);
        QFETCH(QVariant, valorGravado);
        novaViagem(tela());
        preencheSaida(tela());
        QCOMPARE(tela()->edtFantasia->text(), "MATRIZ CURITIBA");
        QCOMPARE(tela()->edtVeiculo->text(), "SCANIA R450");
        type(tela()->dtAdiantamento, data);
        type(tela()->edtValorAdiantamento, valor);
        // The log is cleared after the typing so that it holds only what the save shows.
        ui().clear();
        click(tela()->btnSalvar);

        QCOMPARE(ui().log(), mensagens);
        // Because trip 4 exists, the save takes id 5, writes it back into codviagem and closes the
        // screen on success.
        QCOMPARE(lastTrip(), 5);
        QCOMPARE(tela()->codviagem, "5");
        QVERIFY(!tela()->isVisible());
        QCOMPARE(valueOf("VIAGEM", "CODFILIAL", 5).toInt(), 1);
        QCOMPARE(valueOf("VIAGEM", "PLACA", 5).toString(), "RHX4B21");
        QCOMPARE(valueOf("VIAGEM", "CODFUNC", 5).toInt(), 10);
        QCOMPARE(valueOf("VIAGEM", "ROTA", 5).toString(), "CURITIBA - SANTOS");
        QCOMPARE(valueOf("VIAGEM", "SITUACAO", 5).toString(), "ABERTO");
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "KMSAIDA", 5).toDouble(), 120345.5);
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "DATASAIDA", 5).toDate(), QDate(2026, 3, 2));
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "IDPOTARIASAIDA", 5).toInt(), 1);
        QCOMPARE(rowsOf("ADIANTAMENTO", 5), adiantamentos);
        QCOMPARE(valueOf("ADIANTAMENTO", "VALORADIANTAMENTO", 5).isNull(), valorGravado.isNull());
        QCOMPARE(valueOf("ADIANTAMENTO", "VALORADIANTAMENTO", 5).toDouble(), valorGravado.toDouble());
        // No case leaves a row in RESERVAVIAGEM.
        QCOMPARE(countRows("RESERVAVIAGEM"), 0);
    }

    void closedTripNeedsItsReturn()
    {
        novaViagem(tela());
        preencheSaida(tela());
        type(tela()->dataEntrada, "06/03/2026");
        pick(tela()->cbPortariaEntrada, "PORTARIA NORTE");
        tela()->cbSituacao->setCurrentText("FECHADO");
        ui().clear();
        click(tela()->btnSalvar);
        QCOMPARE(ui().log(), QStringList{"message \"Atenção !\" \"A movimentação de Entrada e Obrigatorioa "
                                         "para fecha a viagem !\" Warning Ok"});
        QCOMPARE(countRows("MOVIMENTAPORTARIA"), 0);
        QVERIFY(tela()->isVisible());
        QCOMPARE(QApplication::focusWidget(), tela()->dataEntrada);

        // Open, the half-typed return is no obstacle and an unnamed return gate is key 0.
        pick(tela()->cbSituacao, "ABERTO");
        tela()->dataEntrada->clear();
        tela()->cbPortariaEntrada->setCurrentText("");
        click(tela()->btnSalvar);
        // With the return cleared, the trip still saves with return km 0, a null return date and
        // gate id 0 standing for no gate.
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "KMENTRADA", 5).toDouble(), 0.0);
        QVERIFY(valueOf("MOVIMENTAPORTARIA", "DATAENTRADA", 5).isNull());
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "IDPORTARIAENTRADA", 5).toInt(), 0);
    }

    void departureIsRequired()
    {
        novaViagem(tela());
        preencheSaida(tela());
        tela()->edtKmSaida->clear();
        ui().clear();
        click(tela()->btnSalvar);
        QCOMPARE(
            ui().log(),
            QStringList{"message \"Atenção !\" \"A movimentação de Saida e Obrigatorioa !\" Warning Ok"});
        QCOMPARE(QApplication::focusWidget(), tela()->dataSaida);
        QCOMPARE(countRows("MOVIMENTAPORTARIA"), 0);
    }

    void freightAndCommissionAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("motorista");
        QTest::addColumn<QString>("frete");
        QTest::addColumn<double>("freteGravado");
        QTest::addColumn<double>("comissao");
        QTest::newRow("decimal comma, commission 7,5") << "JOAO DA SILVA"
                                                       << "1500,50" << 1500.50 << 7.5;
        QTest::newRow("empty freight, no commission") << "PEDRO SOUZA"
                                                      << "" << 0.0 << 0.0;
    }

    void freightAndCommissionAreStoredAsTyped()
    {
        QFETCH(QString, motorista);
        QFETCH(QString, frete);
        QFETCH(double, freteGravado);
        QFETCH(double, comissao);
        novaViagem(tela());
        preencheSaida(tela(), motorista);
        // Clears the freight preencheSaida typed, so the row's text replaces it instead of being
        // added to it.
        tela()->edtValorFrete->clear();
        type(tela()->edtValorFrete, frete);
        click(tela()->btnSalvar);
        QCOMPARE(valueOf("VIAGEM", "VLFRETE", 5).toDouble(), freteGravado);
        QCOMPARE(valueOf("VIAGEM", "COMISSAO", 5).toDouble(), comissao);
    }

    void updateCopiesTheDriversCommissionAgain()
    {
        novaViagem(tela());
        preencheSaida(tela(), "PEDRO SOUZA");
        click(tela()->btnSalvar);
        QCOMPARE(valueOf("VIAGEM", "COMISSAO", 5).toDouble(), 0.0);

        exec("UPDATE FUNCIONARIO SET COMISAO = 7.5 WHERE MATRICULA = 11");
        reabre(tela(), 5);
        retype(tela()->edtRota, "CURITIBA - PARANAGUA");
        ui().clear();
        click(tela()->btnSalvar);
        QCOMPARE(ui().log(), QStringList{Alterado});
        QVERIFY(!tela()->isVisible());
        QCOMPARE(valueOf("VIAGEM", "COMISSAO", 5).toDouble(), 7.5);
        QCOMPARE(valueOf("VIAGEM", "ROTA", 5).toString(), "CURITIBA - PARANAGUA");
        QCOMPARE(valueOf("VIAGEM", "VLFRETE", 5).toDouble(), 1500.50);
    }

    void typedValuesAreCheckedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("freight") << "edtValorFrete"
                                 << "15OO,50"
                                 << "error \"O campo Valor do Frete deve conter um número.\"";
        QTest::newRow("grouped km") << "edtKmSaida"
                                    << "120.345,5"
                                    << "error \"O campo Km Saida deve conter um número.\"";
        QTest::newRow("advance") << "edtValorAdiantamento"
                                 << "OITOCENTOS"
                                 << "error \"O campo Valor Adiantado deve conter um número.\"";
        QTest::newRow("branch") << "edtFilial"
                                << "1A"
                                << "error \"O campo Filial deve conter um número inteiro.\"";
        QTest::newRow("freight past its column")
            << "edtValorFrete"
            << "99999999999999"
            << "error \"O campo Valor do Frete aceita no máximo 13 dígitos antes da vírgula.\"";
        QTest::newRow("freight of 400 nines") << "edtValorFrete" << QString(400, QLatin1Char('9'))
                                              << "error \"O campo Valor do Frete aceita no máximo 13 dígitos "
                                                 "antes da vírgula.\"";
        QTest::newRow("point that may group thousands")
            << "edtKmSaida"
            << "120.345"
            << "error \"Use vírgula para os decimais (ex.: 1500 ou 1,5).\"";
        QTest::newRow("negative km") << "edtKmEntrada"
                                     << "-5"
                                     << "error \"O campo Km Entrada não aceita valor negativo.\"";
        QTest::newRow("advance in tenths of a cent")
            << "edtValorAdiantamento"
            << "800,001"
            << "error \"O campo Valor Adiantado aceita no máximo 2 casas decimais.\"";
        QTest::newRow("impossible date") << "dataEntrada"
                                         << "31/02/2026"
                                         << "error \"Data inválida no campo Data Entrada: 31/02/2026\"";
        QTest::newRow("unknown driver") << "cbMotorista"
                                        << "JOAO DA SILVA JR"
                                        << "message \"Atenção !\" \"Motorista não cadastrado !\" Warning Ok";
    }

    void typedValuesAreCheckedBeforeAnythingIsWritten()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        novaViagem(tela());
        preencheSaida(tela());
        // The advance is typed in full so its own rule does not trigger and hide the rule being
        // tested.
        type(tela()->dtAdiantamento, "01/03/2026");
        type(tela()->edtValorAdiantamento, "800");
        // find looks the control up by object name. For a combo box, the text goes into its inner
        // line edit, as a user's typing would.
        QWidget *controle = find(tela(), campo);
        if (auto *lista = qobject_cast<QComboBox *>(controle))
            controle = lista->lineEdit();
        retype(controle, texto);
        click(tela()->btnSalvar);

        QCOMPARE(ui().log().last(), mensagem);
        // No trip, movement or advance row exists for id 5, so every check runs before the first
        // write. The screen stays open and the other fields keep what was typed.
        for (const char *table : {"VIAGEM", "MOVIMENTAPORTARIA", "ADIANTAMENTO"})
            QCOMPARE(rowsOf(table, 5), 0);
        QVERIFY(tela()->isVisible());
        QCOMPARE(find<QLineEdit>(tela(), "edtRota")->text(), "CURITIBA - SANTOS");
    }

    // Texts that reach a field other than by typing: a paste into a list, a name looked up.
    void textsAreCheckedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // A NUL or a line break is a control character and is refused in names and in the route.
        // 101 characters is one more than the 100 a gate name may have.
        QTest::newRow("NUL in a driver's name") << "cbMotorista" << QStringLiteral("JOAO DA SILVA") + QChar(0)
                                                << "error \"O campo Motorista contém caracteres inválidos.\"";
        QTest::newRow("line break in the route") << "edtRota"
                                                 << "CURITIBA\nSANTOS"
                                                 << "error \"O campo Rota contém caracteres inválidos.\"";
        QTest::newRow("gate name longer than its column")
            << "cbPortariaSaida" << QString(101, QLatin1Char('P'))
            << "error \"O campo Portaria de Saida aceita no máximo 100 caracteres.\"";
    }

    void textsAreCheckedBeforeAnythingIsWritten()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        novaViagem(tela());
        preencheSaida(tela());
        QWidget *controle = find(tela(), campo);
        // setEditText and setText put text in place without key events, as a paste or a lookup
        // would, so only the checks run at save time can catch it.
        if (auto *lista = qobject_cast<QComboBox *>(controle))
            lista->setEditText(texto);
        else
            qobject_cast<QLineEdit *>(controle)->setText(texto);
        click(tela()->btnSalvar);

        QCOMPARE(ui().log().last(), mensagem);
        for (const char *table : {"VIAGEM", "MOVIMENTAPORTARIA", "ADIANTAMENTO"})
            QCOMPARE(rowsOf(table, 5), 0);
    }

    void expenseValuesAreCheckedAgainstTheirColumns()
    {
        novaViagem(tela());
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "1", "0,001", "", false);
        QCOMPARE(ui().log().last(), "error \"O campo Valor Total aceita no máximo 2 casas decimais.\"");
        // A refused expense keeps what was typed, so date, quantity and value are emptied before
        // the second attempt types into them.
        for (QLineEdit *edit : std::initializer_list<QLineEdit *>{
                 tela()->dataDespesa, tela()->edtQtdeDespesas, tela()->edtValorDespesas})
            edit->clear();
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "-1", "10", "", false);
        QCOMPARE(ui().log().last(), "error \"O campo Qtde não aceita valor negativo.\"");
        QCOMPARE(countRows("DESPESA"), 0);
    }

    void updateKeepsTheAdvanceRules()
    {
        novaViagem(tela());
        preencheSaida(tela());
        type(tela()->dtAdiantamento, "01/03/2026");
        click(tela()->btnSalvar);
        QCOMPARE(rowsOf("ADIANTAMENTO", 5), 0);

        // An advance typed in full later is not dropped: the missing row is written.
        reabre(tela(), 5);
        QCOMPARE(tela()->dtAdiantamento->text(), "");
        type(tela()->dtAdiantamento, "01/03/2026");
        type(tela()->edtValorAdiantamento, "650,00");
        type(tela()->edtDataAcerto, "20/03/2026");
        click(tela()->btnSalvar);
        QCOMPARE(rowsOf("ADIANTAMENTO", 5), 1);
        QCOMPARE(valueOf("ADIANTAMENTO", "VALORADIANTAMENTO", 5).toDouble(), 650.0);
        QCOMPARE(valueOf("ADIANTAMENTO", "DATAADIANTAMENTO", 5).toDate(), QDate(2026, 3, 1));
        QCOMPARE(valueOf("ADIANTAMENTO", "DATAACERTO", 5).toDate(), QDate(2026, 3, 20));

        // Closed without an advance value: the advance is 0; an emptied settlement date stays stored.
        reabre(tela(), 5);
        tela()->edtValorAdiantamento->clear();
        tela()->edtDataAcerto->clear();
        preencheEntrada(tela());
        tela()->cbSituacao->setCurrentText("FECHADO");
        ui().clear();
        click(tela()->btnSalvar);
        QCOMPARE(ui().log(), QStringList{Alterado});
        QCOMPARE(valueOf("ADIANTAMENTO", "VALORADIANTAMENTO", 5).toDouble(), 0.0);
        QCOMPARE(valueOf("ADIANTAMENTO", "DATAACERTO", 5).toDate(), QDate(2026, 3, 20));
        QCOMPARE(valueOf("VIAGEM", "SITUACAO", 5).toString(), "FECHADO");
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "KMENTRADA", 5).toDouble(), 121500.0);
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "IDPORTARIAENTRADA", 5).toInt(), 2);
    }

    void failedWritesLeaveNothingAndKeepTheScreen()
    {
        novaViagem(tela());
        preencheSaida(tela());
        type(tela()->dtAdiantamento, "01/03/2026");
        type(tela()->edtValorAdiantamento, "800");
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "1", "45,90", "", false);
        // The draft id under which the expense was written before the trip exists.
        const qint64 rascunho = tela()->idDosLancamentos();

        // The trip row is written last, after the movement and the advance.
        failWrites("VIAGEM", "INSERT");
        ui().clear();
        // The movement and advance are written before the trip insert fails, yet none of the three
        // tables has a row for 5. The whole save is therefore undone as one unit, and the screen
        // keeps its text and its draft expense.
        click(tela()->btnSalvar);
        QCOMPARE(ui().log(), QStringList{"showMessage \"ERRO AO CADASTRA VIAGEM TABELA SYSTEM.VIAGEM\n"
                                         "O banco de dados recusou a operação: falha simulada\""});
        for (const char *table : {"VIAGEM", "MOVIMENTAPORTARIA", "ADIANTAMENTO"})
            QCOMPARE(rowsOf(table, 5), 0);
        QVERIFY(tela()->isVisible());
        QCOMPARE(tela()->edtRota->text(), "CURITIBA - SANTOS");
        QCOMPARE(tela()->edtValorAdiantamento->text(), "800");
        QCOMPARE(tela()->DBGrid2->rowCount(), 1);
        QCOMPARE(rowsOf("DESPESA", rascunho), 1);

        // PostgreSQL does not hand out again the key the failed save took.
        const qint64 id = currentBackend() == Backend::Sqlite ? 5 : 6;
        stopFailing("VIAGEM");
        // With the trigger gone, the same screen saves, and the draft expense moves to the new
        // trip id.
        click(tela()->btnSalvar);
        QCOMPARE(rowsOf("VIAGEM", id), 1);
        QCOMPARE(rowsOf("DESPESA", id), 1);

        // An update failing in its last statement changes nothing and says so, without "Alterada".
        reabre(tela(), id);
        retype(tela()->edtRota, "CURITIBA - PARANAGUA");
        retype(tela()->edtValorAdiantamento, "900");
        failWrites("MOVIMENTAPORTARIA", "UPDATE");
        ui().clear();
        click(tela()->btnSalvar);
        // The update shows exactly one plain message carrying the database's error. Route and
        // advance keep their stored values, so the statements that ran before the failing one were
        // undone too, while the screen keeps the new text.
        QCOMPARE(ui().calls.size(), 1);
        QCOMPARE(ui().calls.first().kind, UiCall::Kind::PlainMessage);
        QVERIFY2(ui().calls.first().text.contains("falha simulada"), qPrintable(ui().calls.first().text));
        QCOMPARE(valueOf("VIAGEM", "ROTA", id).toString(), "CURITIBA - SANTOS");
        QCOMPARE(valueOf("ADIANTAMENTO", "VALORADIANTAMENTO", id).toDouble(), 800.0);
        QVERIFY(tela()->isVisible());
        QCOMPARE(tela()->edtRota->text(), "CURITIBA - PARANAGUA");
    }

    void expensePanelModes()
    {
        novaViagem(tela());
        preencheSaida(tela());
        QVERIFY(tela()->cbFornecedor->findText("OFICINA ANTIGA") < 0); // only active suppliers
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "2,5", "45,90", "", false);
        lancaDespesa(tela(), "04/03/2026", "ALIMENTACAO", "1", "38", "RESTAURANTE BOA VIAGEM", true);
        const qint64 rascunho = tela()->idDosLancamentos();
        QCOMPARE(rowsOf("DESPESA", rascunho), 2);
        QCOMPARE(tela()->DBGrid2->rowCount(), 2);
        // An expense with no supplier shows a blank supplier name in the grid and is stored with
        // code 0; its quantity of "2,5" is stored as 2.5.
        QCOMPARE(tela()->DBGrid2->text(0, "FANTASIA"), "");
        QCOMPARE(scalar("SELECT CODFORNEC FROM DESPESA WHERE CODITEM = 1").toInt(), 0);
        QCOMPARE(scalar("SELECT QTDE FROM DESPESA WHERE CODITEM = 1").toDouble(), 2.5);
        QCOMPARE(tela()->dataDespesa->text(), ""); // cleared after the save

        // Pick a line, change it.
        clickRow(tela()->DBGrid2, 1);
        // Clicking a line loads it into the panel and sets operacaoDespesa to 1, so the next save
        // updates that line. The value shows with two decimals, "38,00" for 38.
        QCOMPARE(tela()->operacaoDespesa, 1);
        QCOMPARE(tela()->cbItem->currentText(), "ALIMENTACAO");
        QCOMPARE(tela()->edtValorDespesas->text(), "38,00");
        QVERIFY(tela()->ckAdiantamentoDespesa->isChecked());
        retype(tela()->edtValorDespesas, "41,50");
        click(tela()->cxButton2);
        // After the update the panel is back to 0, adding new lines. The line count stays 2 and
        // that line's VALOR is now 41.5.
        QCOMPARE(tela()->operacaoDespesa, 0);
        QCOMPARE(rowsOf("DESPESA", rascunho), 2);
        QCOMPARE(scalar("SELECT VALOR FROM DESPESA WHERE CODITEM = 2").toDouble(), 41.5);

        // A refused change leaves the panel adding: the next save is a new line.
        clickRow(tela()->DBGrid2, 0);
        tela()->dataDespesa->clear();
        ui().clear();
        click(tela()->cxButton2);
        QCOMPARE(ui().log(), QStringList{"message \"Atenção !\" \"Data Campo Obrigatorio !\" Warning Ok"});
        // After the refused check operacaoDespesa is 0, even though row 0 had been picked. The
        // save with the date filled in therefore inserts a third line, and the first line keeps
        // its date, which is why only one row still has it.
        QCOMPARE(tela()->operacaoDespesa, 0);
        QCOMPARE(tela()->cbItem->currentText(), "PEDAGIO"); // kept after a refused check
        type(tela()->dataDespesa, "05/03/2026");
        click(tela()->cxButton2);
        QCOMPARE(rowsOf("DESPESA", rascunho), 3);
        QCOMPARE(scalar("SELECT COUNT(*) FROM DESPESA WHERE DATA = :d", {{"d", QDate(2026, 3, 3)}}).toInt(),
                 1);

        // A failing write keeps what was typed.
        failWrites("DESPESA", "INSERT");
        lancaDespesa(tela(), "06/03/2026", "PEDAGIO", "1", "12", "", false);
        QCOMPARE(
            ui().log().last(),
            "showMessage \"Erro ao Grava Despesa\nO banco de dados recusou a operação: falha simulada\"");
        // When the database refuses the insert, the typed value stays in its field.
        QCOMPARE(tela()->edtValorDespesas->text(), "12");
        stopFailing("DESPESA");

        // Delete asks first; Cancel keeps the line.
        ui().clear();
        // Answers are used in order, one per question: Cancel for the first Delete and Ok for the
        // second.
        ui().answers = {QMessageBox::Cancel, QMessageBox::Ok};
        tela()->DBGrid2->setCurrentRow(0);
        press(tela()->DBGrid2->view(), Qt::Key_Delete);
        QCOMPARE(rowsOf("DESPESA", rascunho), 3);
        press(tela()->DBGrid2->view(), Qt::Key_Delete);
        QCOMPARE(ui().log(),
                 QStringList({"message \"Confimação !\" \"Deseja realmente deleta o registro de Despesa ?\" "
                              "Information Ok|Cancel",
                              "message \"Confimação !\" \"Deseja realmente deleta o registro de Despesa ?\" "
                              "Information Ok|Cancel",
                              "message \"Confirmação\" \"Despesa excluido com Sucesso !\" Information Ok"}));
        // Once confirmed, the line leaves both the table and the grid, and the success message
        // follows the second question.
        QCOMPARE(rowsOf("DESPESA", rascunho), 2);
        QCOMPARE(tela()->DBGrid2->rowCount(), 2);
    }

    void fuelingPanelOpensTheFuelingEntry()
    {
        novaViagem(tela());
        typeAndLeave(tela()->edtFilial, "1");
        // An unknown plate leaves no vehicle found, so the fueling button refuses with a warning.
        typeAndLeave(tela()->edtPlaca, "XXX0000");
        ui().clear();
        click(tela()->cxButton1);
        QCOMPARE(ui().log(),
                 QStringList{"message \"Atenção !\" \"Informe Filial e Placa validos !\" Warning Ok"});

        tela()->edtPlaca->clear();
        typeAndLeave(tela()->edtPlaca, "RHX4B21");
        Tf_Abastecimento *abastecimento = m_fixture->registry.f_Abastecimento;
        // Leftover state is put on the fueling screen before it opens: a paid check and a quantity
        // of 99. Opening it for a new fueling clears both.
        abastecimento->ckPago->setChecked(true);
        abastecimento->edtQt->setText("99");
        ui().clear();
        click(tela()->cxButton1);
        // The entry screen opens modeless for a new fueling (codoperacao 1). The trip's branch and
        // plate are filled in and locked, and the vehicle name is shown.
        QCOMPARE(ui().log(), QStringList{"modeless f_Abastecimento"});
        QCOMPARE(abastecimento->codoperacao, 1);
        QCOMPARE(abastecimento->cbFilial->currentText(), "MATRIZ CURITIBA");
        QVERIFY(!abastecimento->cbFilial->isEnabled());
        QCOMPARE(abastecimento->edtPlaca->text(), "RHX4B21");
        QVERIFY(!abastecimento->edtPlaca->isEnabled());
        QCOMPARE(abastecimento->edtVeiculo->text(), "SCANIA R450");
        QVERIFY(abastecimento->ckPago->isEnabled());
        QVERIFY(!abastecimento->ckPago->isChecked());
        QCOMPARE(abastecimento->edtQt->text(), "");
    }

    void fuelingOpensForChangeWithItsFlag_data()
    {
        QTest::addColumn<QVariant>("flag");
        QTest::addColumn<bool>("pago");
        QTest::newRow("S") << QVariant("S") << true;
        QTest::newRow("N") << QVariant("N") << false;
        QTest::newRow("empty") << QVariant(QMetaType::fromType<QString>()) << true;
    }

    void fuelingOpensForChangeWithItsFlag()
    {
        QFETCH(QVariant, flag);
        QFETCH(bool, pago);
        // A second branch for the fueling row, so the test can tell whether the entry screen takes
        // its branch from the row or from the trip.
        insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL SANTOS"}});
        insertRow("ABASTECIMENTO", {{"IDABS", 31},
                                    {"IDVIAGEM", 4},
                                    {"CODFILIAL", 2},
                                    {"CODVEICULO", 1},
                                    {"DATA", QDate(2026, 3, 3)},
                                    {"HODOMETRO", 120800.5},
                                    {"COMBUSTIVEL", 1},
                                    {"QTDE", 0},
                                    {"CODFORNEC", 5},
                                    {"CODFUNC", 11},
                                    {"NUMDOC", 4512},
                                    {"PAGOADIANTAMENTO", flag},
                                    {"VALORTOTAL", 270.3456}});
        // Trip 4 gets a branch, a plate and ABERTO so that reabre has a trip to show.
        exec("UPDATE VIAGEM SET CODFILIAL = 1, PLACA = 'RHX4B21', SITUACAO = 'ABERTO' WHERE IDVIAGEM = 4");
        reabre(tela(), 4);
        QCOMPARE(tela()->DBGrid1->rowCount(), 1);
        QCOMPARE(tela()->DBGrid1->text(0, "FORNECEDOR"), "5 - POSTO SUL");
        ui().clear();
        // A double click opens the stored fueling modally with codoperacao 2, and numabastecimento
        // holds its IDABS as text.
        doubleClickRow(tela()->DBGrid1, 0);

        Tf_Abastecimento *abastecimento = m_fixture->registry.f_Abastecimento;
        QCOMPARE(ui().log(), QStringList{"modal f_Abastecimento"});
        QCOMPARE(abastecimento->codoperacao, 2);
        QCOMPARE(abastecimento->numabastecimento, "31");
        QCOMPARE(abastecimento->ckPago->isChecked(), pago);
        QVERIFY(abastecimento->ckPago->isEnabled());
        // The trip's branch and vehicle, not the row's.
        QCOMPARE(abastecimento->cbFilial->currentText(), "MATRIZ CURITIBA");
        QCOMPARE(abastecimento->edtVeiculo->text(), "SCANIA R450");
        QCOMPARE(abastecimento->data->text(), "03/03/2026");
        QCOMPARE(abastecimento->kmAbs->text(), "120800,5");
        QCOMPARE(abastecimento->cbCombustivel->currentText(), "DIESEL S10");
        QCOMPARE(abastecimento->edtQt->text(), ""); // a zero shows blank
        // The grid rounds money to cents, showing 270.3456 as "R$ 270,35", but the edit shows
        // every decimal. Saving without changes therefore does not round the stored value, as the
        // last check confirms.
        QCOMPARE(tela()->DBGrid1->view()->model()->index(0, 6).data().toString(), "R$ 270,35");
        QCOMPARE(abastecimento->edtValor->text(), "270,3456"); // every decimal the column keeps
        QCOMPARE(abastecimento->edtDocumento->text(), "4512");
        QCOMPARE(abastecimento->cbFornecedor->currentText(), "POSTO SUL");
        QCOMPARE(abastecimento->cbFunc->currentText(), "PEDRO SOUZA");

        // Saved unchanged, it is stored as it was.
        click(abastecimento->cxButton1);
        QCOMPARE(scalar("SELECT VALORTOTAL FROM ABASTECIMENTO WHERE IDABS = 31").toDouble(), 270.3456);
    }

    // A name typed in a list that matches no row is refused before anything is written; the
    // typed values stay.
    void unknownNamesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("departure gate") << "cbPortariaSaida"
                                        << "Portaria não cadastrada !";
        QTest::newRow("return gate") << "cbPortariaEntrada"
                                     << "Portaria não cadastrada !";
    }

    void unknownNamesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        novaViagem(tela());
        preencheSaida(tela());
        auto *list = find<QComboBox>(tela(), field);
        // The list text is emptied first so the typed name replaces the picked gate instead of
        // adding to it.
        list->setCurrentText(QString());
        type(list, "PORTARIA NENHUMA");
        // The trip count is taken before the save so the test can check that the refusal left it
        // unchanged.
        const qint64 trips = countRows("VIAGEM");
        ui().clear();
        click(tela()->btnSalvar);
        // The refusal is an error dialog, not a warning, and the typed name stays in the list.
        QCOMPARE(ui().log(), QStringList{QStringLiteral("error \"%1\"").arg(message)});
        QCOMPARE(countRows("VIAGEM"), trips);
        QCOMPARE(list->currentText(), "PORTARIA NENHUMA");
        QVERIFY(tela()->isVisible());
    }

    void unknownExpenseItemOrSupplierIsRefused()
    {
        novaViagem(tela());
        preencheDespesa(tela(), "03/03/2026", "PEDAGIO", "1", "45,90", "", false);
        // Emptied so the typed name replaces the picked item instead of adding to it.
        tela()->cbItem->setCurrentText(QString());
        type(tela()->cbItem, "PEDAGIOS");
        ui().clear();
        click(tela()->cxButton2);
        QCOMPARE(ui().log(), QStringList{"error \"Item não cadastrado !\""});
        QCOMPARE(tela()->cbItem->currentText(), "PEDAGIOS");

        pick(tela()->cbItem, "PEDAGIO");
        type(tela()->cbFornecedor, "POSTO NENHUM");
        ui().clear();
        click(tela()->cxButton2);
        QCOMPARE(ui().log(), QStringList{"error \"Fornecedor não cadastrado !\""});
        QCOMPARE(countRows("DESPESA"), 0);
        QCOMPARE(tela()->edtValorDespesas->text(), "45,90");
    }

    void situationTakesOnlyItsTwoItems()
    {
        QVERIFY(!tela()->cbSituacao->isEditable());
        QCOMPARE(tela()->cbSituacao->count(), 2);
        QCOMPARE(tela()->cbSituacao->itemText(0), "ABERTO");
        QCOMPARE(tela()->cbSituacao->itemText(1), "FECHADO");
    }

    // What was paid out of the advance follows the panels at once, before the trip is saved.
    void spentAndRemainingFollowTheEntries()
    {
        novaViagem(tela());
        type(tela()->edtValorAdiantamento, "2000");
        // With an advance of 2000, an expense of 85,40 paid from the advance gives spent R$ 85,40
        // and rest 2000 − 85,40 = R$ 1.914,60. Amounts show with a thousands point and a decimal
        // comma.
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "1", "85,40", "", true);
        QCOMPARE(tela()->edtValorGasto->text(), "R$ 85,40");
        QCOMPARE(tela()->edtValorRestante->text(), "R$ 1.914,60");
        // An expense not paid from the advance leaves the spent value as it was.
        lancaDespesa(tela(), "03/03/2026", "ALIMENTACAO", "1", "10", "", false);
        QCOMPARE(tela()->edtValorGasto->text(), "R$ 85,40");

        // Deleting the 85,40 line brings spent to zero, which shows blank, and the rest back to
        // the whole advance.
        tela()->DBGrid2->setCurrentRow(0);
        ui().answers = {QMessageBox::Ok};
        press(tela()->DBGrid2->view(), Qt::Key_Delete);
        QCOMPARE(tela()->edtValorGasto->text(), "");
        QCOMPARE(tela()->edtValorRestante->text(), "R$ 2.000,00");

        // The rest follows the advance as it is typed.
        lancaDespesa(tela(), "04/03/2026", "PEDAGIO", "1", "0,40", "", true);
        retype(tela()->edtValorAdiantamento, "1500");
        // 1500 − 0,40 = R$ 1.499,60. "15OO" contains letters, so the rest is blanked rather than
        // worked out from the last valid advance.
        QCOMPARE(tela()->edtValorRestante->text(), "R$ 1.499,60");
        retype(tela()->edtValorAdiantamento, "15OO");
        QCOMPARE(tela()->edtValorRestante->text(), "");
    }

    void deletingAFuelingAsksFirst()
    {
        insertRow("ABASTECIMENTO", {{"IDABS", 31}, {"IDVIAGEM", 4}, {"VALORTOTAL", 100}});
        insertRow("ABASTECIMENTO", {{"IDABS", 32}, {"IDVIAGEM", 4}, {"VALORTOTAL", 200}});
        reabre(tela(), 4);
        tela()->DBGrid1->setCurrentRow(1);
        ui().clear();
        press(tela()->DBGrid1->view(), Qt::Key_Delete);
        QCOMPARE(
            ui().log(),
            QStringList({"message \"Confimação !\" \"Deseja realmente deleta o registro de Abastecimento ?\" "
                         "Information Ok|Cancel",
                         "message \"Confirmação\" \"Abastecimento excluido com Sucesso !\" Information Ok"}));
        // Only IDABS 31 is left, so the delete took the selected row 1 and nothing else.
        QCOMPARE(scalar("SELECT IDABS FROM ABASTECIMENTO").toInt(), 31);
        QCOMPARE(tela()->DBGrid1->rowCount(), 1);
    }

    void closingAnUnsavedTripWithEntriesAsks()
    {
        novaViagem(tela());
        preencheSaida(tela());
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "1", "45,90", "", false);
        const qint64 rascunho = tela()->idDosLancamentos();
        const QString pergunta =
            "message \"Atenção !\" \"Esta viagem não foi salva. Descartar os abastecimentos e "
            "despesas já lançados ?\" Question Yes|No";

        ui().clear();
        // Answering No keeps the screen open and the draft expense in place.
        ui().answers = {QMessageBox::No};
        tela()->close();
        QCOMPARE(ui().log(), QStringList{pergunta});
        QVERIFY(tela()->isVisible());
        QCOMPARE(rowsOf("DESPESA", rascunho), 1);

        // Answering Yes closes the screen and deletes the draft entries, leaving no expense rows.
        ui().answers = {QMessageBox::Yes};
        tela()->close();
        QVERIFY(!tela()->isVisible());
        QCOMPARE(countRows("DESPESA"), 0);
        QCOMPARE(countRows("RESERVAVIAGEM"), 0);

        // A draft without entries goes without a question.
        novaViagem(tela());
        // A draft with no entries has a negative draft id and closes without asking anything.
        QVERIFY(tela()->idDosLancamentos() < 0);
        ui().clear();
        tela()->close();
        QCOMPARE(ui().log(), QStringList());
        QCOMPARE(countRows("RESERVAVIAGEM"), 0);

        // "Excluir Viagem" on a new trip discards its draft and nothing else.
        insertRow("VIAGEM", {{"IDVIAGEM", 5}});
        insertRow("DESPESA", {{"IDDESPESA", 90}, {"IDVIAGEM", 5}});
        novaViagem(tela());
        tela()->codviagem = "5"; // someone else saved trip 5 since this screen was opened
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "1", "45,90", "", false);
        ui().clear();
        ui().answers = {QMessageBox::Yes};
        click(tela()->cxButton3);
        // The entry at 1 is read because entry 0 is the delete question. The delete removes only
        // the draft, so the stored trip 5 and expense 90 remain even though codviagem says 5.
        QCOMPARE(ui().log().at(1), "message \"Atenção !\" \"Viagem Excluida com sucesso !\" Information Ok");
        QVERIFY(!tela()->isVisible());
        QCOMPARE(countRows("DESPESA"), 1);
        QCOMPARE(rowsOf("VIAGEM", 5), 1);
        QCOMPARE(countRows("RESERVAVIAGEM"), 0);
    }

    void twoUsersKeepTheirOwnEntries()
    {
        // Opens a second named connection with the same settings. The inner block destroys the
        // second registry and its fake UI before that connection is closed.
        Database::open(m_fixture->database.settings(), "second");
        {
            FakeUi ui2;
            ScreenRegistry second{ui2, TConexao("second")};
            Tf_CadastrodeViagem *outra = second.f_CadastrodeViagem;

            novaViagem(tela());
            novaViagem(outra);
            // Both screens start with the same provisional codviagem.
            QCOMPARE(tela()->codviagem, outra->codviagem);
            preencheSaida(tela());
            preencheSaida(outra, "PEDRO SOUZA");
            lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "1", "10", "", false);
            lancaDespesa(outra, "03/03/2026", "ALIMENTACAO", "1", "20", "", false);
            // Each grid shows only its own expense, so drafts are kept apart by screen rather than
            // by codviagem.
            QCOMPARE(tela()->DBGrid2->rowCount(), 1);
            QCOMPARE(outra->DBGrid2->rowCount(), 1);

            // Save order decides the ids. The second screen saves first and gets 5, a trip
            // inserted directly through TripStore takes 6, and the first screen then gets 7. Each
            // expense follows its own screen's trip, and trip 6 has none.
            click(outra->btnSalvar);
            TripRecord terceira;
            terceira.placa = "ABC1D23";
            terceira.dataSaida = QDate(2026, 3, 2);
            const qint64 entre = TripStore().insertTrip(terceira, 0);
            click(tela()->btnSalvar);

            QCOMPARE(outra->codviagem, "5");
            QCOMPARE(entre, 6);
            QCOMPARE(tela()->codviagem, "7");
            QCOMPARE(valueOf("DESPESA", "VALOR", 5).toDouble(), 20.0);
            QCOMPARE(rowsOf("DESPESA", 6), 0);
            QCOMPARE(valueOf("DESPESA", "VALOR", 7).toDouble(), 10.0);
            QCOMPARE(valueOf("VIAGEM", "CODFUNC", 5).toInt(), 11);
            QCOMPARE(valueOf("VIAGEM", "CODFUNC", 7).toInt(), 10);
            QCOMPARE(rowsOf("MOVIMENTAPORTARIA", 7), 1);
            QCOMPARE(countRows("RESERVAVIAGEM"), 0);
        }
        Database::close("second");
    }

    // A new trip with an advance, two fuelings (one paid from the advance) and three expenses, saved,
    // reopened, closed and deleted.
    void roadOfOneTrip()
    {
        novaViagem(tela());
        preencheSaida(tela());
        type(tela()->dtAdiantamento, "01/03/2026");
        type(tela()->edtValorAdiantamento, "2000,00");
        type(tela()->edtObservacaoAdiantamento, "pago em especie");

        Tf_Abastecimento *abastecimento = m_fixture->registry.f_Abastecimento;
        // Opens the fueling entry from the trip screen with cxButton1, fills it in and saves it
        // with the entry screen's own cxButton1.
        const auto abastece = [&](const QString &data, const QString &km, const QString &litros,
                                  const QString &valor, bool pago) {
            click(tela()->cxButton1);
            type(abastecimento->data, data);
            type(abastecimento->kmAbs, km);
            pick(abastecimento->cbCombustivel, "DIESEL S10");
            type(abastecimento->edtQt, litros);
            type(abastecimento->edtValor, valor);
            pick(abastecimento->cbFornecedor, "POSTO SUL");
            abastecimento->ckPago->setChecked(pago);
            click(abastecimento->cxButton1);
        };
        // The first fueling is paid from the advance and the second is not.
        abastece("03/03/2026", "120800", "300,5", "1803,00", true);
        abastece("05/03/2026", "121300", "250", "1500,00", false);
        QCOMPARE(tela()->DBGrid1->rowCount(), 2);
        lancaDespesa(tela(), "03/03/2026", "PEDAGIO", "2", "91,80", "", true);
        lancaDespesa(tela(), "04/03/2026", "ALIMENTACAO", "1", "38,00", "RESTAURANTE BOA VIAGEM", true);
        lancaDespesa(tela(), "05/03/2026", "PEDAGIO", "1", "45,90", "", false);
        QCOMPARE(tela()->DBGrid2->rowCount(), 3);
        ui().clear();
        click(tela()->btnSalvar);
        QCOMPARE(ui().log(), QStringList{Salvo});
        QCOMPARE(tela()->codviagem, "5");
        // Waits for the search screen to refresh after the save before reading its grid.
        waitForSearch(m_fixture->registry.f_ViagemPesquisa);
        QCOMPARE(m_fixture->registry.f_ViagemPesquisa->cxGrid1->rowCount(), 1);
        QCOMPARE(rowsOf("ABASTECIMENTO", 5), 2);
        QCOMPARE(rowsOf("DESPESA", 5), 3);
        QCOMPARE(valueOf("ADIANTAMENTO", "VALORADIANTAMENTO", 5).toDouble(), 2000.0);
        // The observation typed in lower case is stored in capitals.
        QCOMPARE(valueOf("ADIANTAMENTO", "OBS", 5).toString(), "PAGO EM ESPECIE");
        QCOMPARE(scalar("SELECT SUM(VALORTOTAL) FROM ABASTECIMENTO WHERE PAGOADIANTAMENTO = 'S'").toDouble(),
                 1803.0);

        reabre(tela(), 5);
        QCOMPARE(tela()->DBGrid1->rowCount(), 2);
        QCOMPARE(tela()->DBGrid2->rowCount(), 3);
        // Spent counts only what was paid from the advance: 1803,00 + 91,80 + 38,00 = R$ 1.932,80.
        // The unpaid fueling and the 45,90 expense are left out, so the rest is 2000 − 1932,80 =
        // R$ 67,20.
        QCOMPARE(tela()->edtValorGasto->text(), "R$ 1.932,80");
        QCOMPARE(tela()->edtValorRestante->text(), "R$ 67,20");
        preencheEntrada(tela());
        pick(tela()->cbSituacao, "FECHADO");
        type(tela()->edtDataAcerto, "07/03/2026");
        click(tela()->btnSalvar);
        QCOMPARE(valueOf("VIAGEM", "SITUACAO", 5).toString(), "FECHADO");
        // Closing the trip stores the spent value in VALORGASTO.
        QCOMPARE(valueOf("ADIANTAMENTO", "VALORGASTO", 5).toDouble(), 1932.80);
        QCOMPARE(valueOf("ADIANTAMENTO", "DATAACERTO", 5).toDate(), QDate(2026, 3, 7));
        QCOMPARE(valueOf("MOVIMENTAPORTARIA", "DATAENTRADA", 5).toDate(), QDate(2026, 3, 6));

        reabre(tela(), 5);
        ui().clear();
        // One click next to "Salva" deletes nothing: the question stands on No.
        const QString pergunta = "message \"Atenção !\" \"Excluir a viagem 5 com seus abastecimentos e "
                                 "despesas ?\" Question Yes|No default No";
        click(tela()->cxButton3);
        QCOMPARE(ui().log(), QStringList{pergunta});
        QVERIFY(tela()->isVisible());
        QCOMPARE(rowsOf("ABASTECIMENTO", 5), 2);
        ui().clear();
        ui().answers = {QMessageBox::Yes};
        click(tela()->cxButton3);
        QCOMPARE(ui().log(),
                 (QStringList{pergunta,
                              "message \"Atenção !\" \"Viagem Excluida com sucesso !\" Information Ok"}));
        QVERIFY(!tela()->isVisible());
        // Answering Yes removes trip 5 and every child row in the other four tables; trip 4 is
        // untouched, and the refreshed search grid is empty.
        for (const char *table : {"VIAGEM", "ABASTECIMENTO", "MOVIMENTAPORTARIA", "ADIANTAMENTO", "DESPESA"})
            QCOMPARE(rowsOf(table, 5), 0);
        QCOMPARE(rowsOf("VIAGEM", 4), 1);
        waitForSearch(m_fixture->registry.f_ViagemPesquisa);
        QCOMPARE(m_fixture->registry.f_ViagemPesquisa->cxGrid1->rowCount(), 0);
    }

    // VANTREL_SCREENSHOTS=<folder> saves a picture of the screen with a trip on it.
    void pictureOfTheTripRecord()
    {
        // Without the folder variable the test is skipped, so ordinary runs write no file.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOTS not set");
        insertRow("FORNECEDOR", {{"IDFORNEC", 12}, {"FANTASIA", "AUTO POSTO REGISTRO"}, {"SITUACAO", "A"}});
        // Two fuelings, one from a supplier added only for this test. Each row is copied by value
        // so the loop can add the keys both share: trip 4, branch 1 and fuel 1.
        const QVariantHash fuelings[] = {{{"IDABS", 1},
                                          {"DATA", QDate(2026, 3, 3)},
                                          {"HODOMETRO", 120800},
                                          {"QTDE", 300.5},
                                          {"VALORTOTAL", 1803},
                                          {"CODFORNEC", 5},
                                          {"PAGOADIANTAMENTO", "S"}},
                                         {{"IDABS", 2},
                                          {"DATA", QDate(2026, 3, 5)},
                                          {"HODOMETRO", 121310.4},
                                          {"QTDE", 250},
                                          {"VALORTOTAL", 1512.75},
                                          {"CODFORNEC", 12},
                                          {"PAGOADIANTAMENTO", "N"}}};
        for (QVariantHash row : fuelings) {
            row.insert("IDVIAGEM", 4);
            row.insert("CODFILIAL", 1);
            row.insert("COMBUSTIVEL", 1);
            insertRow("ABASTECIMENTO", row);
        }
        insertRow("DESPESA", {{"IDDESPESA", 1},
                              {"IDVIAGEM", 4},
                              {"DATA", QDate(2026, 3, 3)},
                              {"CODITEM", 1},
                              {"QTDE", 2},
                              {"VALOR", 91.8},
                              {"PAGOADIANTAMENTO", "S"}});
        insertRow("DESPESA", {{"IDDESPESA", 2},
                              {"IDVIAGEM", 4},
                              {"DATA", QDate(2026, 3, 4)},
                              {"CODITEM", 2},
                              {"QTDE", 1},
                              {"VALOR", 38},
                              {"CODFORNEC", 6},
                              {"PAGOADIANTAMENTO", "S"}});
        insertRow("DESPESA", {{"IDDESPESA", 3},
                              {"IDVIAGEM", 4},
                              {"DATA", QDate(2026, 3, 5)},
                              {"CODITEM", 1},
                              {"QTDE", 1},
                              {"VALOR", 45.9},
                              {"PAGOADIANTAMENTO", "N"}});
        // Trip 4 is filled in by an update because init created it with its key only.
        exec("UPDATE VIAGEM SET CODFILIAL = 1, PLACA = 'RHX4B21', CODFUNC = 10, ROTA = 'CURITIBA - SANTOS', "
             "SITUACAO = 'ABERTO', OBS = 'CARGA DE SOJA A GRANEL', VLFRETE = 8500.5 WHERE IDVIAGEM = 4");
        insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", 1},
                                        {"IDVIAGEM", 4},
                                        {"DATASAIDA", QDate(2026, 3, 2)},
                                        {"KMSAIDA", 120345.5},
                                        {"IDPOTARIASAIDA", 1},
                                        {"KMENTRADA", 0},
                                        {"IDPORTARIAENTRADA", 0}});
        insertRow("ADIANTAMENTO", {{"IDADIANTAMENTO", 1},
                                   {"IDVIAGEM", 4},
                                   {"DATAADIANTAMENTO", QDate(2026, 3, 1)},
                                   {"VALORADIANTAMENTO", 2000},
                                   {"OBS", "PAGO EM ESPECIE"}});
        reabre(tela(), 4);
        // An expense is typed but not saved, so the picture shows a filled-in panel.
        preencheDespesa(tela(), "06/03/2026", "ALIMENTACAO", "1", "42,00", "RESTAURANTE BOA VIAGEM", true);
        // No fueling row is selected, so no row is highlighted in the picture.
        tela()->DBGrid1->setCurrentRow(-1);
        const QString path = QDir(folder).filePath("trip-record.png");
        // grab renders the screen to an image; if saving it fails, the test fails and reports the
        // path.
        QVERIFY2(tela()->grab().save(path), qPrintable(path));
    }
};
VANTREL_TEST(CadastroViagemTest, Database)

#include "CadastroViagemTest.moc"
