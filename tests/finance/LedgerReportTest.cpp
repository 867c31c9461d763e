/*
 * Checks the bank ledger report against a test database: the page setup of its definition, the
 * totals line of each bank, the bank and period filters, and the account heading repeated on every
 * page. Each test gets a fresh TestDatabase with the cadastros rows seeded, posts transactions
 * through the fixture, builds a document with report::ledgerDocument at one fixed print time and
 * reads its plain-text rendering. Totals and headings are compared as text in Brazilian number
 * format, and one test also compares the whole document with a stored golden file.
 */
#include "finance/LedgerReport.h"

#include "Golden.h"
#include "LedgerFixture.h"
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"

#include <QTest>

#include <memory>

using namespace ledgerfixture;

namespace {

// One fixed print time keeps the "Relatório Emitidor" line, and so the golden output, the same on
// every run.
const QDateTime printedAt(QDate(2026, 3, 31), QTime(17, 45, 12));
const LedgerFilter march = LedgerFilter::period(QDate(2026, 3, 1), QDate(2026, 3, 31));

// The lines of the document that carry the totals.
QStringList totalLines(const report::ReportDocument &document)
{
    // Keeps only the lines that start with "Totais:", in document order, so there is one entry for
    // each bank block.
    QStringList totals;
    for (const QString &line : report::toPlainText(document).split('\n'))
        if (line.startsWith(QStringLiteral("Totais:")))
            totals << line;
    return totals;
}

// Banks interleaved by date and number, amounts that do not add up exactly in binary fractions.
void interleavedPostings()
{
    // Bank 1 gets 0.10, 0.20, 0.0 and 0.05 in credits and -1000.35 in debits; bank 2 gets
    // 1234567.89 in credits and -0.01 and -234567.88 in debits, on dates that alternate between
    // the two banks.
    post({1, 1, 1, 0.10, at(1), 1, 1, 1, 5, "DEPOSITO INICIAL"});
    post({2, 2, 3, 1234567.89, at(2), 1, 1, 3, 10, "TRANSFERENCIA DA MATRIZ"});
    post({3, 1, 1, 0.20, at(3), 1, 1, 2, 0, "RECEBIMENTO CLIENTE"});
    post({4, 2, 3, -0.01, at(4), 5, 1, 0, 0, "TARIFA"});
    post({5, 1, 2, -1000.35, at(5), 4, 1, 1, 5, "PAGAMENTO POSTO SUL"});
    post({6, 1, 1, 0.0, at(6), 1, 1, 1, 5, "ESTORNO"});
    post({7, 2, 3, -234567.88, at(7), 4, 1, 3, 10, "ADIANTAMENTO MOTORISTA"});
    post({8, 1, 2, 0.05, at(8), 1, 1, 1, 5, "JUROS"});
}

} // namespace

class LedgerReportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TestDatabase> m_db;

private slots:
    void init()
    {
        // A new database for each test, so rows posted by one test never reach the next.
        m_db = std::make_unique<testsupport::TestDatabase>();
        cadastros();
    }
    void cleanup() { m_db.reset(); }

    void pageIsA4LandscapeWithItsMargins()
    {
        // Built with no rows, because only the page setup and the title of the definition are
        // checked.
        const report::ReportDefinition def = report::ledgerReport({}, printedAt);
        QCOMPARE(def.pageSize, QPageSize::A4);
        QCOMPARE(def.orientation, QPageLayout::Landscape);
        QCOMPARE(def.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
        QCOMPARE(def.title, "Transações Bancária");
    }

    // Interleaved banks print once each, with their credit, debit and net sums to the cent.
    void totalsPerBankToTheCent()
    {
        interleavedPostings();
        const report::ReportDocument document = report::ledgerDocument(TConexao(), march, printedAt);
        // Bank 1 sums to credits 0.35, debits -1000.35 and net -1000.00; bank 2 sums to
        // 1234567.89, -0.01 - 234567.88 = -234567.89 and net 1000000.00. This proves the sums come
        // out to the exact cent.
        QCOMPARE(totalLines(document), QStringList({"Totais: | 0,35 | -1.000,35 | -1.000,00",
                                                    "Totais: | 1.234.567,89 | -234.567,89 | "
                                                    "1.000.000,00"}));
        testsupport::compareWithGolden(document, "ledger-interleaved-banks");
    }

    // Only the bank asked for (the command line's choice), and nothing outside the period.
    void oneBankOnly()
    {
        interleavedPostings();
        // Posted on 1 April, so it is outside the March period; it is also in bank 1, which the
        // filter set below removes.
        post({9, 1, 1, 99.99, QDateTime(QDate(2026, 4, 1), QTime(8, 0)), 1});
        LedgerFilter filter = march;
        filter.banco = 2;
        const report::ReportDocument document = report::ledgerDocument(TConexao(), filter, printedAt);
        QCOMPARE(totalLines(document), QStringList({"Totais: | 1.234.567,89 | -234.567,89 | 1.000.000,00"}));
        // Bank 1's name must not appear anywhere in the text, headings included, not only in the
        // totals.
        QVERIFY(!report::toPlainText(document).contains("BANCO DO BRASIL"));
    }

    // The account's heading and captions go with it onto each page it continues on.
    void accountHeaderRepeatsOnEveryPage()
    {
        // 80 ids not divisible by 3 post 10.0 and 40 post -2.5, which gives credits 800, debits
        // -100 and net 700. Days run from 1 to 28, and 120 rows fill more than one page.
        for (int id = 1; id <= 120; ++id)
            post({id, 1, 1, id % 3 ? 10.0 : -2.5, at(1 + id % 28, 8, id % 60)});
        const report::ReportDocument document = report::ledgerDocument(TConexao(), march, printedAt);
        QVERIFY(document.pages.size() >= 2);
        // SkipEmptyParts drops the empty piece before the first marker, so there is one piece for
        // each page.
        const QStringList pages = report::toPlainText(document).split("=== pagina ", Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), document.pages.size());
        for (const QString &page : pages) {
            QVERIFY2(page.contains("Banco/Conta: | BANCO DO BRASIL / AG:1234 CONTA:5678-9"),
                     qPrintable(page));
            QVERIFY(page.contains(
                "ID | Data | Historico | Destinatario | Operação | Credito | Debito | Cred/Deb"));
            QVERIFY(page.contains("Relatório Emitidor: 31/03/2026 17:45:12"));
            // The expected page number comes from where the page sits in the split text. The
            // "Pagina: n de m" line makes each page's text unique, so indexOf finds the right one.
            QVERIFY(page.contains(
                QStringLiteral("Pagina: %1 de %2").arg(pages.indexOf(page) + 1).arg(pages.size())));
        }
        QCOMPARE(totalLines(document), QStringList({"Totais: | 800,00 | -100,00 | 700,00"}));
    }
};
VANTREL_TEST(LedgerReportTest, Database)

#include "LedgerReportTest.moc"
