/*
 * Drives the trip search screen Tf_ViagemPesquisa and the trip record screen it opens,
 * Tf_CadastrodeViagem, through a ScreenFixture whose FakeUi logs messages, modal openings and
 * reports instead of showing them. Each test seeds branches, a driver, gates, a vehicle, a
 * supplier and an item, then stores trips straight into the tables with the helpers below and acts
 * through clicks and typing. searchPeriod fills the two date fields, runs the search and waits for
 * the grid. openTrip double-clicks a listed row and runs its work through ui().whileModal while
 * the record screen is modal. Checks read the grid's displayed texts, its footers, FakeUi's log
 * and table dumps taken before and after a save.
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

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// The bounds of the test period; trips stored outside them show the date filter at work.
const QDate march1(2026, 3, 1);
const QDate march31(2026, 3, 31);

// A trip with its gate movement; one that came back is closed, with the return filled in.
void storeTrip(qint64 id, const QDate &saida, const QDate &entrada = {}, const QVariantHash &viagem = {})
{
    // IDVIAGEM also serves as IDMOVIMENTACAO, so each trip has exactly one movement under its own
    // number.
    QVariantHash row{{"IDVIAGEM", id},
                     {"CODFILIAL", 1},
                     {"PLACA", "RHX4B21"},
                     {"CODFUNC", 10},
                     {"ROTA", "CURITIBA - SANTOS"},
                     {"SITUACAO", entrada.isValid() ? "FECHADO" : "ABERTO"},
                     {"OBS", "CARGA FRIGORIFICADA"},
                     {"VLFRETE", 1500.50},
                     {"COMISSAO", 7.5}};
    // QHash::insert of another hash replaces the defaults that share a key, so a test can change
    // CODFILIAL, VLFRETE, OBS or ROTA.
    row.insert(viagem);
    insertRow("VIAGEM", row);
    const bool back = entrada.isValid();
    // A trip still out has a null entry date and zeros for the entry km and the entry gate.
    insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", id},
                                    {"IDVIAGEM", id},
                                    {"DATASAIDA", saida},
                                    {"KMSAIDA", 120345.5},
                                    {"IDPOTARIASAIDA", 1},
                                    {"DATAENTRADA", entrada},
                                    {"KMENTRADA", back ? 121000.25 : 0},
                                    {"IDPORTARIAENTRADA", back ? 2 : 0}});
}

void storeAdvance(qint64 idViagem, const QVariantHash &columns = {})
{
    // With no columns this is an advance row that holds only its keys, IDADIANTAMENTO being the
    // trip id.
    QVariantHash row{{"IDADIANTAMENTO", idViagem}, {"IDVIAGEM", idViagem}};
    row.insert(columns);
    insertRow("ADIANTAMENTO", row);
}

const QVariantHash fullAdvance{{"DATAADIANTAMENTO", QDate(2026, 3, 1)},
                               {"VALORADIANTAMENTO", 1000},
                               {"OBS", "PAGO EM DINHEIRO"},
                               {"DATAACERTO", QDate(2026, 3, 10)}};

// pago is the stored flag text, "S" or "N".
void storeFueling(qint64 idAbs, qint64 idViagem, double valor, const QString &pago)
{
    insertRow("ABASTECIMENTO", {{"IDABS", idAbs},
                                {"IDVIAGEM", idViagem},
                                {"CODFILIAL", 1},
                                {"CODVEICULO", 1},
                                {"DATA", QDate(2026, 3, 3)},
                                {"COMBUSTIVEL", 1},
                                {"QTDE", 100},
                                {"CODFORNEC", 5},
                                {"PAGOADIANTAMENTO", pago},
                                {"VALORTOTAL", valor}});
}

void storeExpense(qint64 idDespesa, qint64 idViagem, double valor, const QString &pago)
{
    insertRow("DESPESA", {{"IDDESPESA", idDespesa},
                          {"IDVIAGEM", idViagem},
                          {"DATA", QDate(2026, 3, 4)},
                          {"CODITEM", 1},
                          {"QTDE", 1},
                          {"VALOR", valor},
                          {"CODFORNEC", 5},
                          {"PAGOADIANTAMENTO", pago}});
}

// Every row of a table, as text, to compare before and after.
QStringList tableDump(const QString &table, const QString &key)
{
    // Column and key names are spliced into the SQL. The ORDER BY keeps the row order the same
    // between two dumps, and null is written out so that it differs from an empty text.
    Query q = TConexao().CriarQuery();
    q.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList values;
        for (const QString &column : q.columns())
            values << column + QLatin1Char('=') +
                          (q.value(column).isNull() ? QStringLiteral("null") : q.value(column).toString());
        rows << values.join(QStringLiteral(", "));
    }
    return rows;
}

// The texts a column shows, top to bottom.
QStringList shown(const DataGrid *grid, const QString &field)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->view()->model()->index(row, grid->columnIndex(field)).data().toString();
    return texts;
}

QStringList visibleTitles(const DataGrid *grid)
{
    QStringList titles;
    const QAbstractItemModel *model = grid->view()->model();
    // Hidden columns are skipped, so only titles a user can see are compared.
    for (int column = 0; column < model->columnCount(); ++column)
        if (!grid->view()->isColumnHidden(column))
            titles << model->headerData(column, Qt::Horizontal).toString();
    return titles;
}

void doubleClickRow(DataGrid *grid, int row)
{
    QTableView *view = grid->view();
    // Clicks the centre of the row's first cell.
    const QPoint centre = view->visualRect(view->model()->index(row, 0)).center();
    doubleClickAt(view->viewport(), centre);
}

// Types over what a field holds; an empty text empties it.
void overwrite(QLineEdit *edit, const QString &text)
{
    // After retyping an empty text, a Backspace is also pressed.
    retype(edit, text);
    if (text.isEmpty())
        press(edit, Qt::Key_Backspace);
}

// Types into a field and leaves it with Tab, as a user moves on.
void typeAndLeave(QLineEdit *edit, const QString &text)
{
    // Focus comes first so that Tab really leaves the field, which is what makes the screen look
    // up the branch name.
    edit->setFocus();
    overwrite(edit, text);
    press(edit, Qt::Key_Tab);
}

} // namespace

class ViagemPesquisaTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    // Screen instances come from the fixture's registry, so search and record are the same objects
    // for the whole test.
    Tf_ViagemPesquisa *search() const { return m_app->registry.f_ViagemPesquisa; }
    Tf_CadastrodeViagem *record() const { return m_app->registry.f_CadastrodeViagem; }
    FakeUi &ui() const { return m_app->ui; }

    void searchPeriod(const QString &inicio, const QString &fim)
    {
        overwrite(search()->Data1, inicio);
        overwrite(search()->data2, fim);
        // cxButton1 runs the search; waitForSearch lets the grid finish loading before anything
        // reads it.
        click(search()->cxButton1);
        waitForSearch(search());
    }

    QStringList listedTrips() const { return shown(search()->cxGrid1, QStringLiteral("IDVIAGEM")); }

    // The trip's row must be listed; the test's user works the record while it is shown.
    void openTrip(qint64 id, const std::function<void()> &work = {})
    {
        // The row index is the trip's position among the listed ids; -1 when it is not listed.
        const int row = static_cast<int>(listedTrips().indexOf(QString::number(id)));
        QVERIFY2(row >= 0, "trip not listed");
        // whileModal runs while the record screen is modal; the work must close it or save, or the
        // double-click does not return.
        ui().whileModal = [work](QWidget *) {
            if (work)
                work();
        };
        doubleClickRow(search()->cxGrid1, row);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        // Branch 2 and gate 2 (PORTARIA SANTOS) exist for the return trip and the branch filter;
        // supplier 5 and item 1 match the stored fuelings and expenses.
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
        insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL SANTOS"}});
        insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}, {"COMISAO", 7.5}});
        insertRow("PORTARIA", {{"CODIGOPORTARIA", 1}, {"CODFILIAL", 1}, {"PORTARIA", "PORTARIA CURITIBA"}});
        insertRow("PORTARIA", {{"CODIGOPORTARIA", 2}, {"CODFILIAL", 2}, {"PORTARIA", "PORTARIA SANTOS"}});
        insertRow("VEICULO", {{"CODVEICULO", 1}, {"VEICULO", "SCANIA R450"}, {"PLACA", "RHX4B21"}});
        insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO GRALHA AZUL"}, {"SITUACAO", "A"}});
        insertRow("ITEM", {{"IDITEM", 1}, {"ITEM", "PEDAGIO"}});
        // The window must be active because activation itself resets the period, as
        // periodReturnsToTodayWhenTheWindowIsActivated shows.
        search()->show();
        QVERIFY(QTest::qWaitForWindowActive(search()));
    }

    void cleanup() { m_app.reset(); }

    // An empty date on either side lists nothing and raises no message.
    void periodLimitsTheDepartureDate_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("trips");
        // Sorted by settlement date: trip 3 was settled before trip 2.
        QTest::newRow("first and last day") << "01/03/2026"
                                            << "31/03/2026" << QStringList{"3", "2"};
        QTest::newRow("one day") << "31/03/2026"
                                 << "31/03/2026" << QStringList{"3"};
        QTest::newRow("empty start") << ""
                                     << "31/03/2026" << QStringList{};
        QTest::newRow("empty end") << "01/03/2026"
                                   << "" << QStringList{};
    }

    void periodLimitsTheDepartureDate()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QStringList, trips);
        // Trip 1 left before March and came back on 5 March; only the departure date is filtered,
        // so it is never listed. Trip 4 leaves on 1 April and is outside the period too.
        storeTrip(1, QDate(2026, 2, 28), QDate(2026, 3, 5)); // back within the period
        storeTrip(2, march1);
        storeAdvance(2, {{"DATAACERTO", QDate(2026, 3, 20)}});
        storeTrip(3, march31);
        storeAdvance(3, {{"DATAACERTO", QDate(2026, 3, 15)}});
        storeTrip(4, QDate(2026, 4, 1));

        searchPeriod(inicio, fim);

        // An empty log means no message was raised, even for an empty date.
        QCOMPARE(ui().log(), QStringList{});
        QCOMPARE(listedTrips(), trips);
    }

    void branchFilterAndItsName()
    {
        storeTrip(1, march1);
        storeTrip(2, march1, {}, {{"CODFILIAL", 2}});

        // Leaving the branch field with 2 looks up its name.
        typeAndLeave(search()->edtFilial, "2");
        QCOMPARE(search()->edtFantasia->text(), "FILIAL SANTOS");
        searchPeriod("01/03/2026", "31/03/2026");
        QCOMPARE(listedTrips(), QStringList{"2"});

        // An unknown branch or an empty field clears the name without any message.
        typeAndLeave(search()->edtFilial, "9");
        QCOMPARE(search()->edtFantasia->text(), "");
        typeAndLeave(search()->edtFilial, "");
        QCOMPARE(search()->edtFantasia->text(), "");
        click(search()->cxButton1);
        waitForSearch(search());
        // Trips 1 and 2 have no settlement date, so their order is not fixed; sorting compares
        // only which are listed.
        QStringList both = listedTrips();
        both.sort();
        QCOMPARE(both, (QStringList{"1", "2"}));
        QCOMPARE(ui().log(), QStringList{});
    }

    // Filters that are not whole numbers, including text that looks like SQL, and impossible dates
    // are refused with a message, and the earlier result stays listed.
    void badFilterIsRefusedAndKeepsTheGrid_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("branch not a number") << "edtFilial"
                                             << "1 OR 1=1"
                                             << "O campo Filial deve conter um número inteiro.";
        QTest::newRow("branch with decimals") << "edtFilial"
                                              << "1,5"
                                              << "O campo Filial deve conter um número inteiro.";
        QTest::newRow("impossible date") << "Data1"
                                         << "31/02/2026"
                                         << "Data inválida no campo Data Inicial: 31/02/2026";
    }

    void badFilterIsRefusedAndKeepsTheGrid()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        storeTrip(1, march1);
        searchPeriod("01/03/2026", "31/03/2026");

        auto *edit = find<QLineEdit>(search(), field);
        // Away from the field, so that only the search speaks.
        search()->cxGrid1->view()->setFocus();
        // Focus stays on the grid, so the only check that can speak is the one made when
        // searching.
        retype(edit, text);
        click(search()->cxButton1);
        waitForSearch(search());

        QCOMPARE(ui().log(), QStringList{QStringLiteral("error \"%1\"").arg(error)});
        QCOMPARE(listedTrips(), QStringList{"1"});
        // Leaving the branch field with Tab raises the same message again and keeps the branch
        // name empty.
        if (field == "edtFilial") {
            ui().clear();
            edit->setFocus();
            press(edit, Qt::Key_Tab);
            QCOMPARE(ui().texts(), QStringList{error});
            QCOMPARE(search()->edtFantasia->text(), "");
        }
    }

    void eachTripIsListedOnceWithItsTotals()
    {
        // Trip 1: fuelings 250.55 + 300.30 = 550.85, expenses 10.10 + 20.20 + 30.35 = 60.65, all
        // entries together 611.50. Its stored VALORGASTO is 260.65.
        storeTrip(1, march1, QDate(2026, 3, 6));
        storeAdvance(
            1, {{"VALORADIANTAMENTO", 1000}, {"VALORGASTO", 260.65}, {"DATAACERTO", QDate(2026, 3, 9)}});
        storeFueling(1, 1, 250.55, "S");
        storeFueling(2, 1, 300.30, "N");
        storeExpense(1, 1, 10.10, "S");
        storeExpense(2, 1, 20.20, "N");
        storeExpense(3, 1, 30.35, "N");
        // Trip 2 has no fueling and only a 5.05 expense; its stored VALORGASTO of 100.10 is shown
        // as stored, not summed from its paid entries.
        storeTrip(2, march1);
        storeAdvance(2, {{"VALORGASTO", 100.10}, {"DATAACERTO", QDate(2026, 3, 8)}});
        storeExpense(4, 2, 5.05, "S");
        storeTrip(3, march1);

        searchPeriod("01/03/2026", "31/03/2026");

        const DataGrid *grid = search()->cxGrid1;
        QCOMPARE(visibleTitles(grid),
                 (QStringList{"Id. Viagem", "Codigo", "Filial", "Placa", "Motorista", "Valor Frete",
                              "Situação", "Data Saida", "Km Saida", "Data Entrada", "Km Entrada",
                              "Data Adiantamento", "Valor Adiantamteno", "Valor Gasto", "Data Acerto",
                              "Total Em Abastecimento", "Total Em Despesa", "OBS"}));
        // By settlement date; a trip without one comes last.
        QCOMPARE(listedTrips(), (QStringList{"2", "1", "3"}));
        // Joins against fuelings and expenses still give one row per trip. A trip with no entries
        // of a kind shows an empty cell, not 0.
        QCOMPARE(shown(grid, "TOTALABASTECIMENTO"), (QStringList{"", "R$ 550,85", ""}));
        QCOMPARE(shown(grid, "TOTALDESPESA"), (QStringList{"R$ 5,05", "R$ 60,65", ""}));
        QCOMPARE(shown(grid, "VALORGASTO"), (QStringList{"R$ 100,10", "R$ 260,65", ""}));
        // Trip 2 has expenses but no fuelings, and its overall total is null rather than 5,05;
        // trip 1's total 550.85 + 60.65 shows as 611,50 without the currency sign.
        QVERIFY(grid->value(0, "TOTALGASTOVIAGEM").isNull());
        QCOMPARE(grid->text(1, "TOTALGASTOVIAGEM"), "611,50");
        QCOMPARE(shown(grid, "DATASAIDA"), (QStringList{"01/03/2026", "01/03/2026", "01/03/2026"}));
        QCOMPARE(shown(grid, "FANTASIA").at(1), "MATRIZ CURITIBA");
        QCOMPARE(shown(grid, "NOME").at(1), "JOAO DA SILVA");
        QCOMPARE(shown(grid, "VLFRETE").at(1), "R$ 1.500,50");
        // An entry km of 121000.25 shows grouped and without decimals.
        QCOMPARE(shown(grid, "KMENTRADA").at(1), "121.000");

        // Footers add up the column: 100.10 + 260.65 = 360.75 and 5.05 + 60.65 = 65.70, with the
        // empty cells counted as nothing.
        QCOMPARE(grid->footerText("VALORGASTO"), "R$ 360,75");
        QCOMPARE(grid->footerText("TOTALABASTECIMENTO"), "R$ 550,85");
        QCOMPARE(grid->footerText("TOTALDESPESA"), "R$ 65,70");
        QCOMPARE(grid->footerText("TOTALGASTOVIAGEM"), "R$ 611,50");
    }

    void periodReturnsToTodayWhenTheWindowIsActivated()
    {
        // Opening the screen has already set both dates to today.
        const QString today = QDate::currentDate().toString("dd/MM/yyyy");
        QCOMPARE(search()->Data1->text(), today);
        QCOMPARE(search()->data2->text(), today);
        // Shows another window, closes it and reactivates the search, which is the moment the
        // period is reset.
        const auto comeBackFrom = [this](QWidget *other) {
            other->show();
            other->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(other));
            other->close();
            search()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(search()));
            // The window may count as active before it has heard so.
            QCoreApplication::processEvents();
        };
        overwrite(search()->Data1, "01/03/2026");
        overwrite(search()->data2, "");

        // A message over the screen leaves the period to be corrected.
        QMessageBox box(QMessageBox::Critical, "Vantrel", "Data inválida: 31/02/2026", QMessageBox::Ok,
                        search());
        comeBackFrom(&box);
        QCOMPARE(search()->Data1->text(), "01/03/2026");
        QCOMPARE(search()->data2->text(), "");

        // Coming back from any other window resets both dates to today, including the emptied one.
        QWidget other;
        comeBackFrom(&other);
        QCOMPARE(search()->Data1->text(), today);
        QCOMPARE(search()->data2->text(), today);
    }

    // Without a row, or once the listed trip is gone, there is nothing to print; otherwise the
    // selected trip's statement goes to the preview, owned by the search.
    void imprimirPreviewsTheSelectedTrip()
    {
        // cxButton2 with no row listed only warns.
        const QString warning = R"(message "Atenção !" "Não foi encontrado registro !" Warning Ok)";
        click(search()->cxButton2);
        QCOMPARE(ui().log(), QStringList{warning});

        storeTrip(7, march1);
        storeFueling(1, 7, 250.75, "S");
        searchPeriod("01/03/2026", "31/03/2026");
        ui().clear();
        click(search()->cxButton2);
        // The trip id is padded to eight digits in the report title.
        QCOMPARE(ui().log(), QStringList{R"(report "Viagem - 00000007")"});
        // The preview is opened with the search screen as its owner.
        QCOMPARE(ui().calls.constLast().screen, search());
        const report::ReportDocument &document = ui().reports.constFirst();
        QCOMPARE(document.title, QStringLiteral("Viagem - 00000007"));
        const QStringList lines = report::toPlainText(document).split(QLatin1Char('\n'));
        QCOMPARE(lines.mid(0, 3), QStringList({"=== pagina 1 ===", "Viagem - 00000007 | Pagina: 1 de 1",
                                               "Detalhe da viagem"}));
        QVERIFY(lines.contains(QStringLiteral("R$ Abastecimento: | R$ 250,75")));

        // The grid still shows trip 7, but its rows are gone from the database, so printing warns
        // instead of producing an empty report.
        TConexao().execute(QStringLiteral("DELETE FROM ABASTECIMENTO"));
        TConexao().execute(QStringLiteral("DELETE FROM MOVIMENTAPORTARIA"));
        TConexao().execute(QStringLiteral("DELETE FROM VIAGEM"));
        ui().clear();
        ui().reports.clear();
        click(search()->cxButton2);
        QCOMPARE(ui().log(), QStringList{warning});
        QVERIFY(ui().reports.isEmpty());
    }

    void newTripIsListedAloneAfterSavingAndGoneAfterDeleting()
    {
        storeTrip(1, march1);
        storeTrip(2, march1);
        storeAdvance(2, fullAdvance);
        searchPeriod("01/03/2026", "31/03/2026");
        // Whatever an earlier opening left in the record is cleared for the new trip.
        openTrip(2, [this] { record()->close(); });

        ui().clear();
        ui().whileModal = [this](QWidget *screen) {
            QCOMPARE(screen, record());
            // A new record takes id 3, one past the highest stored trip, and operacao 0. Nothing
            // is left of trip 2, which was opened before.
            QCOMPARE(record()->codviagem, "3");
            QCOMPARE(record()->operacao, 0);
            QVERIFY(record()->cbSituacao->isEnabled());
            QCOMPARE(record()->cbSituacao->currentText(), "ABERTO");
            QCOMPARE(record()->edtPlaca->text(), "");
            QCOMPARE(record()->edtValorAdiantamento->text(), "");
            type(record()->edtFilial, "2");
            type(record()->edtPlaca, "RHX4B21");
            pick(record()->cbMotorista, "JOAO DA SILVA");
            type(record()->dataSaida, "05/03/2026");
            type(record()->edtKmSaida, "98000");
            pick(record()->cbPortariaSaida, "PORTARIA SANTOS");
            click(record()->btnSalvar);
        };
        // cxButton3 on the search opens the record for a new trip.
        click(search()->cxButton3);

        QCOMPARE(ui().log(),
                 (QStringList{"modal f_CadastrodeViagem",
                              R"(message "Confirmação" "Viagem cadastrado com Sucesso !" Information Ok)"}));
        waitForSearch(search());
        // After saving, the grid lists only the new trip, although trips 1 and 2 also depart in
        // the period.
        QCOMPARE(listedTrips(), QStringList{"3"});
        QCOMPARE(search()->cxGrid1->text(0, "CODFILIAL"), "2");

        ui().clear();
        ui().answers = {QMessageBox::Yes};
        // Deleting from the opened record asks first; the queued Yes answer lets it go ahead.
        openTrip(3, [this] { click(record()->cxButton3); });
        QCOMPARE(ui().texts(), (QStringList{"Excluir a viagem 3 com seus abastecimentos e despesas ?",
                                            "Viagem Excluida com sucesso !"}));
        waitForSearch(search());
        QCOMPARE(search()->cxGrid1->rowCount(), 0);
        // Only the deleted trip is gone; trips 1 and 2 remain.
        QCOMPARE(countRows("VIAGEM"), 2);
    }

    void openingATripCopiesItAsTheScreensShowIt_data()
    {
        QTest::addColumn<qint64>("trip");
        QTest::addColumn<QStringList>("advance");
        // dtAdiantamento, edtValorAdiantamento, edtValorGasto, edtValorRestante,
        // edtObservacaoAdiantamento, edtDataAcerto
        QTest::newRow("paid partly from the advance")
            << qint64(1) << QStringList{"01/03/2026", "1000,00",          "R$ 250,25",
                                        "R$ 749,75",  "PAGO EM DINHEIRO", "10/03/2026"};
        // Trip 2's only fueling was not paid from the advance, so spent is empty and the whole
        // 1000 remains.
        QTest::newRow("nothing paid from the advance")
            << qint64(2)
            << QStringList{"01/03/2026", "1000,00", "", "R$ 1.000,00", "PAGO EM DINHEIRO", "10/03/2026"};
        // No amount, so nothing remains, though something was paid.
        QTest::newRow("advance row without amount")
            << qint64(3) << QStringList{"", "", "R$ 90,00", "", "", ""};
        // Trip 4 has no advance row, so every advance field is empty.
        QTest::newRow("no advance row") << qint64(4) << QStringList{"", "", "", "", "", ""};
    }

    void openingATripCopiesItAsTheScreensShowIt()
    {
        QFETCH(qint64, trip);
        QFETCH(QStringList, advance);
        // Trips 1 and 2 came back and are closed; trips 3 and 4 are still out and have no freight.
        storeTrip(1, march1, QDate(2026, 3, 6));
        storeAdvance(1, fullAdvance);
        storeFueling(1, 1, 200, "S");
        storeFueling(2, 1, 150, "N");
        storeExpense(1, 1, 50.25, "S");
        storeExpense(2, 1, 30, "N");
        storeTrip(2, march1, QDate(2026, 3, 6));
        storeAdvance(2, fullAdvance);
        storeFueling(3, 2, 80, "N");
        storeTrip(3, march1, {}, {{"VLFRETE", 0}});
        storeAdvance(3);
        storeFueling(4, 3, 90, "S");
        storeTrip(4, march1, {}, {{"VLFRETE", 0}});
        searchPeriod("01/03/2026", "31/03/2026");
        // A trip opened before leaves nothing behind.
        openTrip(1, [this] { record()->close(); });
        ui().clear();

        // The second opening must show only this trip's data.
        openTrip(trip, [this] { record()->close(); });

        QCOMPARE(ui().log(), QStringList{"modal f_CadastrodeViagem"});
        QCOMPARE(record()->codviagem, QString::number(trip));
        // operacao 1 marks a record opened for change, against 0 for a new one.
        QCOMPARE(record()->operacao, 1);
        // Only trips 1 and 2 were stored with a return date.
        const bool back = trip <= 2;
        const QStringList header{record()->edtFilial->text(),         record()->edtFantasia->text(),
                                 record()->edtPlaca->text(),          record()->edtVeiculo->text(),
                                 record()->cbSituacao->currentText(), record()->cbMotorista->currentText(),
                                 record()->edtRota->text(),           record()->edtObserveViagem->text(),
                                 record()->edtValorFrete->text()};
        // A freight of 0 shows as an empty field; 1500.50 is written with a decimal comma.
        QCOMPARE(header, (QStringList{"1", "MATRIZ CURITIBA", "RHX4B21", "SCANIA R450",
                                      back ? "FECHADO" : "ABERTO", "JOAO DA SILVA", "CURITIBA - SANTOS",
                                      "CARGA FRIGORIFICADA", back ? "1500,50" : ""}));
        const QStringList advanceShown{record()->dtAdiantamento->text(),
                                       record()->edtValorAdiantamento->text(),
                                       record()->edtValorGasto->text(),
                                       record()->edtValorRestante->text(),
                                       record()->edtObservacaoAdiantamento->text(),
                                       record()->edtDataAcerto->text()};
        QCOMPARE(advanceShown, advance);
        const QStringList movement{record()->dataSaida->text(),
                                   record()->edtKmSaida->text(),
                                   record()->cbPortariaSaida->currentText(),
                                   record()->dataEntrada->text(),
                                   record()->edtKmEntrada->text(),
                                   record()->cbPortariaEntrada->currentText()};
        const QStringList expected =
            back ? QStringList{"01/03/2026", "120345,5",  "PORTARIA CURITIBA",
                               "06/03/2026", "121000,25", "PORTARIA SANTOS"}
                 : QStringList{"01/03/2026", "120345,5", "PORTARIA CURITIBA", "", "", ""};
        QCOMPARE(movement, expected);
        // The two panels list exactly the trip's own fuelings and expenses.
        QCOMPARE(record()->DBGrid1->rowCount(), static_cast<int>(countRowsOf("ABASTECIMENTO", trip)));
        QCOMPARE(record()->DBGrid2->rowCount(), static_cast<int>(countRowsOf("DESPESA", trip)));
    }

    void savingAnOpenedTripUnchangedWritesBackTheSameValues_data()
    {
        QTest::addColumn<qint64>("trip");
        QTest::newRow("closed, with advance and settlement") << qint64(1);
        QTest::newRow("open, advance row without amount, no freight") << qint64(2);
    }

    // Each trip's three table dumps must be identical after a save without changes. This covers
    // trip 1's stored spent value of 200 + 50.25 = 250.25, trip 2's null OBS and zero freight, and
    // its advance row that holds only its keys.
    void savingAnOpenedTripUnchangedWritesBackTheSameValues()
    {
        QFETCH(qint64, trip);
        storeTrip(1, march1, QDate(2026, 3, 6), {{"VLFRETE", 12345.67}});
        QVariantHash advance = fullAdvance;
        advance.insert({{"VALORADIANTAMENTO", 800.25}, {"VALORGASTO", 250.25}});
        storeAdvance(1, advance);
        storeFueling(1, 1, 200, "S");
        storeExpense(1, 1, 50.25, "S");
        storeExpense(2, 1, 30, "N");
        storeTrip(2, march1, {}, {{"VLFRETE", 0}, {"OBS", QVariant()}});
        storeAdvance(2);
        searchPeriod("01/03/2026", "31/03/2026");
        const QStringList viagem = tableDump("VIAGEM", "IDVIAGEM");
        const QStringList movimento = tableDump("MOVIMENTAPORTARIA", "IDMOVIMENTACAO");
        const QStringList adiantamento = tableDump("ADIANTAMENTO", "IDADIANTAMENTO");

        // The save is clicked while the record is modal; it closes the record and reports the
        // change.
        openTrip(trip, [this] { click(record()->btnSalvar); });

        QCOMPARE(ui().texts(), QStringList{"Viagem Alterada com Sucesso !"});
        QVERIFY(!record()->isVisible());
        QCOMPARE(tableDump("VIAGEM", "IDVIAGEM"), viagem);
        QCOMPARE(tableDump("MOVIMENTAPORTARIA", "IDMOVIMENTACAO"), movimento);
        QCOMPARE(tableDump("ADIANTAMENTO", "IDADIANTAMENTO"), adiantamento);
        waitForSearch(search());
        // The grid is searched again and shows only the trip that was saved.
        QCOMPARE(listedTrips(), QStringList{QString::number(trip)});
    }

    // Pictures of the screen for a person to look at; runs only when VANTREL_SCREENSHOTS names a folder.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("VANTREL_SCREENSHOTS names no folder");
        const QStringList routes{"CURITIBA - SANTOS",    "SANTOS - CAMPINAS",   "CURITIBA - JOINVILLE",
                                 "PARANAGUA - CURITIBA", "CURITIBA - LONDRINA", "JOINVILLE - SAO PAULO"};
        for (int id = 1; id <= 6; ++id) {
            // Trips 3 and 6 are still out and get no advance values; the others came back two days
            // after leaving.
            const bool back = id % 3 != 0;
            storeTrip(
                id, QDate(2026, 3, id * 4), back ? QDate(2026, 3, id * 4 + 2) : QDate(),
                {{"ROTA", routes.at(id - 1)}, {"CODFILIAL", id % 2 + 1}, {"VLFRETE", 1800.0 + id * 350.25}});
            storeAdvance(id, back ? QVariantHash{{"DATAADIANTAMENTO", QDate(2026, 3, id * 4)},
                                                 {"VALORADIANTAMENTO", 600 + id * 50},
                                                 {"VALORGASTO", 180.5 * id},
                                                 {"DATAACERTO", QDate(2026, 3, id * 4 + 3)}}
                                  : QVariantHash{});
            storeFueling(id * 2, id, 412.37 + id * 11, "S");
            storeFueling(id * 2 + 1, id, 388.9, "N");
            storeExpense(id, id, 45.6 + id, id % 2 ? "S" : "N");
        }
        // A normal window of fixed size gives pictures of the same size each time.
        search()->setWindowState(Qt::WindowNoState);
        search()->resize(1366, 768);
        searchPeriod("01/03/2026", "31/03/2026");
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath("f_ViagemPesquisa.png");
        QVERIFY2(search()->grab().save(path), qPrintable(path));
        // The totals and their sums stand at the right end.
        QScrollBar *across = search()->cxGrid1->view()->horizontalScrollBar();
        across->setValue(across->maximum());
        const QString right = QDir(folder).filePath("f_ViagemPesquisa-totals.png");
        QVERIFY2(search()->grab().save(right), qPrintable(right));
    }

private:
    // Counts a table's rows under one trip id, to compare against the record's panel rows.
    static qint64 countRowsOf(const QString &table, qint64 trip)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDVIAGEM = :id").arg(table),
                      {{"id", trip}})
            .toLongLong();
    }
};
VANTREL_TEST(ViagemPesquisaTest, Database)

#include "ViagemPesquisaTest.moc"
