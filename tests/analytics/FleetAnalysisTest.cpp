// The fleet-analysis screen worked as a user does: its filters, what its charts draw, the
// correction of a suspicious reading and the saving of a chart.
#include "analytics/FleetAnalysis.h"

#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/ScreenRegistry.h"
#include "common/BackgroundSearch.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "trips/U_Abastecimento.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

namespace {

// Inserts a fueling of branch 1, fuel 1, supplier 5 and employee 10, the rows fleet() creates; the
// document number defaults to 0 and the trip to null, which makes it an off-trip fueling.
void fueling(int id, int vehicle, QDate date, double reading, double litres, double value,
             qint64 document = 0, QVariant trip = {})
{
    insertRow("ABASTECIMENTO", {{"IDABS", id},
                                {"IDVIAGEM", trip},
                                {"CODFILIAL", 1},
                                {"CODVEICULO", vehicle},
                                {"DATA", date},
                                {"HODOMETRO", reading},
                                {"COMBUSTIVEL", 1},
                                {"QTDE", litres},
                                {"CODFORNEC", 5},
                                {"CODFUNC", 10},
                                {"NUMDOC", document},
                                {"PAGOADIANTAMENTO", "N"},
                                {"VALORTOTAL", value}});
}

// Inserts a closed trip and its gate movement under the same id, returning three days after
// departure; a null freight or a return km of 0 are stored as given.
void trip(int id, const QString &plate, const QString &route, QVariant freight, double commission,
          QDate departure, double kmOut, double kmIn)
{
    insertRow("VIAGEM", {{"IDVIAGEM", id},
                         {"CODFILIAL", 1},
                         {"PLACA", plate},
                         {"CODFUNC", 10},
                         {"ROTA", route},
                         {"SITUACAO", "FECHADO"},
                         {"VLFRETE", freight},
                         {"COMISSAO", commission}});
    insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", id},
                                    {"IDVIAGEM", id},
                                    {"KMSAIDA", kmOut},
                                    {"DATASAIDA", departure},
                                    {"KMENTRADA", kmIn},
                                    {"DATAENTRADA", departure.addDays(3)}});
}

// Two vehicles of the head office over the first quarter of 2026, one of another branch. AAA1111
// runs 5 km/l each month; BBB2222 runs 4 km/l in January and 3 in February, when one of its
// readings goes backwards; nothing in March.
void fleet()
{
    // Branch names, which the filter combo lists in alphabetical order after "Todas".
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
    insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL JOINVILLE"}});
    insertRow("VEICULO",
              {{"CODVEICULO", 1}, {"PLACA", "AAA1111"}, {"VEICULO", "SCANIA R450"}, {"CODFILIAL", 1}});
    insertRow("VEICULO",
              {{"CODVEICULO", 2}, {"PLACA", "BBB2222"}, {"VEICULO", "VOLVO FH"}, {"CODFILIAL", 1}});
    // CCC3333 has no fueling, so it has no economy value and is never drawn.
    insertRow("VEICULO", {{"CODVEICULO", 3}, {"PLACA", "CCC3333"}, {"VEICULO", "DAF XF"}, {"CODFILIAL", 2}});
    insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}, {"SITUACAO", "A"}});

    // AAA1111 runs 1000→1500 on 100 l, 1500→2100 on 120 l and 2100→2400 on 60 l, each 5 km/l; its
    // first fueling only opens the history.
    fueling(11, 1, QDate(2026, 1, 5), 1000, 80, 480.00);
    fueling(12, 1, QDate(2026, 1, 20), 1500, 100, 600.00);
    fueling(13, 1, QDate(2026, 2, 10), 2100, 120, 720.00);
    fueling(14, 1, QDate(2026, 3, 3), 2400, 60, 360.00);
    // BBB2222 runs 5000→5800 on 200 l, 4 km/l in January. The 4000 of fueling 23 (document 7788)
    // goes backwards, so 5800→6400 carries 50 + 150 = 200 l for 600 km, 3 km/l in February.
    fueling(21, 2, QDate(2026, 1, 2), 5000, 90, 540.00);
    fueling(22, 2, QDate(2026, 1, 25), 5800, 200, 1200.00);
    fueling(23, 2, QDate(2026, 2, 5), 4000, 50, 300.00, 7788);
    fueling(24, 2, QDate(2026, 2, 20), 6400, 150, 900.00);
}

