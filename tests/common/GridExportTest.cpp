/*
 * Checks the grid export end to end by writing a sorted sample grid to xlsx and CSV and reading
 * the files back. readSheet unpacks the workbook with the external unzip tool and resolves each
 * sheet cell to its type and text, so the xlsx test can compare typed values, footer sums, styles
 * and layout. The CSV tests compare the exact lines, including quoting, decimal commas and the
 * footer, and check that hidden or moved view columns are respected. Further tests cover refused
 * paths, cancelling through the progress callback without leftovers, and the menu actions and
 * Ctrl+E fed by FakeUi's queued file names.
 */
#include "common/GridExport.h"

#include "FakeUi.h"
#include "TestRunner.h"
#include "common/DataGrid.h"
#include "common/RecordSet.h"
#include "common/UserError.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using testsupport::FakeUi;

namespace {

// Holds a semicolon, which is the CSV separator, and double quotes, so the CSV writer has to wrap
// this field in quotes and double the inner quotes.
const QString Quoted = QStringLiteral("Peças \"Ação\"; São João");

// One cell of a sheet: its type attribute ("s" shared or "inlineStr" inline string, "n" or empty for
// a number) and its value, strings already resolved.
struct Cell {
    QString type;
    QString value;
    bool isText() const { return type == QLatin1String("s") || type == QLatin1String("inlineStr"); }
};

// Runs unzip -p so the member comes out on standard output; a missing member, a nonzero exit or
// more than 10 s gives an empty array, and the readers below then find no elements.
QByteArray unzipped(const QString &archive, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The cells of the first sheet by reference (A1, B2...).
QMap<QString, Cell> readSheet(const QString &path, QByteArray *sheetXml = nullptr)
{
    QStringList shared;
    // Each si entry becomes one list item in file order, so a cell's index points straight at its
    // text; with no sharedStrings.xml the list stays empty.
    QXmlStreamReader strings(unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    const QByteArray xml = unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheetXml)
        *sheetXml = xml;
    QMap<QString, Cell> cells;
    QXmlStreamReader sheet(xml);
    // The reference and the cell carry over between XML events: a c start resets them and the c
    // end stores them, so a cell with neither v nor is is kept with an empty value.
    QString reference;
    Cell cell;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            reference = sheet.attributes().value(QLatin1String("r")).toString();
            cell = {sheet.attributes().value(QLatin1String("t")).toString(), {}};
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            cell.value = sheet.readElementText();
            // For shared cells v holds a list index; an index out of range resolves to an empty
            // string, not a crash.
            if (cell.type == QLatin1String("s"))
                cell.value = shared.value(cell.value.toInt());
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("is")) {
            // Inline strings keep their text in child t elements, hence IncludeChildElements.
            cell.value = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (sheet.isEndElement() && sheet.name() == QLatin1String("c")) {
            cells.insert(reference, cell);
        }
    }
    return cells;
}

qint64 cents(const Cell &cell)
{
    // Compares money as whole cents so float noise cannot fail a test: "0.1" * 100 is
    // 10.000000000000002 and rounds to 10.
    return qRound64(cell.value.toDouble() * 100.0);
}

qint64 excelDay(const QDate &date)
{
    // Spreadsheet serial days count from 30 Dec 1899, so 1 Jan 1900 is day 2.
    return QDate(1899, 12, 30).daysTo(date);
}

// A grid like a search screen's: text with accents and quotes, money and distance with sums, a
// date and a stamp, a hidden field, and a null in each typed column.
std::unique_ptr<DataGrid> sampleGrid()
{
    auto grid = std::make_unique<DataGrid>();
    // The fifth flag is set only on Id, which the exports leave out, and the sixth only on Valor
    // and Km, the two columns that get footer sums.
    grid->setColumns({{QStringLiteral("NOME"), QStringLiteral("Fornecedor"), 120},
                      {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, ColumnKind::Money, false, true},
                      {QStringLiteral("KM"), QStringLiteral("Km"), 60, ColumnKind::Distance, false, true},
                      {QStringLiteral("DATA"), QStringLiteral("Data"), 80, ColumnKind::Date},
                      {QStringLiteral("SAIDA"), QStringLiteral("Saída"), 120, ColumnKind::DateTime},
                      {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 60, ColumnKind::Number},
                      {QStringLiteral("ID"), QStringLiteral("Id"), 40, ColumnKind::Integer, true}});
    // The third row's money is the string "0.2", yet the xlsx test expects a number cell worth 20
    // cents; its nulls in Km, Data and Qtde must stay blank.
    grid->setRecords(RecordSet(
        {QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("KM"),
         QStringLiteral("DATA"), QStringLiteral("SAIDA"), QStringLiteral("QTDE")},
        {{1, Quoted, 0.1, 150000, QDate(2026, 1, 15), QDateTime(QDate(2026, 1, 15), QTime(7, 30, 15)),
          0.1 + 0.2},
         {2, QStringLiteral("Posto Ipê"), 1234.56, 320, QDate(2025, 12, 31), QVariant(), 2.5},
         {3, QStringLiteral("Borracharia"), QStringLiteral("0.2"), QVariant(), QVariant(),
          QDateTime(QDate(2026, 2, 1), QTime(18, 0)), QVariant()}}));
    // The export follows the order the user chose: money going down.
    grid->sortBy(QStringLiteral("VALOR"), Qt::DescendingOrder);
    // After the descending sort the data rows are Posto Ipê (1234.56), Borracharia (0.2) and the
    // quoted name (0.1).
    return grid;
}

QStringList directoryEntries(const QString &path)
{
    // Hidden entries are listed too, so a leftover temporary file would still make the comparisons
    // fail.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class GridExportTest : public QObject {
    Q_OBJECT

private slots:
    void xlsxHoldsTypedValuesAndFooter()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("viagens.xlsx"));
        auto grid = sampleGrid();
        QVERIFY(grid->exportTo(path, gridexport::Format::Xlsx));

