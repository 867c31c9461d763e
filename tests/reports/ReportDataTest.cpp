/*
 * Builds a real table with a NUMERIC(15,2) column, reads it back through a query into a report's
 * record set and checks the group footer's sum and average to the cent. The rows go in through
 * TConexao. RecordSet::read turns the open query into the body data. layOut and toPlainText then
 * render one group break on FILIAL.
 */
#include "TestDatabase.h"
#include "TestRunner.h"
#include "db/Decimal.h"
#include "db/Query.h"
#include "db/TConexao.h"
#include "reports/ReportDefinition.h"

#include <QTest>

using namespace report;

// Rows straight from a query, as the reports get them: NUMERIC columns come back as whatever
// the back end hands out (text, double), and the totals must come out the same on both.
class ReportDataTest : public QObject {
    Q_OBJECT

private slots:
    void groupTotalsFromTheDatabase()
    {
        testsupport::TestDatabase database;
        const TConexao conexao;
        conexao.execute(QStringLiteral("CREATE TABLE RELTESTE (ID INTEGER PRIMARY KEY, FILIAL VARCHAR(20), "
                                       "VALOR NUMERIC(15,2))"));
        // Captured by reference in the lambda, so each insert takes the next key, 1 to 303.
        int id = 0;
        const auto insert = [&](const QString &filial, const QVariant &valor) {
            conexao.execute(
                QStringLiteral("INSERT INTO RELTESTE (ID, FILIAL, VALOR) VALUES (:id, :filial, :valor)"),
                {{QStringLiteral("id"), ++id},
                 {QStringLiteral("filial"), filial},
                 {QStringLiteral("valor"), valor}});
        };
        // 300 rows of 0.10 must total exactly 30,00 and average 0,10, which summing binary doubles
        // 300 times need not give.
        for (int i = 0; i < 300; ++i)
            insert(QStringLiteral("1 - MATRIZ"), Decimal::fromPlainText(QStringLiteral("0.10")));
        // Branch 2 totals 9999999999999.99 + 0.01 = 10000000000000.00, past what NUMERIC(15,2)
        // holds. The null row counts as zero and as a line, so the average is 10000000000000.00 /
        // 3 = 3333333333333.33.
        insert(QStringLiteral("2 - FILIAL SUL"), Decimal::fromPlainText(QStringLiteral("9999999999999.99")));
        insert(QStringLiteral("2 - FILIAL SUL"), Decimal::fromPlainText(QStringLiteral("0.01")));
        insert(QStringLiteral("2 - FILIAL SUL"), QVariant());

        // ORDER BY ID keeps insertion order; groups break on each change of FILIAL, so this order
        // decides the groups.
        Query query = conexao.open(QStringLiteral("SELECT FILIAL, VALOR FROM RELTESTE ORDER BY ID"));
        ReportDefinition def;
        def.body.data = RecordSet::read(query);
        Group filial;
        filial.breakField = QStringLiteral("FILIAL");
        filial.footer.elements << Element::field(0, 0, 50, QStringLiteral("FILIAL"))
                               << Element::sum(60, 0, 50, QStringLiteral("VALOR"), ColumnKind::Money)
                               << Element::average(120, 0, 50, QStringLiteral("VALOR"), ColumnKind::Money);
        def.body.groups << filial;
        const QString text = toPlainText(layOut(def));
        QCOMPARE(text,
                 QStringLiteral("=== pagina 1 ===\n"
                                "1 - MATRIZ | R$ 30,00 | R$ 0,10\n"
                                "2 - FILIAL SUL | R$ 10.000.000.000.000,00 | R$ 3.333.333.333.333,33\n"));
    }
};

VANTREL_TEST(ReportDataTest, Database)

#include "ReportDataTest.moc"
