#include "reports/BillingReport.h"

#include "FakeUi.h"
#include "Golden.h"
#include "PdfText.h"
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "common/GridColumn.h"
#include "reports/ReportPainter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace report;
using testsupport::compareWithGolden;
using testsupport::insertRow;

namespace {

const QDate march1(2026, 3, 1);
const QDate march31(2026, 3, 31);
// The trip of vehicle 2 is still out on this day.
const QDateTime printedAt(QDate(2026, 3, 20), QTime(15, 30, 5));

void vehicle(int code, const QVariant &branch, const QString &name, const QString &plate)
{
    insertRow("VEICULO", {{"CODVEICULO", code},
                          {"VEICULO", name},
                          {"CODFILIAL", branch},
                          {"PLACA", plate},
                          {"COR", "BRANCO"},
                          {"SITUACAO", "Ativo"}});
}

void trip(int id, const QString &plate, double freight, double commission, const QDate &left,
          const QDate &back = {})
{
    insertRow("VIAGEM", {{"IDVIAGEM", id},
                         {"CODFILIAL", 1},
                         {"PLACA", plate},
                         {"VLFRETE", freight},
                         {"COMISSAO", commission},
                         {"SITUACAO", back.isValid() ? "FECHADO" : "ABERTO"}});
    insertRow("MOVIMENTAPORTARIA",
              {{"IDMOVIMENTACAO", id}, {"IDVIAGEM", id}, {"DATASAIDA", left}, {"DATAENTRADA", back}});
}

void expense(int id, int trip, double value)
{
    insertRow("DESPESA", {{"IDDESPESA", id}, {"IDVIAGEM", trip}, {"VALOR", value}});
}

void fueling(int id, int vehicle, const QDate &day, double odometer, double litres, double value,
             const QVariant &trip = {})
{
    insertRow("ABASTECIMENTO", {{"IDABS", id},
                                {"CODVEICULO", vehicle},
                                {"IDVIAGEM", trip},
                                {"DATA", day},
                                {"HODOMETRO", odometer},
                                {"QTDE", litres},
                                {"VALORTOTAL", value}});
}

// Two branches whose vehicle codes interleave (1, 3 and 11 in one, 2 and 10 in the other), with the
// boundaries of a March report around them.
void fleet()
{
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ"}});
    insertRow("FILIAL", {{"CODIGO", 2}, {"FANTASIA", "FILIAL SUL"}});
    vehicle(1, 1, "CAVALO MECANICO SCANIA R450 COM CARRETA GRANELEIRA TRES EIXOS", "AAA1111");
    vehicle(2, 2, "VOLVO FH", "BBB2222");
    vehicle(3, 1, "MERCEDES ACTROS", "CCC3333");
    vehicle(10, 2, "IVECO STRALIS", "DDD4444");
    vehicle(11, 1, "DAF XF", "EEE5555");
    // Without a branch: last, under a label of its own, on both back ends.
    vehicle(4, QVariant(), "FORD CARGO", "FFF6666");

    // Vehicle 1: a trip with commission 10 on 1000 and two expenses; one before the period.
    trip(1, "AAA1111", 1000, 10, QDate(2026, 3, 5), QDate(2026, 3, 8));
    expense(1, 1, 50);
    expense(2, 1, 25.5);
    trip(2, "AAA1111", 700, 10, QDate(2026, 2, 28), QDate(2026, 3, 3));
    // Fuelings on the day before and after the period do not count, one on the last day does;
    // one without a reading adds litres but no kilometres; a draft trip's fueling is not yet real.
    fueling(1, 1, QDate(2026, 2, 28), 900, 30, 150);
    fueling(2, 1, QDate(2026, 3, 10), 1000, 100, 500);
    fueling(3, 1, QDate(2026, 3, 15), 0, 20, 100);
    fueling(4, 1, QDate(2026, 3, 31), 1600, 50, 250);
    fueling(5, 1, QDate(2026, 4, 1), 2000, 40, 200);
    fueling(6, 1, QDate(2026, 3, 12), 1200, 999, 9999, -3);

    // Vehicle 2: still out, no fueling.
    trip(3, "BBB2222", 2000, 5, QDate(2026, 3, 18));

    // Vehicle 3: one fueling; its trip comes back after the period.
    fueling(7, 3, QDate(2026, 3, 20), 5000, 40, 200);
    trip(4, "CCC3333", 900, 10, QDate(2026, 3, 25), QDate(2026, 4, 2));
    expense(3, 4, 30);

    // Vehicle 11: a trip that left after the period, its return typed before its departure.
    trip(5, "EEE5555", 800, 10, QDate(2026, 4, 5), QDate(2026, 3, 25));

    // Vehicle 10: fuelings of no litres, with readings.
    fueling(8, 10, QDate(2026, 3, 2), 100, 0, 0);
    fueling(9, 10, QDate(2026, 3, 3), 300, 0, 0);
}

const QStringList fields{"FILIAL",   "VEICULO",  "QTVIAGEM", "QTDEABS",    "TOTALABS",    "TOTALDESPESA",
                         "KMRODADO", "MEDIA_KM", "COMISSAO", "TOTALFRETE", "TOTALGASTOS", "FATURAMENTOLIQ"};

// A row as shown: texts as they are, numbers with two decimals, nulls empty, so that both back ends
// (which hand numbers out differently) compare alike.
QStringList shown(const RecordSet &rows, int row)
{
    QStringList cells;
    for (const QString &field : fields)
        cells << cellformat::display(field == "FILIAL" || field == "VEICULO" ? ColumnKind::Text
                                                                             : ColumnKind::Number,
                                     rows.value(row, field));
    return cells;
}

} // namespace

