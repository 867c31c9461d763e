/*
 * Tests the grid's cell formatting, its display, sorting and footer sums, its signals and bands,
 * and its loading from a database query. The formatting class calls the cellformat functions
 * directly, with no widget. The main grid class builds a fresh two-column grid before each test,
 * loads RecordSets into it, and reads the results back through the grid's text and value, the
 * view's model roles and pixels grabbed from the shown viewport. The database class fills a table
 * in a fresh test database and loads the grid from an open query. Columns are set before records
 * are loaded, and a sort chosen before a load is applied to that load.
 */
#include "TestDatabase.h"
#include "TestRunner.h"
#include "common/DataGrid.h"
#include "common/GridFooter.h"
#include "common/RecordSet.h"
#include "db/DbError.h"
#include "db/TConexao.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using testsupport::TestDatabase;

namespace {

// Text that fills its glyph box, so the middle of it shows the text colour exactly.
const QString Block = QStringLiteral("\u2588\u2588\u2588\u2588");

// Reads each row's text in the order the rows are shown, so after sorting the list follows the
// sort. The grid's text is the edit form, so a Money 1234.56 reads "1234,56" here, without the "R$
// " and thousands dot the view displays.
QStringList columnTexts(const DataGrid &grid, const QString &field)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts << grid.text(row, field);
    return texts;
}

// Where a column starts, in the grid's own coordinates.
int columnLeftInGrid(const DataGrid &grid, int column)
{
    const QHeaderView *header = grid.view()->horizontalHeader();
    // sectionViewportPosition is relative to the header, so it is mapped into grid coordinates.
    // That lets it be compared with band rectangles, which are moved by the band header's own
    // position. The result goes negative once the view is scrolled right.
    return header->mapTo(&grid, QPoint(header->sectionViewportPosition(column), 0)).x();
}

} // namespace