// Points of the chart series with that name, read as a line series; an empty list when no series
// has the name.
QList<QPointF> pointsOf(const QChartView *view, const QString &name)
{
    for (QAbstractSeries *series : view->chart()->series())
        if (series->name() == name)
            return static_cast<QLineSeries *>(series)->points();
    return {};
}

QStringList seriesNames(const QChartView *view)
{
    QStringList names;
    for (QAbstractSeries *series : view->chart()->series())
        names << series->name();
    return names;
}

// First grid row whose field shows the text, or -1.
int rowOf(DataGrid *grid, const QString &field, const QString &text)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->text(row, field) == text)
            return row;
    return -1;
}

QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Centre of the row's cell in column 1, the point a user would double-click.
QPoint centreOf(DataGrid *grid, int row)
{
    QTableView *view = grid->view();
    return view->visualRect(view->model()->index(row, 1)).center();
}

} // namespace

class FleetAnalysisTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_f;

    // The screen instance owned by the fixture's registry.
    FleetAnalysis *screen() const { return m_f->registry.f_FleetAnalysis; }

    // Opens the screen on the first quarter of 2026.
    FleetAnalysis *openQuarter()
    {
        // Waits for the search the screen starts on opening before changing the months, so that
        // the later wait covers the refresh for January–March 2026.
        FleetAnalysis *s = screen();
        m_f->ui.showModeless(s);
        waitForSearch(s);
        s->firstMonth->setDate(QDate(2026, 1, 1));
        s->lastMonth->setDate(QDate(2026, 3, 1));
        click(s->refresh);
        waitForSearch(s);
        return s;
    }

