/*
 * Builds trip statements from rows stored per test and checks them in two ways: lines are searched
 * in the plain text of the ReportDocument, and the document is compared with a stored golden. The
 * cent tests instead check the first totals row that TripStatementStore reads. registry stores the
 * branch, employee, vehicle, gates, suppliers and items the statement looks up, while trip,
 * movement, advance, fueling and expense store one trip's rows with defaults. Each test uses its
 * own trip id. init resets the shared key counters, so keys and the odometers derived from them
 * repeat from run to run.
 */
#include "trips/TripStatement.h"

#include "Golden.h"
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"

#include <QTest>

#include <memory>

using namespace testsupport;
using namespace report;

namespace {

// A fixed printing time, so the printed date in the text and the goldens does not change between
// runs.
const QDateTime printedAt(QDate(2026, 3, 6), QTime(14, 30, 5));

// The statement of a trip the fixture stored.
ReportDocument statement(qint64 idViagem)
{
    return tripStatementDocument(TConexao(), idViagem, printedAt).value();
}

void registry()
{
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
    insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"CODFILIAL", 1}, {"NOME", "JOAO CARLOS PEREIRA"}});
    insertRow("VEICULO", {{"CODVEICULO", 5}, {"VEICULO", "CAVALO MECANICO 12"}, {"PLACA", "RHX4B21"}});
    insertRow("PORTARIA", {{"CODIGOPORTARIA", 1}, {"CODFILIAL", 1}, {"PORTARIA", "PORTARIA CURITIBA"}});
    insertRow("PORTARIA", {{"CODIGOPORTARIA", 2}, {"CODFILIAL", 1}, {"PORTARIA", "PORTARIA SANTOS"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 1}, {"FANTASIA", "POSTO ESTRELA"}, {"SITUACAO", "A"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 2}, {"FANTASIA", "RESTAURANTE DA SERRA"}, {"SITUACAO", "A"}});
    insertRow("ITEM", {{"IDITEM", 1}, {"ITEM", "PEDAGIO"}});
    insertRow("ITEM", {{"IDITEM", 2}, {"ITEM", "ALIMENTACAO"}});
}

// A closed trip with freight 2000 and commission 10, the percentage taken off the freight. columns
// override any default, and a null QVariant stores null.
void trip(qint64 id, const QVariantHash &columns = {})
{
    QVariantHash row{{"IDVIAGEM", id},
                     {"CODFILIAL", 1},
                     {"PLACA", "RHX4B21"},
                     {"CODFUNC", 10},
                     {"ROTA", "CURITIBA - SANTOS"},
                     {"SITUACAO", "FECHADO"},
                     {"VLFRETE", 2000},
                     {"COMISSAO", 10},
                     {"OBS", "CARGA DE PAPEL"}};
    row.insert(columns);
    insertRow("VIAGEM", row);
}

// Out through gate 1 and back through gate 2, with the odometer going from 10000 to 10900: 900 km,
// which the consumption divides by the litres.
void movement(qint64 id)
{
    insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", id},
                                    {"IDVIAGEM", id},
                                    {"IDPOTARIASAIDA", 1},
                                    {"DATASAIDA", QDate(2026, 3, 2)},
                                    {"KMSAIDA", 10000},
                                    {"IDPORTARIAENTRADA", 2},
                                    {"DATAENTRADA", QDate(2026, 3, 5)},
                                    {"KMENTRADA", 10900}});
}

// An advance with the same key as the trip; the fuelings and expenses marked paid are taken from
// it to give the change.
void advance(qint64 id, const QVariant &valor)
{
    insertRow("ADIANTAMENTO", {{"IDADIANTAMENTO", id},
                               {"IDVIAGEM", id},
                               {"VALORADIANTAMENTO", valor},
                               {"DATAADIANTAMENTO", QDate(2026, 3, 2)},
                               {"OBS", "EM DINHEIRO"},
                               {"DATAACERTO", QDate(2026, 3, 6)}});
}

qint64 nextFueling = 1;
qint64 nextExpense = 1;

// HODOMETRO uses the counter after IDABS took its value, because braced initializers are evaluated
// in order: the first fueling gets key 1 and odometer 10200. pago stores "S" or "N", and fuel 1
// and supplier 1 are the defaults.
void fueling(qint64 idViagem, const QDate &data, const QVariant &litros, const QVariant &valor, bool pago,
             const QVariant &combustivel = 1, const QVariant &fornecedor = 1)
{
    insertRow("ABASTECIMENTO", {{"IDABS", nextFueling++},
                                {"IDVIAGEM", idViagem},
                                {"CODFILIAL", 1},
                                {"CODVEICULO", 5},
                                {"DATA", data},
                                {"HODOMETRO", 10000 + 100 * nextFueling},
                                {"COMBUSTIVEL", combustivel},
                                {"QTDE", litros},
                                {"CODFORNEC", fornecedor},
                                {"PAGOADIANTAMENTO", pago ? "S" : "N"},
                                {"VALORTOTAL", valor}});
}

