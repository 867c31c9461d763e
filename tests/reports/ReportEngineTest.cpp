#include "FakeUi.h"
#include "PdfText.h"
#include "TestRunner.h"
#include "app/QtUi.h"
#include "common/UserError.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace report;
using testsupport::pdfInfo;
using testsupport::pdfText;

namespace {

RecordSet rows(const QStringList &fields, const QList<QVariantList> &values)
{
    return RecordSet(fields, values);
}

// An A6 page (105 x 148 mm) with 10 mm margins, a 10 mm page header and footer and 10 mm bands:
// 108 mm of body, so ten detail lines fit on a page and the eleventh starts the next.
ReportDefinition smallReport(const RecordSet &data)
{
    ReportDefinition def;
    def.title = QStringLiteral("Teste");
    def.pageSize = QPageSize::A6;
    def.margins = QMarginsF(10, 10, 10, 10);
    def.pageHeader.height = 10;
    def.pageHeader.elements << Element::caption(0, 0, 40, QStringLiteral("Relatório de teste"))
                            << Element::pageNumber(45, 0, 40);
    def.pageFooter.height = 10;
    def.pageFooter.elements << Element::hline(0, 0, 85)
                            << Element::caption(0, 2, 85, QStringLiteral("Rodapé"));
    def.body.data = data;
    Group filial;
    filial.breakField = QStringLiteral("FILIAL");
    filial.header.height = 10;
    filial.header.elements << Element::computed(0, 0, 85, [](const BandContext &c) {
        return QStringLiteral("Filial: ") + c.value("FILIAL").toString();
    });
    filial.footer.height = 10;
    filial.footer.elements << Element::caption(0, 0, 20, QStringLiteral("Totais:"))
                           << Element::sum(25, 0, 30, QStringLiteral("VALOR"), ColumnKind::Money)
                           << Element::average(60, 0, 25, QStringLiteral("VALOR"), ColumnKind::Money);
    def.body.groups << filial;
    def.body.detail.height = 10;
    def.body.detail.elements << Element::field(0, 0, 40, QStringLiteral("VEICULO"))
                             << Element::field(45, 0, 40, QStringLiteral("VALOR"), ColumnKind::Money,
                                               Qt::AlignRight);
    def.body.summary.height = 10;
    def.body.summary.elements << Element::caption(0, 0, 20, QStringLiteral("Geral:"))
                              << Element::sum(25, 0, 30, QStringLiteral("VALOR"), ColumnKind::Money);
    return def;
}

// `count` vehicles of one branch, each worth 10,00.
QList<QVariantList> branch(const QString &filial, int count)
{
    QList<QVariantList> list;
    for (int i = 1; i <= count; ++i)
        list << QVariantList{filial, QStringLiteral("%1%2").arg(filial).arg(i), 10.0};
    return list;
}

const QStringList vehicleFields{QStringLiteral("FILIAL"), QStringLiteral("VEICULO"), QStringLiteral("VALOR")};

QStringList pageLines(const ReportDocument &doc, int page)
{
    ReportDocument one = doc;
    one.pages = {doc.pages.at(page)};
    QStringList lines = toPlainText(one).trimmed().split(QLatin1Char('\n'));
    lines.removeFirst(); // "=== pagina 1 ==="
    return lines;
}

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT

private slots:
    // A group longer than a page goes on under the repeated page header; the next group's header
    // does not stay alone at the bottom; totals and page numbers are those of the whole document.
    void groupsSplitAcrossPages()
    {
        const ReportDocument doc = layOut(smallReport(rows(vehicleFields, branch("A", 12) + branch("B", 4))));
        const QString expected = QStringLiteral(R"(=== pagina 1 ===
Relatório de teste | Pagina: 1 de 3
Filial: A
A1 | R$ 10,00
A2 | R$ 10,00
A3 | R$ 10,00
A4 | R$ 10,00
A5 | R$ 10,00
A6 | R$ 10,00
A7 | R$ 10,00
A8 | R$ 10,00
A9 | R$ 10,00
----
Rodapé
=== pagina 2 ===
Relatório de teste | Pagina: 2 de 3
A10 | R$ 10,00
A11 | R$ 10,00
A12 | R$ 10,00
Totais: | R$ 120,00 | R$ 10,00
Filial: B
B1 | R$ 10,00
B2 | R$ 10,00
B3 | R$ 10,00
B4 | R$ 10,00
Totais: | R$ 40,00 | R$ 10,00
----
Rodapé
=== pagina 3 ===
Relatório de teste | Pagina: 3 de 3
Geral: | R$ 160,00
----
Rodapé
)");
        QCOMPARE(toPlainText(doc), expected);
        // The footer sits at the bottom of every page, whatever the body left free.
        for (const ReportPage &page : doc.pages)
            QCOMPARE(page.items.at(page.items.size() - 2).box.top(), 148.0 - 10 - 10);
    }