// Checks the cellformat functions on plain values, with no grid or view involved.
class CellFormatTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a column kind, a stored value, the text shown in the cell and the text put in
    // the editor. An empty shown text marks a null or unreadable value, and formats() then expects
    // typed() to give an invalid value.
    void formats_data()
    {
        QTest::addColumn<ColumnKind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edited");

        // The shown text adds the currency prefix, a dot between thousands and two decimals after
        // a comma. The edit text drops the prefix and the grouping.
        QTest::newRow("money") << ColumnKind::Money << QVariant(1234.5) << "R$ 1.234,50"
                               << "1234,50";
        // Zero keeps its two decimals in the editor, "0,00", not "0".
        QTest::newRow("money zero edits as 0,00") << ColumnKind::Money << QVariant(0) << "R$ 0,00"
                                                  << "0,00";
        QTest::newRow("money negative") << ColumnKind::Money << QVariant(-1234.5) << "R$ -1.234,50"
                                        << "-1234,50";
        QTest::newRow("money as numeric text")
            << ColumnKind::Money << QVariant(QStringLiteral("1234567.80")) << "R$ 1.234.567,80"
            << "1234567,80";
        // Shown to the cent; edited with every decimal stored, so that saving it unchanged keeps it.
        QTest::newRow("money rounds half up") << ColumnKind::Money << QVariant(1.005) << "R$ 1,01"
                                              << "1,005";
        // The display rounds 270.3456 to 270,35, while the editor keeps all four stored decimals.
        QTest::newRow("money of four decimals") << ColumnKind::Money << QVariant(270.3456) << "R$ 270,35"
                                                << "270,3456";
        // Number shows two decimals, "2,50", but edits with only the digits it needs, "2,5".
        QTest::newRow("number") << ColumnKind::Number << QVariant(2.5) << "2,50"
                                << "2,5";
        // The display drops the minus sign of a value that rounds to zero, while the editor keeps
        // "-0,001".
        QTest::newRow("number tiny negative") << ColumnKind::Number << QVariant(-0.001) << "0,00"
                                              << "-0,001";
        // Kilometres read as whole numbers, grouped; the edit keeps what is stored.
        QTest::newRow("distance") << ColumnKind::Distance << QVariant(150000) << "150.000"
                                  << "150000";
        // The text "120345.5" is read as a number and rounded to a whole 120.346 on display. The
        // editor keeps the fraction.
        QTest::newRow("distance with a fraction stored")
            << ColumnKind::Distance << QVariant(QStringLiteral("120345.5")) << "120.346"
            << "120345,5";
        QTest::newRow("distance below a thousand") << ColumnKind::Distance << QVariant(980) << "980"
                                                   << "980";
        QTest::newRow("integer from numeric text")
            << ColumnKind::Integer << QVariant(QStringLiteral("12")) << "12"
            << "12";
        QTest::newRow("date from ISO text")
            << ColumnKind::Date << QVariant(QStringLiteral("2020-03-05")) << "05/03/2020"
            << "05/03/2020";
        // A stamp at 23:59 shows only its own date, with no shift to the next day.
        QTest::newRow("date from a stamp")
            << ColumnKind::Date << QVariant(QDateTime(QDate(2020, 3, 5), QTime(23, 59))) << "05/03/2020"
            << "05/03/2020";
        QTest::newRow("date time from ISO text")
            << ColumnKind::DateTime << QVariant(QStringLiteral("2020-03-05 14:30:00"))
            << "05/03/2020 14:30:00"
            << "05/03/2020 14:30:00";
        // Even a Text column writes decimals with a comma and dates as day/month/year.
        QTest::newRow("text of a decimal") << ColumnKind::Text << QVariant(2.5) << "2,5"
                                           << "2,5";
        QTest::newRow("text of a date") << ColumnKind::Text << QVariant(QDate(2020, 3, 5)) << "05/03/2020"
                                        << "05/03/2020";
        // A null QVariant that carries a type still gives empty texts in both forms.
        QTest::newRow("null money") << ColumnKind::Money << QVariant(QMetaType(QMetaType::Double)) << ""
                                    << "";
        QTest::newRow("null date") << ColumnKind::Date << QVariant(QMetaType(QMetaType::QDate)) << ""
                                   << "";
        // Text that cannot be read as a date gives empty texts, the same as a null.
        QTest::newRow("text that is no date") << ColumnKind::Date << QVariant(QStringLiteral("amanhã")) << ""
                                              << "";
    }

    void formats()
    {
        QFETCH(ColumnKind, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QString, edited);
        QCOMPARE(cellformat::display(kind, value), shown);
        QCOMPARE(cellformat::edit(kind, value), edited);
        // typed() must give a valid value exactly when the display is non-empty, so null and
        // unreadable values are the only invalid ones.
        QCOMPARE(cellformat::typed(kind, value).isValid(), !shown.isEmpty());
    }

    // Sums add amounts in cents rounded as the amounts are shown: at 15 significant digits, then
    // half away from zero. Amounts of three decimals meet every half-cent case.
    void centsRoundAsTheAmountsShown()
    {
        // Covers every amount from -20 to 20 in steps of 0.001, which is 40001 values. Each amount
        // is also tried plus 1e9, where a double keeps fewer decimals.
        for (qint64 thousandths = -20000; thousandths <= 20000; ++thousandths) {
            for (const double amount : {thousandths / 1000.0, thousandths / 1000.0 + 1e9}) {
                // The reference value. For 1.005, times 100 gives 100.49999999999999 as a double;
                // printed at 15 significant digits that is "100.5", which qRound64 turns into 101.
                const qint64 expected = qRound64(QString::number(amount * 100.0, 'g', 15).toDouble());
                if (cellformat::toCents(amount) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 gives %2 cents, not %3")
                                         .arg(amount, 0, 'f', 3)
                                         .arg(cellformat::toCents(amount))
                                         .arg(expected)));
            }
        }
        // Numeric text is read as an amount: "0.285" gives 29 cents. Negative halves round away
        // from zero: -1.005 gives -101.
        QCOMPARE(cellformat::toCents(QVariant(QStringLiteral("0.285"))), 29);
        QCOMPARE(cellformat::toCents(QVariant(-1.005)), -101);
    }
};
VANTREL_TEST(CellFormatTest, Nothing)

class DataGridTest : public QObject {
    Q_OBJECT

private:
    // Recreated in init and destroyed in cleanup, so each test starts with columns NOME and MARCA,
    // each 200 wide, and no rows.
    std::unique_ptr<DataGrid> m_grid;

    DataGrid &grid() { return *m_grid; }

    // Pixel grabs and mouse clicks need a window on screen, so this waits until the grid is
    // exposed before the test goes on.
    void showGrid(int width = 700, int height = 300)
    {
        m_grid->resize(width, height);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    }

    // The colour in the middle of a cell, as "#rrggbb".
    QString pixel(int row, int column)
    {
        QTableView *view = grid().view();
        // visualRect is in viewport coordinates, which match the grabbed viewport image, so its
        // centre is the middle of the cell.
        return pixelAt(view->visualRect(view->model()->index(row, column)).center());
    }

    // The colour in the middle of a cell's left-aligned text.
    QString textPixel(int row, int column)
    {
        QTableView *view = grid().view();
        const QRect cell = view->visualRect(view->model()->index(row, column));
        const int textWidth =
            view->fontMetrics().horizontalAdvance(view->model()->index(row, column).data().toString());
        // Steps 4 pixels in from the cell's left edge and then half the text's advance. With the
        // Block text, that lands on solid glyph and reads the text colour.
        return pixelAt(QPoint(cell.left() + 4 + textWidth / 2, cell.center().y()));
    }