// One unit of an item, with supplier 2 by default; a null fornecedor leaves the supplier empty.
void expense(qint64 idViagem, const QDate &data, const QVariant &item, const QVariant &valor, bool pago,
             const QVariant &fornecedor = 2)
{
    insertRow("DESPESA", {{"IDDESPESA", nextExpense++},
                          {"IDVIAGEM", idViagem},
                          {"DATA", data},
                          {"CODITEM", item},
                          {"QTDE", 1},
                          {"VALOR", valor},
                          {"CODFORNEC", fornecedor},
                          {"PAGOADIANTAMENTO", pago ? "S" : "N"}});
}

// The field of the first totals row, converted to text, so the cent tests compare strings such as
// "123.46"; returns "<no trip>" when the store finds no trip.
QString totalsOf(qint64 idViagem, const QString &field)
{
    const std::optional<TripStatementData> data = TripStatementStore(TConexao()).read(idViagem);
    return data ? data->totais.value(0, field).toString() : QStringLiteral("<no trip>");
}

} // namespace

class TripStatementTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        nextFueling = 1;
        nextExpense = 1;
        registry();
    }
    void cleanup() { m_db.reset(); }

    // Advance 500 less 120 of expenses and 300 of fuelings paid from it leaves 80 of change;
    // 2000 of freight less 10 % commission, all 450 of fuelings and 150 of expenses, plus the
    // change, is 1280. Entries are keyed out of date order: the lists go by date, then key.
    void closedTripWithAdvance()
    {
        trip(37);
        movement(37);
        advance(37, 500);
        fueling(37, QDate(2026, 3, 4), 60, 150, false);
        fueling(37, QDate(2026, 3, 2), 120, 200, true);
        fueling(37, QDate(2026, 3, 4), 60, 100, true, 2);
        expense(37, QDate(2026, 3, 5), 1, 70, true);
        expense(37, QDate(2026, 3, 3), 2, 50, true);
        expense(37, QDate(2026, 3, 5), 2, 30, false);

        const ReportDocument document = statement(37);
        const QString text = toPlainText(document);
        // The trip number is padded to eight digits, and everything fits on one page.
        QVERIFY(text.contains(QStringLiteral("Viagem - 00000037 | Pagina: 1 de 1")));
        QVERIFY(text.contains(QStringLiteral("R$ Troco Adiantamento: | R$ 80,00")));
        QVERIFY(text.contains(QStringLiteral("R$ Saldo: | R$ 1.280,00")));
        // Litres 120 + 60 + 60 = 240 over the 900 km of the movement give 3.75 km/l.
        QVERIFY(text.contains(QStringLiteral("Quantidade combusítvel: 240,00 Consumo: 3,75km/l")));
        compareWithGolden(document, QStringLiteral("closed-trip"));
    }

    // Nothing but the trip row is known: the header prints what there is, the fueling with an
    // unknown fuel and supplier and the expense without supplier are listed and counted, a trip
    // without freight counts 0 for it, and without litres nothing is divided.
    void tripWithLittleKnown()
    {
        // A route as long as its column takes two lines, and what follows moves down under it.
        const QString rota = QStringLiteral("CURITIBA - PONTA GROSSA - GUARAPUAVA - CASCAVEL - FOZ DO IGUACU "
                                            "- CIUDAD DEL ESTE - ASSUNCAO");
        // Branch 7, employee 99 and plate ZZZ9Z99 match no stored row, and freight and notes are
        // null.
        trip(38, {{"PLACA", "ZZZ9Z99"},
                  {"CODFUNC", 99},
                  {"CODFILIAL", 7},
                  {"VLFRETE", QVariant()},
                  {"SITUACAO", "ABERTO"},
                  {"OBS", QVariant()},
                  {"ROTA", rota}});
        // A fueling with no litres, with fuel and supplier 99 that do not exist, paid from the
        // advance; the expense is unpaid and has no supplier.
        fueling(38, QDate(2026, 3, 3), QVariant(), 90.5, true, 99, 99);
        expense(38, QDate(2026, 3, 3), 1, 12.25, false, QVariant());

        const ReportDocument document = statement(38);
        const QString text = toPlainText(document);
        // The long route wraps to a second line, and the print date line starts right after it.
        QVERIFY2(text.contains(QStringLiteral("ASSUNCAO\nData de impressão: |")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("R$ Comissão: | R$ 0,00")));
        // With no advance, the paid fueling leaves change of 0 - 90.50 = -90.50. The balance is
        // then 0 freight - 0 commission - 90.50 - 12.25 + (-90.50) = -193.25.
        QVERIFY(text.contains(QStringLiteral("R$ Saldo: | -R$ 193,25")));
        // The line ends right after the litres: with none, no consumption is printed.
        QVERIFY(text.contains(QStringLiteral("Quantidade combusítvel: 0,00\n")));
        compareWithGolden(document, QStringLiteral("little-known"));
    }

    // Long enough for two pages: the header on both, the totals once, at the end.
    void longTripTakesTwoPages()
    {
        trip(39);
        movement(39);
        // Twenty-five days with one fueling and one expense each, alternately paid and on items 1
        // and 2, which is more than one page holds.
        for (int day = 0; day < 25; ++day) {
            fueling(39, QDate(2026, 3, 2).addDays(day), 100, 500, day % 2 == 0);
            expense(39, QDate(2026, 3, 2).addDays(day), 1 + day % 2, 25.5, false);
        }
        const std::optional<ReportDocument> document = tripStatementDocument(TConexao(), 39, printedAt);
        QVERIFY(document);
        QCOMPARE(document->pages.size(), 2);
        const QString text = toPlainText(*document);
        QCOMPARE(text.count(QStringLiteral("Detalhe da viagem")), 2);
        QCOMPARE(text.count(QStringLiteral("R$ Saldo:")), 1);
        // The balance comes after the page-2 marker, so the totals are printed only at the end.
        QVERIFY(text.indexOf(QStringLiteral("R$ Saldo:")) > text.indexOf(QStringLiteral("=== pagina 2 ===")));
        QVERIFY(text.contains(QStringLiteral("Pagina: 1 de 2")));
        compareWithGolden(*document, QStringLiteral("two-pages"));
    }

    // Still on the road, the return odometer is 0: no distance yet, so nothing to divide either.
    void openTripHasNoDistanceYet()
    {
        trip(41, {{"SITUACAO", "ABERTO"}});
        // With KMENTRADA 0, the distance line stays empty and no consumption follows the litres.
        insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", 41},
                                        {"IDVIAGEM", 41},
                                        {"DATASAIDA", QDate(2026, 3, 2)},
                                        {"KMSAIDA", 88000},
                                        {"KMENTRADA", 0}});
        fueling(41, QDate(2026, 3, 2), 100, 600, false);
        const ReportDocument document = statement(41);
        const QString text = toPlainText(document);
        QVERIFY2(text.contains(QStringLiteral("\nDistância percorrida:\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\nQuantidade combusítvel: 100,00\n")));
        // No expense: the list's heading and column heads still say so.
        QVERIFY(text.contains(QStringLiteral("Controle de despesa\n----\nData | Item | Qtde")));
    }

    void unknownTripHasNoStatement()
    {
        // Trip 404 was never stored, so neither the store nor the document gives a value.
        QVERIFY(!TripStatementStore(TConexao()).read(404));
        QVERIFY(!tripStatementDocument(TConexao(), 404, printedAt));
    }

    // Amounts kept to four decimals print rounded to the cent, and the totals add the printed cents;
    // the commission is rounded to the cent before it enters the balance.
    void totalsAreExactToTheCent_data()
    {
        QTest::addColumn<QVariant>("frete");
        QTest::addColumn<QVariant>("comissao");
        QTest::addColumn<QVariantList>("abastecimentos");
        QTest::addColumn<QString>("vlComissao");
        QTest::addColumn<QString>("vlAbastecimento");
        QTest::addColumn<QString>("saldo");
        // For fractions, 10 % of 1234.56 is 123.456, printed as 123.46; the fuelings add to 0.1 +
        // 0.2 + 0.3 = 0.60; the balance is 1234.56 - 123.46 - 0.60 = 1110.50.
        QTest::newRow("fractions") << QVariant(1234.56) << QVariant(10) << QVariantList{0.1, 0.2, 0.3}
                                   << "123.46"
                                   << "0.60"
                                   << "1110.50";
        // For half cents, 33.33 % of 100.01 gives 33.33. Each 100.005 counts as 100.01 and 0.0049
        // as 0.00, so the fuelings are 200.02 and the balance is 100.01 - 33.33 - 200.02 =
        // -133.34.
        QTest::newRow("half cents") << QVariant(100.01) << QVariant(33.33)
                                    << QVariantList{100.005, 100.005, 0.0049} << "33.33"
                                    << "200.02"
                                    << "-133.34";
        // A null freight gives no commission, and a null commission takes nothing off the freight.
        QTest::newRow("no freight") << QVariant() << QVariant(12.5) << QVariantList{10} << "0.00"
                                    << "10.00"
                                    << "-10.00";
        QTest::newRow("no commission") << QVariant(500) << QVariant() << QVariantList{} << "0.00"
                                       << "0.00"
                                       << "500.00";
    }
    // Trip 40 gets the row's freight and commission and one unpaid litre per amount, so no change
    // enters the balance.
    void totalsAreExactToTheCent()
    {
        QFETCH(QVariant, frete);
        QFETCH(QVariant, comissao);
        QFETCH(QVariantList, abastecimentos);
        trip(40, {{"VLFRETE", frete}, {"COMISSAO", comissao}});
        for (const QVariant &valor : abastecimentos)
            fueling(40, QDate(2026, 3, 3), 1, valor, false);
        // QTEST compares each total with the data column of the same name.
        QTEST(totalsOf(40, QStringLiteral("VLCOMISSAO")), "vlComissao");
        QTEST(totalsOf(40, QStringLiteral("VLABASTECIMENTO")), "vlAbastecimento");
        QTEST(totalsOf(40, QStringLiteral("SALDO")), "saldo");
    }
};

VANTREL_TEST(TripStatementTest, Database)

#include "TripStatementTest.moc"