    // A group that asks for it has its header again at the top of each page it goes on to, the
    // group's totals included; one that does not, as above, has none.
    void groupHeaderRepeatedOnEachPageItGoesOn()
    {
        ReportDefinition def = smallReport(rows(vehicleFields, branch("A", 12) + branch("B", 4)));
        def.body.groups.first().repeatHeader = true;
        const ReportDocument doc = layOut(def);
        QCOMPARE(doc.pages.size(), 3);
        QCOMPARE(pageLines(doc, 0).mid(0, 3),
                 (QStringList{"Relatório de teste | Pagina: 1 de 3", "Filial: A", "A1 | R$ 10,00"}));
        QCOMPARE(pageLines(doc, 1).mid(0, 3),
                 (QStringList{"Relatório de teste | Pagina: 2 de 3", "Filial: A", "A10 | R$ 10,00"}));
        QCOMPARE(pageLines(doc, 1).mid(5, 6),
                 (QStringList{"Totais: | R$ 120,00 | R$ 10,00", "Filial: B", "B1 | R$ 10,00", "B2 | R$ 10,00",
                              "B3 | R$ 10,00", "B4 | R$ 10,00"}));
        QCOMPARE(pageLines(doc, 2).mid(0, 4),
                 (QStringList{"Relatório de teste | Pagina: 3 de 3", "Filial: B",
                              "Totais: | R$ 40,00 | R$ 10,00", "Geral: | R$ 160,00"}));
    }

    void groupHeaderIsNotLeftAloneAtThePageBottom()
    {
        // Header, 7 lines and footer of A fill 90 mm; B's header would fit in the 18 mm left, its
        // first line would not.
        const ReportDocument doc = layOut(smallReport(rows(vehicleFields, branch("A", 7) + branch("B", 3))));
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(pageLines(doc, 0).at(pageLines(doc, 0).size() - 3),
                 QStringLiteral("Totais: | R$ 70,00 | R$ 10,00"));
        QCOMPARE(pageLines(doc, 1).at(1), QStringLiteral("Filial: B"));
        QCOMPARE(pageLines(doc, 1).at(2), QStringLiteral("B1 | R$ 10,00"));
    }

    // Nested groups: an inner group closes whenever the outer one does, even with the same value;
    // groups break on change, not on sorted order, so a branch coming back is a new group.
    void nestedGroupsBreakOnEveryChange()
    {
        ReportDefinition def =
            smallReport(rows({"FILIAL", "TIPO", "VEICULO", "VALOR"}, {{"A", "X", "1", 1.0},
                                                                      {"A", "X", "2", 2.0},
                                                                      {"A", "Y", "3", 4.0},
                                                                      {"B", "Y", "4", 8.0},
                                                                      {"A", "Y", "5", 16.0}}));
        def.pageSize = QPageSize::A4;
        Group tipo;
        tipo.breakField = QStringLiteral("TIPO");
        tipo.footer.elements << Element::computed(0, 0, 30, [](const BandContext &c) {
            return QStringLiteral("Tipo %1 (%2)").arg(c.value("TIPO").toString()).arg(c.count());
        }) << Element::sum(40, 0, 30, QStringLiteral("VALOR"), ColumnKind::Number);
        def.body.groups << tipo;
        def.body.groups[0].footer.elements = {
            Element::sum(40, 0, 30, QStringLiteral("VALOR"), ColumnKind::Number)};
        def.body.detail.elements = {Element::field(0, 0, 30, QStringLiteral("VEICULO"))};
        QStringList lines = pageLines(layOut(def), 0);
        lines = lines.mid(1, lines.size() - 3); // the page header and footer apart
        const QStringList expected{"Filial: A", "1",
                                   "2",         "Tipo X (2) | 3,00",
                                   "3",         "Tipo Y (1) | 4,00",
                                   "7,00",      "Filial: B",
                                   "4",         "Tipo Y (1) | 8,00",
                                   "8,00",      "Filial: A",
                                   "5",         "Tipo Y (1) | 16,00",
                                   "16,00",     "Geral: | R$ 31,00"};
        QCOMPARE(lines, expected);
    }