    QString pixelAt(QPoint point)
    {
        // Grabs the painted viewport, so the colour is what was actually drawn, not what a model
        // role asks for.
        return grid().view()->viewport()->grab().toImage().pixelColor(point).name();
    }

private slots:
    void init()
    {
        m_grid = std::make_unique<DataGrid>();
        m_grid->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                            {QStringLiteral("MARCA"), QStringLiteral("Marca"), 200}});
    }
    void cleanup() { m_grid.reset(); }

    // Rows 0 and 1 take the two stripe colours, and row 3 repeats row 1's. The current row 2 is
    // painted dark instead of its stripe. Its text turns light, while the text of an ordinary row
    // stays dark.
    void rowsAreStripedAndTheSelectedRowIsDark()
    {
        grid().setRecords(RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")},
                                    {{"A", Block}, {"B", Block}, {"C", Block}, {"D", Block}}));
        showGrid();
        grid().setCurrentRow(2);

        QCOMPARE(pixel(0, 0), QStringLiteral("#f3f3f3"));
        QCOMPARE(pixel(1, 0), QStringLiteral("#cacaca"));
        QCOMPARE(pixel(2, 0), QStringLiteral("#575757"));
        QCOMPARE(pixel(3, 0), QStringLiteral("#cacaca"));
        QCOMPARE(textPixel(0, 1), QStringLiteral("#212121"));
        QCOMPARE(textPixel(2, 1), QStringLiteral("#f5f5f5"));
    }

    // Record "B" is loaded first but is shown second after the descending sort, and it takes the
    // second stripe. Stripes follow the shown row. The current row is set to -1 so that no row is
    // painted as selected.
    void stripesFollowTheRowsAsShownAfterSorting()
    {
        grid().setRecords(RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")},
                                    {{"B", "x"}, {"A", "x"}, {"C", "x"}}));
        showGrid();
        grid().sortBy(QStringLiteral("NOME"), Qt::DescendingOrder);
        grid().setCurrentRow(-1);
        QCOMPARE(columnTexts(grid(), QStringLiteral("NOME")), (QStringList{"C", "B", "A"}));
        QCOMPARE(pixel(0, 0), QStringLiteral("#f3f3f3"));
        QCOMPARE(pixel(1, 0), QStringLiteral("#cacaca"));
        QCOMPARE(pixel(2, 0), QStringLiteral("#f3f3f3"));
    }

    void footerSumsMoneyToTheCent()
    {
        // The sixth member, set for VALOR and QTDE, gives those columns a footer sum. OBS has none
        // and gets an empty footer text.
        grid().setColumns(
            {{QStringLiteral("VALOR"), QStringLiteral("Valor"), 120, ColumnKind::Money, false, true},
             {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 80, ColumnKind::Number, false, true},
             {QStringLiteral("OBS"), QStringLiteral("Obs"), 80}});
        grid().setRecords(RecordSet({QStringLiteral("VALOR"), QStringLiteral("QTDE"), QStringLiteral("OBS")},
                                    {{0.1, 1.5, "a"},
                                     {0.2, QVariant(QMetaType(QMetaType::Double)), "b"},
                                     {1234.56, 2.25, "c"},
                                     {-0.01, -10, "d"}}));
        QVERIFY(grid().footer()->isVisibleTo(&grid()));
        // VALOR sums 0.1 + 0.2 + 1234.56 - 0.01 = 1234.85. QTDE skips the null and sums 1.5 + 2.25
        // - 10 = -6.25.
        QCOMPARE(grid().footerText(QStringLiteral("VALOR")), QStringLiteral("R$ 1.234,85"));
        QCOMPARE(grid().footerText(QStringLiteral("QTDE")), QStringLiteral("-6,25"));
        QCOMPARE(grid().footerText(QStringLiteral("OBS")), QString());

        // Ten thousand cents, and a sum that ends below zero.
        grid().setRecords(
            RecordSet({QStringLiteral("VALOR"), QStringLiteral("QTDE"), QStringLiteral("OBS")},
                      QList<QVariantList>(10000, {0.01, 0.1, "x"}) << QVariantList{-100.02, 0, "y"}));
        // Adds 10000 times 0.01 (100.00) and then -100.02, giving -0.02. Counting in cents keeps
        // the many small additions from drifting. QTDE sums 10000 times 0.1 to "1.000,00".
        QCOMPARE(grid().footerText(QStringLiteral("VALOR")), QStringLiteral("R$ -0,02"));
        QCOMPARE(grid().footerText(QStringLiteral("QTDE")), QStringLiteral("1.000,00"));
    }

    void noFooterWithoutSums()
    {
        grid().setRecords(RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")}, {{"A", "B"}}));
        // isVisibleTo is used because the grid itself is never shown here, so isVisible would be
        // false whatever the footer did.
        QVERIFY(!grid().footer()->isVisibleTo(&grid()));
    }

    void sortsByTheValueNotTheText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("shown");

        // Dates sort by time, with the null last going up and first going down. Read as text,
        // "05/03/2020" would come after "02/01/2021".
        QTest::newRow("dates in time order")
            << "DATA" << Qt::AscendingOrder << QStringList{"01/12/2019", "05/03/2020", "02/01/2021", ""};
        QTest::newRow("dates newest first")
            << "DATA" << Qt::DescendingOrder << QStringList{"", "02/01/2021", "05/03/2020", "01/12/2019"};
        // The expected texts are in edit form. Sorted as text, "10,00" would come before "9,00".
        QTest::newRow("money by amount")
            << "VALOR" << Qt::AscendingOrder << QStringList{"-5,00", "9,00", "10,00", "1200,00"};
        QTest::newRow("whole numbers") << "ID" << Qt::AscendingOrder << QStringList{"2", "9", "10", "100"};
        // Accented initials sort beside their plain letter, not after Z.
        QTest::newRow("names with accents")
            << "NOME" << Qt::AscendingOrder << QStringList{"ÁGUA", "BANCO", "ÉDEN", "FERRO"};
    }

    void sortsByTheValueNotTheText()
    {
        QFETCH(QString, field);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, shown);
        grid().setColumns({{QStringLiteral("ID"), QStringLiteral("Id"), 50, ColumnKind::Integer},
                           {QStringLiteral("DATA"), QStringLiteral("Data"), 90, ColumnKind::Date},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, ColumnKind::Money},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 90}});
        // The sort is set before any rows exist and is applied when the records arrive.
        grid().sortBy(field, order);
        grid().setRecords(RecordSet(
            {QStringLiteral("ID"), QStringLiteral("DATA"), QStringLiteral("VALOR"), QStringLiteral("NOME")},
            {{"10", "2020-03-05", 10, "ÉDEN"},
             {"9", "2019-12-01", 1200, "BANCO"},
             {"100", QVariant(QMetaType(QMetaType::QString)), 9, "FERRO"},
             {"2", "2021-01-02", -5, "ÁGUA"}}));
        QCOMPARE(columnTexts(grid(), field), shown);
    }

    void sortsNullsApartAndEqualValuesInLoadOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("ids");

        // Whole and decimal amounts mixed, as SQLite gives a decimal column, and numeric text.
        QTest::newRow("amounts up") << "VALOR" << Qt::AscendingOrder << QStringList{"3", "4", "1", "5", "2"};
        QTest::newRow("amounts down")
            << "VALOR" << Qt::DescendingOrder << QStringList{"2", "1", "5", "4", "3"};
        // NOME ignores case and accents: abacate, éclair, ônibus, Zebra, then the null.
        QTest::newRow("texts in the locale's order")
            << "NOME" << Qt::AscendingOrder << QStringList{"4", "1", "5", "2", "3"};
        QTest::newRow("texts down") << "NOME" << Qt::DescendingOrder << QStringList{"3", "2", "5", "1", "4"};
        // A text column that holds numbers sorts them as numbers.
        QTest::newRow("numbers in a text column")
            << "CODIGO" << Qt::AscendingOrder << QStringList{"2", "5", "1", "3", "4"};
        QTest::newRow("stamps from text and from the driver")
            << "QUANDO" << Qt::AscendingOrder << QStringList{"3", "4", "1", "5", "2"};
        QTest::newRow("stamps down") << "QUANDO" << Qt::DescendingOrder
                                     << QStringList{"2", "1", "5", "4", "3"};
    }

    void sortsNullsApartAndEqualValuesInLoadOrder()
    {
        QFETCH(QString, field);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, ids);
        // Watches every model signal through the column change, the load and the sort, and fails
        // the test if the model reports inconsistent changes.
        QAbstractItemModelTester tester(grid().view()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid().setColumns({{QStringLiteral("ID"), QStringLiteral("Id"), 50, ColumnKind::Integer},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, ColumnKind::Money},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 90},
                           {QStringLiteral("CODIGO"), QStringLiteral("Código"), 90},
                           {QStringLiteral("QUANDO"), QStringLiteral("Quando"), 90, ColumnKind::DateTime}});
        const QVariant noText(QMetaType(QMetaType::QString));
        grid().setRecords(
            RecordSet({QStringLiteral("ID"), QStringLiteral("VALOR"), QStringLiteral("NOME"),
                       QStringLiteral("CODIGO"), QStringLiteral("QUANDO")},
                      {{1, 10.5, "éclair", qlonglong(10), "2024-01-02 10:00:00"},
                       {2, QVariant(QMetaType(QMetaType::Double)), "Zebra", qlonglong(9), noText},
                       {3, "-2.25", noText, qlonglong(100), "2023-12-31 23:59:59"},
                       {4, qlonglong(10), "abacate", QVariant(QMetaType(QMetaType::LongLong)),
                        QDateTime(QDate(2024, 1, 2), QTime(9, 0))},
                       {5, 10.5, "ônibus", qlonglong(9), "2024-01-02 10:00:00"}}));
        showGrid();
        // Row 2 holds id 3. Making it current checks that the selection moves with its record when
        // the sort reorders the rows.
        grid().setCurrentRow(2);
        grid().sortBy(field, order);
        QCOMPARE(columnTexts(grid(), QStringLiteral("ID")), ids);
        // The current row stays on its record.
        QCOMPARE(grid().text(grid().currentRow(), QStringLiteral("ID")), QStringLiteral("3"));
        // The one-argument sortBy gives ascending order here, which brings back load order by ID.
        grid().sortBy(QStringLiteral("ID"));
        QCOMPARE(columnTexts(grid(), QStringLiteral("ID")), (QStringList{"1", "2", "3", "4", "5"}));
    }

    void valuesAndTextsFollowTheirRowsWhenSorted()
    {
        grid().setColumns({{QStringLiteral("ID"), QStringLiteral("Id"), 50, ColumnKind::Integer},
                           {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 60, ColumnKind::Number},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, ColumnKind::Money},
                           {QStringLiteral("KM"), QStringLiteral("Km"), 70, ColumnKind::Distance},
                           {QStringLiteral("DIA"), QStringLiteral("Dia"), 80, ColumnKind::Date},
                           {QStringLiteral("QUANDO"), QStringLiteral("Quando"), 120, ColumnKind::DateTime},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 90}});
        // The first row comes as integers, a double and ISO text. The second comes as numeric text
        // and Qt date objects. OBS is in the records but not in the columns, so it is kept hidden.
        grid().sortBy(QStringLiteral("ID"), Qt::DescendingOrder);
        // Each row in the shapes the two back ends give.
        grid().setRecords(RecordSet({QStringLiteral("ID"), QStringLiteral("QTDE"), QStringLiteral("VALOR"),
                                     QStringLiteral("KM"), QStringLiteral("DIA"), QStringLiteral("QUANDO"),
                                     QStringLiteral("NOME"), QStringLiteral("OBS")},
                                    {{qlonglong(1), 2.5, qlonglong(1200), qlonglong(150000), "2024-03-05",
                                      "2024-03-05 14:30:00", "ANA", "x"},
                                     {"2", "0.75", "1234.56", "120345.5", QDate(2023, 12, 1),
                                      QDateTime(QDate(2023, 12, 1), QTime(7, 5, 9)), "JOSÉ",
                                      QVariant(QMetaType(QMetaType::QString))}}));

        // Reads the model's display role, the text drawn in the cell, whereas columnTexts reads
        // the grid's edit form.
        const auto shown = [this](const QString &field) {
            QStringList texts;
            const QAbstractItemModel *model = grid().view()->model();
            for (int row = 0; row < model->rowCount(); ++row)
                texts << model->index(row, grid().columnIndex(field)).data().toString();
            return texts;
        };
        QCOMPARE(columnTexts(grid(), QStringLiteral("ID")), (QStringList{"2", "1"}));
        QCOMPARE(columnTexts(grid(), QStringLiteral("QTDE")), (QStringList{"0,75", "2,5"}));
        QCOMPARE(shown(QStringLiteral("QTDE")), (QStringList{"0,75", "2,50"}));
        QCOMPARE(columnTexts(grid(), QStringLiteral("VALOR")), (QStringList{"1234,56", "1200,00"}));
        QCOMPARE(shown(QStringLiteral("VALOR")), (QStringList{"R$ 1.234,56", "R$ 1.200,00"}));
        QCOMPARE(columnTexts(grid(), QStringLiteral("KM")), (QStringList{"120345,5", "150000"}));
        QCOMPARE(shown(QStringLiteral("KM")), (QStringList{"120.346", "150.000"}));
        QCOMPARE(columnTexts(grid(), QStringLiteral("DIA")), (QStringList{"01/12/2023", "05/03/2024"}));
        QCOMPARE(shown(QStringLiteral("QUANDO")),
                 (QStringList{"01/12/2023 07:05:09", "05/03/2024 14:30:00"}));
        QCOMPARE(columnTexts(grid(), QStringLiteral("NOME")), (QStringList{"JOSÉ", "ANA"}));
        QCOMPARE(columnTexts(grid(), QStringLiteral("OBS")), (QStringList{"", "x"}));

        // value() gives typed values whatever shape was loaded. The text "2" becomes qlonglong 2,
        // "1234.56" becomes a double, and ISO text becomes QDate or QDateTime. A null string stays
        // invalid.
        QCOMPARE(grid().value(0, QStringLiteral("ID")), QVariant(qlonglong(2)));
        QCOMPARE(grid().value(1, QStringLiteral("QTDE")), QVariant(2.5));
        QCOMPARE(grid().value(0, QStringLiteral("VALOR")), QVariant(1234.56));
        QCOMPARE(grid().value(1, QStringLiteral("DIA")), QVariant(QDate(2024, 3, 5)));
        QCOMPARE(grid().value(1, QStringLiteral("QUANDO")),
                 QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))));
        QVERIFY(!grid().value(0, QStringLiteral("OBS")).isValid());
        const QAbstractItemModel *model = grid().view()->model();
        // Column 2 is VALOR, a Money column, and is aligned right. Column 6 is NOME, plain text,
        // and gives no alignment at all.
        QCOMPARE(model->index(0, 2).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!model->index(0, 6).data(Qt::TextAlignmentRole).isValid());
    }

    void footerSumsManyAmountsToTheCent_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("sum");

        // The grid gets 1000 rows of the amount and one null row, which adds nothing. 1000 × 0.1
        // is 100.00.
        QTest::newRow("ten cents as a double") << QVariant(0.1) << "R$ 100,00";
        QTest::newRow("ten cents as numeric text") << QVariant(QStringLiteral("0.10")) << "R$ 100,00";
        // Each amount counts as shown above the sum, R$ 1,01, not as the double adds up.
        QTest::newRow("half a cent rounds up in every row") << QVariant(1.005) << "R$ 1.010,00";
        // 1000 × -0.07 is -70.00.
        QTest::newRow("negative") << QVariant(-0.07) << "R$ -70,00";
    }

    void footerSumsManyAmountsToTheCent()
    {
        QFETCH(QVariant, amount);
        QFETCH(QString, sum);
        grid().setColumns(
            {{QStringLiteral("VALOR"), QStringLiteral("Valor"), 120, ColumnKind::Money, false, true}});
        QList<QVariantList> rows(1000, QVariantList{amount});
        rows << QVariantList{QVariant(QMetaType(QMetaType::Double))};
        grid().setRecords(RecordSet({QStringLiteral("VALOR")}, rows));
        QCOMPARE(grid().footerText(QStringLiteral("VALOR")), sum);
    }

    void loadedIsSignalledWhenTheRowsAreInPlace()
    {
        QStringList firstNames;
        // Records the first shown NOME at each loaded signal, which proves the rows are already
        // sorted when it fires. The refused load (MARCA missing) emits nothing, and clear emits
        // with zero rows, so the list ends as "A" then an empty string.
        connect(&grid(), &DataGrid::loaded, &grid(), [&] {
            firstNames << (grid().rowCount() > 0 ? grid().text(0, QStringLiteral("NOME")) : QString());
        });
        grid().sortBy(QStringLiteral("NOME"));
        grid().setRecords(
            RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")}, {{"B", "1"}, {"A", "2"}}));
        QVERIFY_THROWS_EXCEPTION(DbError, grid().setRecords(RecordSet({QStringLiteral("NOME")}, {{"X"}})));
        grid().clear();
        QCOMPARE(firstNames, (QStringList{"A", QString()}));
    }

    void clickingATitleSortsAndTheSortSurvivesAReload()
    {
        grid().setRecords(RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")},
                                    {{"B", "2"}, {"C", "1"}, {"A", "3"}}));
        showGrid();
        QCOMPARE(columnTexts(grid(), QStringLiteral("NOME")), (QStringList{"B", "C", "A"}));
        QHeaderView *header = grid().view()->horizontalHeader();
        // Clicks 20 pixels into the MARCA title, which sorts ascending by MARCA.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
        QCOMPARE(columnTexts(grid(), QStringLiteral("MARCA")), (QStringList{"1", "2", "3"}));

        grid().setRecords(
            RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")}, {{"X", "9"}, {"Y", "8"}}));
        // The reload keeps the MARCA sort: Y (8) comes before X (9), against load order.
        QCOMPARE(columnTexts(grid(), QStringLiteral("NOME")), (QStringList{"Y", "X"}));
    }

    void columnsFollowTheTable()
    {
        // The fifth member hides CODFUNC. OBS has no title, so the field name "OBS" is shown
        // instead. The records name the fields in lower case and in another order. Columns still
        // follow this list, and lookups ignore case.
        grid().setColumns(
            {{QStringLiteral("CODFUNC"), QStringLiteral("Codigo"), 60, ColumnKind::Integer, true},
             {QStringLiteral("NOME"), QStringLiteral("Motorista"), 150},
             {QStringLiteral("OBS"), {}, 70}});
        grid().setRecords(RecordSet({QStringLiteral("rota"), QStringLiteral("obs"), QStringLiteral("nome"),
                                     QStringLiteral("codfunc")},
                                    {{"SP-RJ", "nota", "ANA", 7}}));
        const QTableView *view = grid().view();
        const auto title = [view](int column) {
            return view->model()->headerData(column, Qt::Horizontal).toString();
        };
        QCOMPARE(title(1), QStringLiteral("Motorista"));
        QCOMPARE(title(2), QStringLiteral("OBS"));
        QCOMPARE(view->columnWidth(1), 150);
        QVERIFY(view->isColumnHidden(0));
        QVERIFY(!view->isColumnHidden(1));
        // A field of the result that the table does not name is kept, hidden.
        const int rota = grid().columnIndex(QStringLiteral("ROTA"));
        // ROTA is not among the three named columns, so it is appended after them, at index 3.
        QCOMPARE(rota, 3);
        QVERIFY(view->isColumnHidden(rota));
        QCOMPARE(grid().value(0, QStringLiteral("Rota")).toString(), QStringLiteral("SP-RJ"));
        QCOMPARE(grid().value(0, QStringLiteral("CODFUNC")).toLongLong(), 7);
    }

    void aMissingFieldIsRefusedAndTheRowsStay()
    {
        grid().setRecords(RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")}, {{"A", "B"}}));
        // A load that lacks the column MARCA throws DbError and leaves the previous row in place.
        // Reading a field the grid does not have also throws.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 grid().setRecords(RecordSet({QStringLiteral("NOME")}, {{"X"}, {"Y"}})));
        QCOMPARE(grid().rowCount(), 1);
        QCOMPARE(grid().text(0, QStringLiteral("MARCA")), QStringLiteral("B"));
        QVERIFY_THROWS_EXCEPTION(DbError, grid().value(0, QStringLiteral("PLACA")));
    }

    void theFirstRowIsCurrentAfterALoadAndRowsSignal()
    {
        QSignalSpy doubleClicked(&grid(), &DataGrid::rowDoubleClicked);
        QSignalSpy released(&grid(), &DataGrid::keyReleased);
        // A cleared grid has no current row, -1. A load makes the first row current.
        grid().clear();
        QCOMPARE(grid().currentRow(), -1);
        grid().setRecords(RecordSet({QStringLiteral("NOME"), QStringLiteral("MARCA")},
                                    {{"A", "1"}, {"B", "2"}, {"C", "3"}}));
        QCOMPARE(grid().currentRow(), 0);
        showGrid();

        QTableView *view = grid().view();
        const QRect third = view->visualRect(view->model()->index(2, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(grid().currentRow(), 2);
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(doubleClicked.first().first().toInt(), 2);
        QCOMPARE(grid().text(grid().currentRow(), QStringLiteral("NOME")), QStringLiteral("C"));

        // keyClick sends both press and release, and keyReleased carries the key code.
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.first().first().toInt(), int(Qt::Key_Delete));
    }

    void bandsStandOverTheirVisibleColumns()
    {
        // CODMODELO is hidden, so the first band's two columns are CODVEICULO and PLACA, 60 + 150.
        // The second band covers CIDADE and UF, 200 + 300, and starts at CIDADE, index 3. The
        // columns total 770 pixels against a 400-pixel grid, so the view can scroll.
        grid().setColumns({{QStringLiteral("CODVEICULO"), QStringLiteral("Codigo"), 60},
                           {QStringLiteral("CODMODELO"), {}, 60, ColumnKind::Text, true},
                           {QStringLiteral("PLACA"), QStringLiteral("Placa"), 150},
                           {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 200},
                           {QStringLiteral("UF"), {}, 300}});
        grid().setBands({{QStringLiteral("Veiculo"), 2}, {QStringLiteral("Documentação"), 2}});
        showGrid(400, 200);
        const GridBandHeader *bands = grid().bandHeader();
        QVERIFY(bands->isVisible());
        QCOMPARE(bands->bands().at(0).title, QStringLiteral("Veiculo"));
        QCOMPARE(bands->bands().at(1).title, QStringLiteral("Documentação"));

        const auto check = [&] {
            const QRect veiculo = bands->bandRect(0).translated(bands->pos());
            const QRect documentacao = bands->bandRect(1).translated(bands->pos());
            QCOMPARE(veiculo.left(), columnLeftInGrid(grid(), 0));
            QCOMPARE(veiculo.width(), 60 + 150);
            QCOMPARE(documentacao.left(), columnLeftInGrid(grid(), 3));
            QCOMPARE(documentacao.width(), 200 + 300);
            // The bands sit wholly above the column titles.
            QVERIFY(veiculo.bottom() < grid().view()->horizontalHeader()->mapTo(&grid(), QPoint(0, 0)).y());
        };
        check();
        // The bands scroll with the columns.
        grid().view()->horizontalScrollBar()->setValue(grid().view()->horizontalScrollBar()->maximum());
        QVERIFY(columnLeftInGrid(grid(), 0) < 0);
        check();
        // An empty band list hides the band header.
        grid().setBands({});
        QVERIFY(!bands->isVisible());
    }
};
VANTREL_TEST(DataGridTest, Nothing)

class DataGridDatabaseTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;

    // Builds each row through a query with named binds. QTDE is always 2.5 and PAGOADIANTAMENTO
    // always 'S'.
    static void insertExpense(int id, const QVariant &date, const QVariant &value)
    {
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("INSERT INTO DESPESA (IDDESPESA, DATA, QTDE, VALOR, PAGOADIANTAMENTO) "
                                "VALUES (:id, :data, 2.5, :valor, 'S')"));
        q.bind(QStringLiteral("id"), id);
        q.bind(QStringLiteral("data"), date);
        q.bind(QStringLiteral("valor"), value);
        q.exec();
    }

private slots:
    // A fresh TestDatabase for each test, so the inserted rows do not carry over to another test.
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void loadsTypedValuesFromAQuery()
    {
        insertExpense(1, QDate(2020, 3, 5), 1234.56);
        // Id 2 gets a null date, which should sort last and show empty.
        insertExpense(2, QVariant(QMetaType(QMetaType::QDate)), 0.1);
        insertExpense(3, QDate(2019, 12, 1), 0.2);

        DataGrid grid;
        grid.setColumns(
            {{QStringLiteral("IDDESPESA"), QStringLiteral("Id"), 40, ColumnKind::Integer},
             {QStringLiteral("DATA"), QStringLiteral("Data"), 80, ColumnKind::Date},
             {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 60, ColumnKind::Number},
             {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, ColumnKind::Money, false, true}});
        // The query orders rows by IDDESPESA, but the grid re-sorts them by DATA on load. That
        // gives 3 (2019), 1 (2020), then 2 with its null date.
        grid.sortBy(QStringLiteral("DATA"));
        Query q = TConexao().CriarQuery();
        q.setSql(
            QStringLiteral("SELECT D.IDDESPESA, D.DATA, D.QTDE, D.VALOR, D.PAGOADIANTAMENTO FROM DESPESA D "
                           "ORDER BY D.IDDESPESA"));
        q.open();
        grid.load(q);

        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(columnTexts(grid, QStringLiteral("IDDESPESA")), (QStringList{"3", "1", "2"}));
        // Field names are matched without regard to case.
        QCOMPARE(grid.value(1, QStringLiteral("data")), QVariant(QDate(2020, 3, 5)));
        QCOMPARE(grid.text(1, QStringLiteral("DATA")), QStringLiteral("05/03/2020"));
        QVERIFY(!grid.value(2, QStringLiteral("DATA")).isValid());
        QCOMPARE(grid.text(2, QStringLiteral("DATA")), QString());
        QCOMPARE(grid.text(1, QStringLiteral("QTDE")), QStringLiteral("2,5"));
        QCOMPARE(grid.text(1, QStringLiteral("VALOR")), QStringLiteral("1234,56"));
        // PAGOADIANTAMENTO is not among the columns, yet it stays readable by name.
        QCOMPARE(grid.text(0, QStringLiteral("PagoAdiantamento")), QStringLiteral("S"));
        QCOMPARE(grid.view()->model()->index(1, 3).data().toString(), QStringLiteral("R$ 1.234,56"));
        // Sums 1234.56 + 0.1 + 0.2 = 1234.86.
        QCOMPARE(grid.footerText(QStringLiteral("VALOR")), QStringLiteral("R$ 1.234,86"));
    }
};
VANTREL_TEST(DataGridDatabaseTest, Database)

#include "GridTest.moc"