private slots:
    void init()
    {
        // Each test gets a new fixture and the same fleet rows.
        m_f = std::make_unique<ScreenFixture>();
        fleet();
    }

    void cleanup() { m_f.reset(); }

    void filtersStartAtTheLastTwelveMonthsOfEveryBranchAndVehicle()
    {
        FleetAnalysis *s = screen();
        m_f->ui.showModeless(s);
        waitForSearch(s);
        // The default period is the twelve months ending with the current one, each held as its
        // first day.
        const QDate today = QDate::currentDate();
        QCOMPARE(s->lastMonth->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(s->firstMonth->date(), QDate(today.year(), today.month(), 1).addMonths(-11));
        QCOMPARE(s->firstMonth->displayFormat(), "MM/yyyy");
        QCOMPARE(items(s->branch), (QStringList{"Todas", "FILIAL JOINVILLE", "MATRIZ CURITIBA"}));
        QCOMPARE(items(s->vehicle), (QStringList{"Todos", "AAA1111", "BBB2222", "CCC3333"}));
        QVERIFY(!s->readFilter().branch);
        QVERIFY(!s->readFilter().vehicle);
        // Opening read the default period at once: one column per month.
        QVERIFY(s->economyGrid->columnIndex("M11") >= 0);
        QCOMPARE(s->economyGrid->columnIndex("M12"), -1);

        // A branch offers only its plates; a plate of another branch goes back to "Todos".
        pick(s->vehicle, "CCC3333");
        pick(s->branch, "MATRIZ CURITIBA");
        QCOMPARE(items(s->vehicle), (QStringList{"Todos", "AAA1111", "BBB2222"}));
        QCOMPARE(s->vehicle->currentText(), "Todos");
        pick(s->vehicle, "BBB2222");
        // The filter carries the codes behind the names: branch 1, vehicle 2.
        QCOMPARE(s->readFilter().branch, std::optional<int>(1));
        QCOMPARE(s->readFilter().vehicle, std::optional<int>(2));
    }

    void aPeriodEndingBeforeItStartsIsRefusedAndKept()
    {
        FleetAnalysis *s = openQuarter();
        // Rows of the quarter already shown, kept to prove that the refused refresh leaves them in
        // place.
        const int rows = s->economyGrid->rowCount();
        m_f->ui.clear();
        // Typed as a user does: a click on the month selects it, the digits replace it.
        for (const auto &[picker, month] : {std::pair{s->firstMonth, "05"}, {s->lastMonth, "03"}}) {
            auto *edit = picker->findChild<QLineEdit *>();
            clickAt(edit, QPoint(8, edit->height() / 2));
            QTest::qWait(10);
            type(edit, month);
        }
        QCOMPARE(s->firstMonth->date(), QDate(2026, 5, 1));
        QCOMPARE(s->lastMonth->date(), QDate(2026, 3, 1));
        click(s->refresh);
        QCOMPARE(
            m_f->ui.texts(),
            QStringList{"O período termina antes de começar: o mês de \"Até:\" (03/2026) é anterior ao de "
                        "\"De:\" (05/2026)."});
        // The refusal happens before any search is started.
        QVERIFY(!s->findChild<BackgroundSearch *>()->busy());
        QCOMPARE(s->firstMonth->date(), QDate(2026, 5, 1));
        QCOMPARE(s->lastMonth->date(), QDate(2026, 3, 1));
        // What was shown stays: the quarter read before.
        QCOMPARE(s->economyGrid->rowCount(), rows);
        // The grid still has only the quarter's columns, M0 to M2.
        QCOMPARE(s->economyGrid->columnIndex("M3"), -1);
    }

    void economyChartDrawsTheTablesNumbers()
    {
        FleetAnalysis *s = openQuarter();
        DataGrid *grid = s->economyGrid;
        // Worked by hand: km of the stretches over their litres; the backwards reading is left out and
        // its litres go to the stretch that 6.400 closes.
        const int aaa = rowOf(grid, "PLACA", "AAA1111");
        const int bbb = rowOf(grid, "PLACA", "BBB2222");
        const int frota = rowOf(grid, "PLACA", "Média da frota");
        QVERIFY(aaa >= 0 && bbb >= 0 && frota >= 0);
        // Cells hold km per litre of each month: AAA1111 gives 5, BBB2222 gives 4 and then 3.
        QCOMPARE(grid->value(aaa, "M0").toDouble(), 5.0);
        QCOMPARE(grid->value(bbb, "M0").toDouble(), 4.0);
        QCOMPARE(grid->value(bbb, "M1").toDouble(), 3.0);
        QVERIFY(!grid->value(bbb, "M2").isValid()); // no fueling in March: empty, not 0
        // The fleet's January is total km over total litres, (500 + 800) / (100 + 200), not the
        // mean of 5 and 4.
        QCOMPARE(grid->value(frota, "M0").toDouble(), 1300.0 / 300.0);
        // Shown with a decimal comma and two places: 4.333… appears as 4,33.
        QCOMPARE(grid->view()->model()->index(frota, grid->columnIndex("M0")).data().toString(), "4,33");

        // Nothing chosen and nothing marked: the worst vehicles with a value, and the fleet.
        QCOMPARE(seriesNames(s->economyChart), (QStringList{"AAA1111", "BBB2222", "Média da frota"}));
        // Builds the expected points from the grid row, with x as the month index and y as the
        // cell, skipping empty months; it logs both lists on a mismatch.
        const auto matchesRow = [&](const QString &series, int row) {
            const QList<QPointF> points = pointsOf(s->economyChart, series);
            QList<QPointF> expected;
            for (int month = 0; month < 3; ++month) {
                const QVariant value = grid->value(row, QStringLiteral("M%1").arg(month));
                if (value.isValid())
                    expected << QPointF(month, value.toDouble());
            }
            if (points != expected)
                qWarning() << series << points << expected;
            return points == expected;
        };
        QVERIFY(matchesRow("AAA1111", aaa));
        QVERIFY(matchesRow("BBB2222", bbb));
        QVERIFY(matchesRow("Média da frota", frota));
        // March is empty for BBB2222, so its line has two points rather than a zero at the end.
        QCOMPARE(pointsOf(s->economyChart, "BBB2222").size(), 2);

        // Rows the user selects are the lines drawn.
        grid->view()->selectRow(bbb);
        // Once a row is selected, only that vehicle and the fleet average are drawn.
        QCOMPARE(seriesNames(s->economyChart), (QStringList{"BBB2222", "Média da frota"}));
        QVERIFY(matchesRow("BBB2222", bbb));
    }

    void costChartDrawsTheTablesNumbers()
    {
        FleetAnalysis *s = openQuarter();
        DataGrid *grid = s->costGrid;
        // Values of each bar set, keyed by label, read from the chart's first series as a stacked
        // bar series.
        const auto bars = [s] {
            QHash<QString, QList<qreal>> sets;
            auto *series = static_cast<QStackedBarSeries *>(s->costChart->chart()->series().value(0));
            for (QBarSet *set : series->barSets())
                for (int i = 0; i < set->count(); ++i)
                    sets[set->label()] << set->at(i);
            return sets;
        };
        // With no vehicle row current, the chart shows the whole fleet.
        QCOMPARE(s->costChartTitle->text(), "Custo por km da frota (R$/km)");

        const int january = rowOf(grid, "MES", "01/2026");
        QCOMPARE(grid->text(january, "PLACA"), "AAA1111");
        // Making AAA1111's January row current switches the chart to that vehicle's months.
        grid->setCurrentRow(january);
        QCOMPARE(s->costChartTitle->text(), "Custo por km de AAA1111 (R$/km)");
        QHash<QString, QList<qreal>> sets = bars();
        // Each month's bars must equal the row's per-km fuel, expense and commission cells; the
        // row is found by its MM/2026 text.
        for (int month = 0; month < 3; ++month) {
            const int row =
                rowOf(grid, "MES", QStringLiteral("%1/2026").arg(month + 1, 2, 10, QLatin1Char('0')));
            QVERIFY(row >= 0);
            QCOMPARE(grid->text(row, "PLACA"), "AAA1111");
            QCOMPARE(sets["Combustível"].at(month), grid->value(row, "COMBUSTIVELKM").toDouble());
            QCOMPARE(sets["Despesas"].at(month), grid->value(row, "DESPESASKM").toDouble());
            QCOMPARE(sets["Comissão"].at(month), grid->value(row, "COMISSAOKM").toDouble());
        }
        // 600,00 over the 500 km that the stretch closed on 20/01 ran.
        QCOMPARE(sets["Combustível"].at(0), 1080.0 / 500.0);
    }

    void tripsAreGroupedByRouteWorstFirstWithExactTotals()
    {
        // Trip 1: a freight of 1000.10 with commission 10 gives 100.01 of commission and a result
        // of 900.09 over 450 km. Trip 2 has no freight and a return km of 0, so it has no
        // distance, and it loses the 20.01 expense. Trip 3 carries 300.05 with no commission over
        // 130 km.
        trip(1, "AAA1111", "CURITIBA X SAO PAULO", 1000.10, 10, QDate(2026, 1, 10), 1000, 1450);
        trip(2, "AAA1111", "CURITIBA X SAO PAULO", QVariant(), 10, QDate(2026, 2, 10), 2000, 0);
        trip(3, "BBB2222", "CURITIBA X JOINVILLE", 300.05, 0, QDate(2026, 3, 2), 7000, 7130);
        insertRow("DESPESA",
                  {{"IDDESPESA", 1}, {"IDVIAGEM", 2}, {"DATA", QDate(2026, 2, 11)}, {"VALOR", 20.01}});
        FleetAnalysis *s = openQuarter();
        DataGrid *trips = s->tripGrid;
        // Sorted by result, lowest first: trip 2 (-20.01), trip 3 (300.05), trip 1 (900.09).
        QCOMPARE(trips->rowCount(), 3);
        // The trip without freight lost its expense: first.
        QCOMPARE(trips->text(0, "IDVIAGEM"), "2");
        QCOMPARE(trips->text(0, "RESULTADO"), "-20,01");
        QCOMPARE(trips->text(0, "KM"), QString());
        QCOMPARE(trips->text(2, "IDVIAGEM"), "1");
        QCOMPARE(trips->text(2, "COMISSAO"), "100,01");
        QCOMPARE(trips->text(2, "RESULTADO"), "900,09");

        DataGrid *routes = s->routeGrid;
        QCOMPARE(routes->rowCount(), 2);
        const int saoPaulo = rowOf(routes, "ROTA", "CURITIBA X SAO PAULO");
        QCOMPARE(routes->text(saoPaulo, "VIAGENS"), "2");
        // The São Paulo route adds its two trips: 900.09 - 20.01 = 880.08.
        QCOMPARE(routes->text(saoPaulo, "RESULTADO"), "880,08");
        // Result per km of the route: only the trip with a distance counts.
        QCOMPARE(routes->value(saoPaulo, "RESULTADOKM").toDouble(), 900.09 / 450.0);
        // Footers hold the results 880.08 + 300.05 and the freights 1000.10 + 300.05, shown with a
        // thousands separator.
        QCOMPARE(routes->footerText("RESULTADO"), "R$ 1.180,13");
        QCOMPARE(trips->footerText("FRETE"), "R$ 1.300,15");
    }

    // The correction opens the stored fueling in the fueling entry; saving it reads the figures again.
    void doubleClickOnASuspiciousReadingOpensThatFueling()
    {
        FleetAnalysis *s = openQuarter();
        DataGrid *suspicious = s->suspiciousGrid;
        // The only suspicious reading is fueling 23, BBB2222's backwards 4000.
        QCOMPARE(suspicious->rowCount(), 1);
        QCOMPARE(suspicious->text(0, "NUMDOC"), "7788");
        QCOMPARE(suspicious->text(0, "PLACA"), "BBB2222");
        QCOMPARE(suspicious->text(0, "PROBLEMA"), "Leitura menor que a anterior");
        m_f->ui.clear();
        doubleClickAt(suspicious->view()->viewport(), centreOf(suspicious, 0));

        // Double-clicking its row opens the fueling entry as a modal dialog, loaded with the
        // stored values.
        Tf_Abastecimento *entry = m_f->registry.f_Abastecimento;
        QCOMPARE(m_f->ui.log(), QStringList{"modal f_Abastecimento"});
        QCOMPARE(entry->codoperacao, 3);
        QCOMPARE(entry->numabastecimento, "23");
        QCOMPARE(entry->edtPlaca->text(), "BBB2222");
        QCOMPARE(entry->data->date(), QDate(2026, 2, 5));
        QCOMPARE(entry->kmAbs->text(), "4000");
        QCOMPARE(entry->edtQt->text(), "50");
        QCOMPARE(entry->edtDocumento->text(), "7788");
        QCOMPARE(entry->cbFornecedor->currentText(), "POSTO SUL");

        // 6000 lies between 5800 and 6400, so once it is saved and the figures are read again the
        // reading is no longer suspicious.
        retype(entry->kmAbs, "6000");
        click(entry->cxButton1);
        QVERIFY(!entry->isVisible());
        // The new km is written to the stored fueling.
        QCOMPARE(scalar("SELECT HODOMETRO FROM ABASTECIMENTO WHERE IDABS = 23").toDouble(), 6000.0);
        waitForSearch(s);
        QCOMPARE(suspicious->rowCount(), 0);
        // The trip record was left alone (it would have reserved a draft).
        QVERIFY(!m_f->registry.f_CadastrodeViagem.created());
    }

    void chartIsSavedAsPng()
    {
        FleetAnalysis *s = openQuarter();
        QTemporaryDir dir;
        // File names queued for the two save dialogs; the first has no extension and is saved as
        // consumo.png.
        m_f->ui.fileNames << dir.filePath("consumo") << dir.filePath("custo.png");
        click(s->saveEconomyChart);
        // The cost chart is saved from its own tab.
        s->tabs->setCurrentIndex(1);
        click(s->saveCostChart);
        s->tabs->setCurrentIndex(0);
        for (const char *name : {"consumo.png", "custo.png"}) {
            QImage image(dir.filePath(name));
            // Both images exist and are at least 1200×600.
            QVERIFY2(!image.isNull() && image.width() >= 1200 && image.height() >= 600, name);
        }
        QVERIFY(m_f->ui.texts().isEmpty());

        // A folder that does not exist: told, and nothing left behind.
        const QString missing = dir.filePath("nao-existe/consumo.png");
        // A path inside a folder that does not exist.
        m_f->ui.fileNames << missing;
        click(s->saveEconomyChart);
        QCOMPARE(m_f->ui.texts(), QStringList{"Não foi possível salvar o gráfico em " + missing + "."});
        // The error is reported and no file is created.
        QVERIFY(!QFile::exists(missing));

        // Giving up on the file name writes nothing and says nothing.
        m_f->ui.clear();
        click(s->saveEconomyChart);
        QVERIFY(m_f->ui.texts().isEmpty());
    }
};