class BillingReportTest : public QObject {
    Q_OBJECT

private slots:
    void figuresPerVehicle()
    {
        testsupport::TestDatabase database;
        fleet();
        const RecordSet rows = BillingStore(TConexao()).rows(march1, march31, printedAt.date());
        const QString veiculo1 =
            "1 - CAVALO MECANICO SCANIA R450 COM CARRETA GRANELEIRA TRES EIXOS / AAA1111 / BRANCO";
        const QList<QStringList> expected{
            {"1 - MATRIZ", veiculo1, "1,00", "170,00", "850,00", "75,50", "600,00", "3,53", "100,00",
             "1.000,00", "1.025,50", "-25,50"},
            {"1 - MATRIZ", "3 - MERCEDES ACTROS / CCC3333 / BRANCO", "0,00", "40,00", "200,00", "", "0,00",
             "0,00", "", "", "200,00", "-200,00"},
            {"1 - MATRIZ", "11 - DAF XF / EEE5555 / BRANCO", "0,00", "", "", "", "", "", "", "", "", ""},
            // Trips without fuel: expenses and commission are still costs.
            {"2 - FILIAL SUL", "2 - VOLVO FH / BBB2222 / BRANCO", "1,00", "", "", "", "", "", "100,00",
             "2.000,00", "100,00", "1.900,00"},
            // No litres: no average, and no failure.
            {"2 - FILIAL SUL", "10 - IVECO STRALIS / DDD4444 / BRANCO", "0,00", "0,00", "0,00", "", "200,00",
             "", "", "", "0,00", "0,00"},
            {" - ", "4 - FORD CARGO / FFF6666 / BRANCO", "0,00", "", "", "", "", "", "", "", "", ""},
        };
        QCOMPARE(rows.rowCount(), expected.size());
        for (int r = 0; r < rows.rowCount(); ++r)
            QCOMPARE(shown(rows, r), expected.at(r));
    }

    // A trip still out counts as back today: within a period that ends today or later only.
    void tripStillOutCountsUntilToday()
    {
        testsupport::TestDatabase database;
        fleet();
        const BillingStore store{TConexao()};
        const auto trips = [&](const QDate &end) {
            const RecordSet rows = store.rows(march1, end, printedAt.date());
            return shown(rows, 3).at(2);
        };
        QCOMPARE(trips(QDate(2026, 3, 19)), "0,00");
        QCOMPARE(trips(QDate(2026, 3, 20)), "1,00");
    }

    // Lines under one group per branch with its totals; the group's km per litre is its kilometres
    // over its litres, empty without litres.
    void marchReport()
    {
        testsupport::TestDatabase database;
        fleet();
        const ReportDocument document = billingDocument(TConexao(), march1, march31, printedAt);
        QCOMPARE(document.orientation, QPageLayout::Landscape);
        QCOMPARE(document.title, "Faturamento Por Veiculo");
        compareWithGolden(document, "billing-march");
    }

    // No check that the start comes first: every vehicle, no trips, empty sums.
    void startAfterEnd()
    {
        testsupport::TestDatabase database;
        fleet();
        compareWithGolden(billingDocument(TConexao(), march31, march1, printedAt),
                          "billing-start-after-end");
    }

    void emptyFleet()
    {
        testsupport::TestDatabase database;
        compareWithGolden(billingDocument(TConexao(), march1, march31, printedAt), "billing-empty");
    }

    void pdfReadsBack()
    {
        testsupport::TestDatabase database;
        fleet();
        QTemporaryDir dir;
        const QString path = dir.filePath("faturamento.pdf");
        writePdf(billingDocument(TConexao(), march1, march31, printedAt), path);
        const QString text = testsupport::pdfText(path);
        for (const char *expected : {"Faturamento Por Veiculo", "Periodo de: 01/03/2026 ate 31/03/2026",
                                     "2 - FILIAL SUL", "-R$ 25,50", "Fat. Liquido", "R$ 1.025,50", "2,86 km"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    }
};

VANTREL_TEST(BillingReportTest, Database)

#include "BillingReportTest.moc"