        QByteArray xml;
        const QMap<QString, Cell> cells = readSheet(path, &xml);
        // Titles; the hidden Id is left out.
        const QStringList titles{"Fornecedor", "Valor", "Km", "Data", "Saída", "Qtde"};
        for (int c = 0; c < titles.size(); ++c) {
            // Builds A1 to F1 for the six visible titles.
            const QString ref = QChar('A' + c) + QStringLiteral("1");
            QVERIFY(cells.value(ref).isText());
            QCOMPARE(cells.value(ref).value, titles.at(c));
        }
        // No seventh title, because the hidden Id column is dropped.
        QVERIFY(!cells.contains(QStringLiteral("G1")));

        // Rows in the grid's order: 1234,56 / 0,20 / 0,10.
        QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("Posto Ipê"));
        QCOMPARE(cells.value(QStringLiteral("A4")).value, Quoted);
        QVERIFY(cells.value(QStringLiteral("A4")).isText());
        const QList<qint64> money{123456, 20, 10};
        for (int r = 0; r < money.size(); ++r) {
            // B2 to B4; every money cell must be numeric, including the one built from the string
            // "0.2".
            const Cell cell = cells.value(QStringLiteral("B%1").arg(r + 2));
            QVERIFY2(cell.type.isEmpty() || cell.type == QLatin1String("n"), qPrintable(cell.type));
            QCOMPARE(cents(cell), money.at(r));
        }
        QCOMPARE(cells.value(QStringLiteral("C4")).value.toDouble(), 150000.0);
        // C3 is Borracharia's null distance: the exporter writes no cell element for it.
        QVERIFY(!cells.contains(QStringLiteral("C3"))); // null distance stays blank
        QCOMPARE(cells.value(QStringLiteral("D2")).value.toDouble(), double(excelDay(QDate(2025, 12, 31))));
        // A stamp is a serial day plus a fraction of a day: the whole part gives the date and the
        // fraction times 86400 gives 27015 s, which is 07:30:15.
        const double departure = cells.value(QStringLiteral("E4")).value.toDouble();
        QCOMPARE(qint64(departure), excelDay(QDate(2026, 1, 15)));
        QCOMPARE(qRound((departure - qint64(departure)) * 86400), 7 * 3600 + 30 * 60 + 15);
        // The stored 0.30000000000000004 must be written as 0.3.
        QCOMPARE(cells.value(QStringLiteral("F4")).value, QStringLiteral("0.3")); // no binary noise

        // Footer: the grid's cent sums as numbers, one row under the data.
        QCOMPARE(cents(cells.value(QStringLiteral("B5"))), 123486);
        QVERIFY(!cells.value(QStringLiteral("B5")).isText());
        QCOMPARE(cells.value(QStringLiteral("C5")).value.toDouble(), 150320.0);
        // The text column has no sum, so the footer leaves A5 out entirely.
        QVERIFY(!cells.contains(QStringLiteral("A5")));

        // Money, date formats, the frozen title row and fitted widths are in the file.
        const QByteArray styles = unzipped(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains("&quot;R$ &quot;#,##0.00;-&quot;R$ &quot;#,##0.00"));
        QVERIFY(styles.contains("dd/mm/yyyy hh:mm:ss"));
        QVERIFY(xml.contains("state=\"frozen\""));
        QVERIFY(xml.contains("<col "));
        // Only the finished file may remain in the folder.
        QCOMPARE(directoryEntries(dir.path()), QStringList{"viagens.xlsx"});
    }

    void csvForBrazilianSpreadsheets()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("viagens.csv"));
        auto grid = sampleGrid();
        QVERIFY(grid->exportTo(path, gridexport::Format::Csv));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Starts with a UTF-8 byte order mark, and the lines are split on CRLF after it.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        // The 0.1 + 0.2 of a binary sum comes out as the grid shows it.
        QCOMPARE(lines, (QStringList{
                            "Fornecedor;Valor;Km;Data;Saída;Qtde",
                            "Posto Ipê;1234,56;320;31/12/2025;;2,5",
                            "Borracharia;0,20;;;01/02/2026 18:00:00;",
                            "\"Peças \"\"Ação\"\"; São João\";0,10;150000;15/01/2026;15/01/2026 07:30:15;0,3",
                            ";1234,86;150320;;;",
                            "",
                        }));
    }

    void columnsFollowTheUsersOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.csv"));
        auto grid = sampleGrid();
        // Moves visual section 3, Data, to the front, which only reorders the view, not the grid's
        // columns.
        grid->view()->horizontalHeader()->moveSection(3, 0); // Data first
        grid->view()->setColumnHidden(2, true);              // Km hidden by the user
        QVERIFY(grid->exportTo(path, gridexport::Format::Csv));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("Data;Fornecedor;Valor;Saída;Qtde"));
        // The footer follows the same view: Km's sum is gone with its column and Valor's total is
        // third.
        QCOMPARE(lines.value(4), QStringLiteral(";;1234,86;;"));
    }

    void unwritablePathIsRefused_data()
    {
        // Both formats run the same refusal checks.
        QTest::addColumn<gridexport::Format>("format");
        QTest::newRow("xlsx") << gridexport::Format::Xlsx;
        QTest::newRow("csv") << gridexport::Format::Csv;
    }
    void unwritablePathIsRefused()
    {
        QFETCH(gridexport::Format, format);
        QTemporaryDir dir;
        auto grid = sampleGrid();

        // A folder that does not exist.
        const QString missing = dir.filePath(QStringLiteral("nao-existe/viagens.x"));
        try {
            grid->exportTo(missing, format);
            QFAIL("no error");
        } catch (const UserError &error) {
            // The message shows the path with native separators.
            QCOMPARE(error.text(), QStringLiteral("Não foi possível salvar o arquivo em %1.")
                                       .arg(QDir::toNativeSeparators(missing)));
        }

        // The name is taken by a folder: it stays as it was, and nothing is left beside it.
        const QString taken = dir.filePath(QStringLiteral("ocupado"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ocupado")));
        QFile inside(taken + QStringLiteral("/antigo.txt"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("antigo");
        inside.close();
        // Exporting onto a folder's name must throw and neither replace the folder nor leave a
        // stray file next to it.
        QVERIFY_THROWS_EXCEPTION(UserError, grid->exportTo(taken, format));
        QCOMPARE(directoryEntries(dir.path()), QStringList{"ocupado"});
        QCOMPARE(directoryEntries(taken), QStringList{"antigo.txt"});
    }

    // Reuses the same two formats.
    void cancelLeavesNothing_data() { unwritablePathIsRefused_data(); }
    void cancelLeavesNothing()
    {
        QFETCH(gridexport::Format, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grande"));
        gridexport::Table table;
        table.columns = {{QStringLiteral("NOME"), {}, 100},
                         {QStringLiteral("VALOR"), {}, 100, ColumnKind::Money}};
        table.rowCount = 50000;
        // Builds a table directly, without a DataGrid; 50000 rows give the progress callback many
        // steps.
        table.value = [](int row, int c) {
            return c == 0 ? QVariant(QStringLiteral("linha %1").arg(row)) : QVariant(row);
        };
        table.footerCents = {{1, 1}};
        double reached = 0;
        // The callback records the last share and lets the export go on only while it is under
        // 0.4; once it returns false, write returns false.
        const bool done = gridexport::write(table, format, path, [&reached](double share) {
            reached = share;
            return share < 0.4;
        });
        QVERIFY(!done);
        // Progress must be reported finely enough that the stop lands before 0.6.
        QVERIFY(reached >= 0.4 && reached < 0.6);
        QVERIFY(directoryEntries(dir.path()).isEmpty());

        // A file already under the name is not touched by a cancelled export.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antigo");
        old.close();
        // A callback that refuses at once must leave the existing file's bytes exactly as they
        // were.
        QVERIFY(!gridexport::write(table, format, path, [](double) { return false; }));
        QCOMPARE(directoryEntries(dir.path()), QStringList{"grande"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("antigo"));
    }

    void menuAndShortcutAskForTheFileName()
    {
        QTemporaryDir dir;
        FakeUi ui;
        auto grid = sampleGrid();
        grid->setUi(&ui);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        const QList<QAction *> actions = grid->view()->actions();
        // The grid adds exactly these two actions, shown through the view's context menu.
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Exportar para Excel…"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Exportar CSV…"));
        QCOMPARE(grid->view()->contextMenuPolicy(), Qt::ActionsContextMenu);

        // Ctrl+E on the grid; the extension is added to a bare name.
        ui.fileNames = {dir.filePath(QStringLiteral("planilha"))};
        grid->view()->setFocus();
        // Ctrl+E runs the Excel export and adds .xlsx to the bare name.
        QTest::keyClick(grid->view(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(ui.fileNames.isEmpty());
        QCOMPARE(readSheet(dir.filePath(QStringLiteral("planilha.xlsx"))).value(QStringLiteral("A4")).value,
                 Quoted);

        // Giving up on the name writes nothing; a failure is shown, once, in Portuguese.
        actions.at(1)->trigger();
        ui.fileNames = {dir.filePath(QStringLiteral("nao-existe/a.csv"))};
        actions.at(1)->trigger();
        QCOMPARE(directoryEntries(dir.path()), QStringList{"planilha.xlsx"});
        // Only the failed save of the second CSV attempt produced a message.
        QCOMPARE(ui.texts(),
                 QStringList{QStringLiteral("Não foi possível salvar o arquivo em %1.")
                                 .arg(QDir::toNativeSeparators(dir.filePath("nao-existe/a.csv")))});
    }
};
VANTREL_TEST(GridExportTest, Nothing)

#include "GridExportTest.moc"