VANTREL_TEST(FleetAnalysisTest, Database)

// The modeless screen opened from the main window with the real Ui, and the fueling it opens.
class FleetAnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    void openedFromTheMenuItTakesInputAndOpensTheFueling()
    {
        // The same fleet with the real Ui; the screen is opened through the main window's menu
        // action.
        RealScreenFixture f;
        fleet();
        Tf_Principal *main = f.registry.f_Principal;
        f.ui.showModeless(main);
        trigger(main, "AnaliseDaFrota1");
        FleetAnalysis *s = f.registry.f_FleetAnalysis;
        // Waits until the screen is shown.
        QTRY_VERIFY(s->isVisible());
        waitForSearch(s);
        s->firstMonth->setDate(QDate(2026, 1, 1));
        s->lastMonth->setDate(QDate(2026, 3, 1));
        realuser::click(s->refresh);
        waitForSearch(s);
        QCOMPARE(s->suspiciousGrid->rowCount(), 1);

        // Tabs are switched with clicks on the tab bar, as a user would.
        QTabBar *bar = s->tabs->tabBar();
        realuser::click(bar, bar->tabRect(2).center());
        QCOMPARE(s->tabs->currentIndex(), 2);
        realuser::click(bar, bar->tabRect(0).center());
        QCOMPARE(s->tabs->currentIndex(), 0);

        Tf_Abastecimento *entry = f.registry.f_Abastecimento;
        // The script waits until the fueling entry is the active modal widget, then clicks the km
        // field, moves to its end, erases the four digits of 4000, types 6000 and confirms. It
        // then answers the message that carries that text.
        Script script;
        script
            .step(
                "the fueling opens for correction",
                [entry] { return entry->isVisible() && QApplication::activeModalWidget() == entry; },
                [entry] {
                    realuser::click(entry->kmAbs);
                    realuser::key(entry->kmAbs, Qt::Key_End);
                    for (int i = 0; i < 4; ++i)
                        realuser::key(entry->kmAbs, Qt::Key_Backspace);
                    realuser::type(entry->kmAbs, "6000");
                    realuser::click(entry->cxButton1);
                })
            .answer("Abastecimento alterado com Sucesso !");
        // Started before the double-click because the entry runs as a modal dialog, and the steps
        // must act while it is open.
        script.start();
        realuser::doubleClick(s->suspiciousGrid->view()->viewport(), centreOf(s->suspiciousGrid, 0));
        // Waits up to ten seconds for the script to finish or to fail.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
        QVERIFY(!entry->isVisible());
        QCOMPARE(scalar("SELECT HODOMETRO FROM ABASTECIMENTO WHERE IDABS = 23").toDouble(), 6000.0);
        // After saving, the screen searches again and the list empties.
        waitForSearch(s);
        QCOMPARE(s->suspiciousGrid->rowCount(), 0);
    }
};

VANTREL_TEST(FleetAnalysisWindowTest, Database)

#include "FleetAnalysisTest.moc"