    // Every amount counts at the cent it shows, so no sum drifts however many rows add up.
    void sumsAndAveragesAreExactToTheCent_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<qint64>("average");
        QVariantList tenths;
        for (int i = 0; i < 1000; ++i)
            tenths << 0.1;
        QTest::newRow("a thousand tenths") << tenths << qint64(10000) << qint64(10);
        QTest::newRow("binary fractions") << QVariantList{0.1, 0.2, 0.7} << qint64(100) << qint64(33);
        QTest::newRow("half a cent rounds away from zero")
            << QVariantList{0.01, 0.02} << qint64(3) << qint64(2);
        QTest::newRow("negative half cent") << QVariantList{-0.01, -0.02} << qint64(-3) << qint64(-2);
        QTest::newRow("null counts as zero, and as a line")
            << QVariantList{10.0, QVariant()} << qint64(1000) << qint64(500);
        QTest::newRow("decimal text from the database")
            << QVariantList{"1234.565", "0.005"} << qint64(123458) << qint64(61729);
        QTest::newRow("no rows") << QVariantList{} << qint64(0) << qint64(0);
    }
    void sumsAndAveragesAreExactToTheCent()
    {
        QFETCH(QVariantList, values);
        QFETCH(qint64, sum);
        QFETCH(qint64, average);
        QList<QVariantList> data;
        for (const QVariant &value : values)
            data << QVariantList{value};
        Section section;
        section.data = rows({"VALOR"}, data);
        BandContext c;
        c.section = &section;
        c.firstRow = 0;
        c.lastRow = int(values.size()) - 1;
        QCOMPARE(c.sumCents("VALOR"), sum);
        QCOMPARE(c.averageCents("VALOR"), average);
    }

    // Computed fields read like the data's own, totals included.
    void computedFieldsAreTotalled()
    {
        ReportDefinition def = smallReport(rows(vehicleFields, branch("A", 3)));
        def.body.computed.insert(QStringLiteral("DOBRO"), [](const RecordSet &data, int row) {
            return QVariant(data.value(row, QStringLiteral("VALOR")).toDouble() * 2);
        });
        def.body.detail.elements << Element::field(0, 5, 40, QStringLiteral("DOBRO"), ColumnKind::Number);
        def.body.summary.elements << Element::sum(60, 0, 25, QStringLiteral("DOBRO"), ColumnKind::Number);
        const QString text = toPlainText(layOut(def));
        QVERIFY2(text.contains(QStringLiteral("\n20,00\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Geral: | R$ 30,00 | 60,00")), qPrintable(text));
    }

    // A detail line grows with its wrapped text, pushes the next line down and moves to the next
    // page whole when it no longer fits.
    void detailLinesGrowWithWrappedText()
    {
        const QString longText =
            QStringLiteral("uma observação bastante longa que não cabe numa linha só da coluna "
                           "e continua por mais algumas palavras até ocupar várias linhas");
        QList<QVariantList> data = branch("A", 9);
        data[8][1] = longText;
        ReportDefinition def = smallReport(rows(vehicleFields, data));
        def.body.detail.elements[0].wrap = true;
        def.body.detail.elements[0].width = 30;
        const ReportDocument doc = layOut(def);

        const QStringList wrapped = wrapText(longText, {}, 30);
        QVERIFY2(wrapped.size() >= 4, qPrintable(wrapped.join('|')));
        QCOMPARE(wrapped.join(QLatin1Char(' ')), longText);
        QVERIFY(lineHeight({}) * wrapped.size() > 18);
        // Header + 8 lines fill 90 mm of the 108; the grown ninth line does not fit after them.
        QCOMPARE(doc.pages.size(), 2);
        const QStringList second = pageLines(doc, 1);
        QCOMPARE(second.mid(1, wrapped.size()).first(), wrapped.first() + QStringLiteral(" | R$ 10,00"));
        QCOMPARE(second.mid(2, wrapped.size() - 1), wrapped.mid(1));
        QCOMPARE(second.at(wrapped.size() + 1), QStringLiteral("Totais: | R$ 90,00 | R$ 10,00"));
        // The footer starts below the last wrapped line.
        double lastText = 0, footer = 0;
        for (const ReportItem &item : doc.pages.at(1).items) {
            if (item.text == wrapped.last())
                lastText = item.box.bottom();
            if (item.text == QStringLiteral("Totais:"))
                footer = item.box.top();
        }
        QVERIFY(footer >= lastText - 1e-9);
    }

    // Sub-reports, each on its own rows, print one after another under their parent's line; a page
    // band can stay off a page (here: no footer on the first page).
    void subReportsFollowOneAnother()
    {
        ReportDefinition def;
        def.title = QStringLiteral("Viagem");
        def.pageHeader.elements << Element::computed(0, 0, 100, [](const BandContext &c) {
            return QStringLiteral("Viagem - ") + c.value("ID").toString();
        });
        def.pageFooter.height = 5;
        def.pageFooter.elements << Element::caption(0, 0, 50, QStringLiteral("Totais"));
        def.pageFooter.printWhen = [](const BandContext &c) {
            return c.page > 1;
        };
        def.body.data = rows({"ID"}, {{"00000037"}});
        def.body.detail.elements << Element::caption(0, 0, 50, QStringLiteral("Detalhe\nem duas linhas"));
        Section fuel;
        fuel.data = rows({"DATA", "PAGO"}, {{"01/02/2024", "S"}, {"02/02/2024", "N"}});
        fuel.title.elements << Element::caption(0, 0, 100, QStringLiteral("Controle de abastecimentos"));
        fuel.detail.elements << Element::field(0, 0, 30, QStringLiteral("DATA"))
                             << Element::checkBox(40, 0, 3, [](const BandContext &c) {
                                    return c.value("PAGO").toString() == QStringLiteral("S");
                                });
        Section expenses;
        expenses.data = rows({"ITEM"}, {{"PEDAGIO"}});
        expenses.title.elements << Element::caption(0, 0, 100, QStringLiteral("Controle de despesa"));
        expenses.detail.elements << Element::field(0, 0, 30, QStringLiteral("ITEM"));
        def.body.subReports << fuel << expenses;
        const QString expected = QStringLiteral(R"(=== pagina 1 ===
Viagem - 00000037
Detalhe
em duas linhas
Controle de abastecimentos
01/02/2024 | [x]
02/02/2024 | [ ]
Controle de despesa
PEDAGIO
)");
        QCOMPARE(toPlainText(layOut(def)), expected);
    }

    // A long layout tells how far it is, ends with the same pages as without being watched, and
    // stops when told to.
    void progressAndStopping()
    {
        const ReportDefinition def = smallReport(rows(vehicleFields, branch("A", 300) + branch("B", 200)));
        QList<double> told;
        const std::optional<ReportDocument> watched = layOut(def, [&](double done) {
            told << done;
            return true;
        });
        QVERIFY(watched);
        QCOMPARE(toPlainText(*watched), toPlainText(layOut(def)));
        QVERIFY2(told.size() > 10, qPrintable(QString::number(told.size())));
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        QCOMPARE(told.first(), 0.0);
        QCOMPARE(told.last(), 1.0);

        int calls = 0;
        QVERIFY(!layOut(def, [&](double done) { return ++calls < 3 && done < 1; }));
        QCOMPARE(calls, 3);
    }

    // The PDF holds every page as laid out; it is written whole or not at all.
    void pdfReadsBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext is missing: scripts/setup installs poppler-utils");
        QTemporaryDir dir;
        const ReportDocument doc = layOut(smallReport(rows(vehicleFields, branch("A", 12) + branch("B", 4))));
        const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
        writePdf(doc, path);
        const QString text = pdfText(path);
        QCOMPARE(text.count(QLatin1Char('\f')), 3);
        const QStringList pages = text.split(QLatin1Char('\f'));
        QVERIFY2(pages.at(0).contains(QStringLiteral("Pagina: 1 de 3")), qPrintable(pages.at(0)));
        QVERIFY2(pages.at(1).contains(QStringLiteral("R$ 120,00")), qPrintable(pages.at(1)));
        QVERIFY2(pages.at(2).contains(QStringLiteral("Geral:")), qPrintable(pages.at(2)));
        QVERIFY2(pages.at(2).contains(QStringLiteral("R$ 160,00")), qPrintable(pages.at(2)));

        // Printing takes the same road: a printer writing PDF gets the same pages.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
        printDocument(doc, printer);
        QCOMPARE(pdfText(printer.outputFileName()), text);

        // Landscape pages come out landscape.
        ReportDefinition wide = smallReport(rows(vehicleFields, branch("A", 1)));
        wide.orientation = QPageLayout::Landscape;
        const QString widePath = dir.filePath(QStringLiteral("largo.pdf"));
        writePdf(layOut(wide), widePath);
        const QString infoText = pdfInfo(widePath);
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(infoText);
        QVERIFY2(size.hasMatch(), qPrintable(infoText));
        QVERIFY2(qAbs(size.captured(1).toDouble() - 148 / 25.4 * 72) < 1 &&
                     qAbs(size.captured(2).toDouble() - 105 / 25.4 * 72) < 1,
                 qPrintable(infoText));

        // An unwritable place leaves the earlier file as it was and says why.
        QFile::remove(path);
        const QString missingFolder = dir.filePath(QStringLiteral("nao-existe/relatorio.pdf"));
        try {
            writePdf(doc, missingFolder);
            QFAIL("no error");
        } catch (const UserError &e) {
            QCOMPARE(e.text(), QStringLiteral("Não foi possível salvar o PDF em %1.").arg(missingFolder));
        }
        QVERIFY(!QFile::exists(missingFolder));
    }

    // The preview offers "Salvar PDF"; a failed save is told through the Ui and the preview stays.
    void previewSavesPdf()
    {
        testsupport::FakeUi ui;
        QTemporaryDir dir;
        ReportPreview preview(layOut(smallReport(rows(vehicleFields, branch("A", 2)))), ui);
        auto *toolbar = preview.findChild<QToolBar *>();
        QVERIFY(toolbar);
        QVERIFY(toolbar->actions().contains(preview.savePdfAction()));
        QCOMPARE(preview.savePdfAction()->text(), QStringLiteral("Salvar PDF"));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));

        preview.savePdf(dir.filePath(QStringLiteral("a.pdf")));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));
        const QString bad = dir.filePath(QStringLiteral("x/a.pdf"));
        preview.savePdf(bad);
        QCOMPARE(ui.log(),
                 QStringList{QStringLiteral("error \"Não foi possível salvar o PDF em %1.\"").arg(bad)});
        QVERIFY(preview.isVisible());
    }

    // The program's Ui shows the real preview, owned by the window that asked, modal until the
    // user leaves it (Escape here, delivered to the preview's own window).
    void realPreviewIsModalAndOwned()
    {
        QtUi ui;
        QWidget owner;
        owner.resize(400, 300);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QPointer<QPrintPreviewDialog> seen;
        bool wasModal = false;
        QTimer::singleShot(0, &owner, [&] {
            seen = owner.findChild<QPrintPreviewDialog *>(QStringLiteral("ReportPreview"));
            QTRY_VERIFY(seen && seen->isVisible());
            wasModal = seen->isModal() && QApplication::activeModalWidget() == seen;
            QTest::keyClick(seen->windowHandle(), Qt::Key_Escape);
        });
        // Never left open should the preview not be found.
        QTimer::singleShot(20000, &owner, [&] {
            if (auto *modal = QApplication::activeModalWidget())
                modal->close();
        });
        ui.showReport(layOut(smallReport(rows(vehicleFields, branch("A", 2)))), &owner);
        QVERIFY(seen.isNull()); // gone with showReport
        QVERIFY(wasModal);
    }
};

VANTREL_TEST(ReportEngineTest, Nothing)

#include "ReportEngineTest.moc"
