/*
 * Runs LedgerStore against a test database and checks the transactions query: its columns and
 * looked-up names, how the signed value splits into credit and debit, dangling references, the
 * counterparty chosen by kind, ordering and number padding, and the period, type, number and
 * branch filters. It also checks the print ordering, the seeded operation types and deletion. Each
 * test starts from a fresh TestDatabase seeded by cadastros and posts rows through the fixture's
 * post. The helpers listed, column and ids read rows back by running LedgerStore().transactions
 * and loading the query into a RecordSet.
 */
#include "finance/LedgerStore.h"

#include "LedgerFixture.h"
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "common/GridColumn.h"

#include <QTest>

#include <memory>

using namespace ledgerfixture;
using testsupport::countRows;
using testsupport::insertRow;

namespace {

// Loads every row of the query built for the filter into a RecordSet, so the tests can read any
// row and field by name.
RecordSet listed(const LedgerFilter &filter)
{
    Query query = LedgerStore().transactions(filter);
    return RecordSet::read(query);
}

// Returns one string for each row, in row order; it is empty when the filter matched nothing.
QStringList column(const RecordSet &rows, const QString &field)
{
    QStringList values;
    for (int r = 0; r < rows.rowCount(); ++r)
        values << rows.value(r, field).toString();
    return values;
}

QStringList ids(const RecordSet &rows)
{
    return column(rows, QStringLiteral("IDTRANSACOES"));
}

} // namespace

class LedgerStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        cadastros();
    }
    void cleanup() { m_db.reset(); }

    void everyColumnInItsOrderWithNamesLookedUp()
    {
        // Transaction 7 in bank 1, account 2, type 4, branch 12, with counterparty kind 3 and id
        // 10. Every name-lookup column therefore has a row to join to.
        post({7, 1, 2, -150.75, at(3, 9, 30), 4, 12, 3, 10, "PAGAMENTO DE FRETE"});
        const RecordSet rows = listed(LedgerFilter::all());
        // Upper-casing makes the check independent of the case of the names the query returns,
        // while the join still checks their order.
        QCOMPARE(rows.fields().join(",").toUpper(),
                 "IDTRANSACOES,DESCRICAO,DATA,FILIAL,FANTASIA,IDBANCO,BANCO,IDCONTA,CONTA,IDDESTINATARIO,"
                 "DESTINATARIO,TIPOOPERACAO,CREDITO,DEBITO,VALOR");
        QCOMPARE(rows.rowCount(), 1);
        const auto text = [&](const char *field) {
            return rows.value(0, field).toString();
        };
        // The number 7 is shown padded to four digits.
        QCOMPARE(text("IDTRANSACOES"), "0007");
        QCOMPARE(text("FILIAL"), "12");
        QCOMPARE(text("FANTASIA"), "FILIAL SANTOS");
        QCOMPARE(rows.value(0, "IDBANCO").toLongLong(), 1);
        QCOMPARE(text("BANCO"), "BANCO DO BRASIL");
        QCOMPARE(rows.value(0, "IDCONTA").toLongLong(), 2);
        QCOMPARE(text("CONTA"), "AG:1234 CONTA:1111-0");
        QCOMPARE(text("DESTINATARIO"), "JOAO DA SILVA");
        QCOMPARE(text("TIPOOPERACAO"), "PAGAMENTO");
        QCOMPARE(text("DESCRICAO"), "PAGAMENTO DE FRETE");
        // typed turns the stored value into a QDateTime, so the check does not depend on how the
        // date is stored.
        QCOMPARE(cellformat::typed(ColumnKind::DateTime, rows.value(0, "DATA")).toDateTime(), at(3, 9, 30));
        QCOMPARE(cellformat::toCents(rows.value(0, "CREDITO")), 0);
        // A value of -150.75 becomes -15075 cents in DEBITO and in VALOR, and CREDITO stays 0.
        QCOMPARE(cellformat::toCents(rows.value(0, "DEBITO")), -15075);
        QCOMPARE(cellformat::toCents(rows.value(0, "VALOR")), -15075);
    }

    // Credit and debit split the signed value; 0 is both.
    void creditAndDebit_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("credito");
        QTest::addColumn<qint64>("debito");
        // A value of 2500.1 gives credit 250010 cents; -0.01 gives debit -1 cent; zero gives 0 in
        // both columns.
        QTest::newRow("credit") << 2500.1 << qint64(250010) << qint64(0);
        QTest::newRow("debit") << -0.01 << qint64(0) << qint64(-1);
        QTest::newRow("zero") << 0.0 << qint64(0) << qint64(0);
    }
    void creditAndDebit()
    {
        QFETCH(double, valor);
        QFETCH(qint64, credito);
        QFETCH(qint64, debito);
        post({1, 1, 1, valor, at(2)});
        const RecordSet rows = listed(LedgerFilter::all());
        // Both columns hold a value, 0 when it does not apply, never null.
        QVERIFY(!rows.value(0, "CREDITO").isNull());
        QVERIFY(!rows.value(0, "DEBITO").isNull());
        QCOMPARE(cellformat::toCents(rows.value(0, "CREDITO")), credito);
        QCOMPARE(cellformat::toCents(rows.value(0, "DEBITO")), debito);
    }

    // A transaction whose references are gone is still listed, with empty names.
    void deletedReferencesListedWithEmptyNames()
    {
        // Bank 9, account 9, type 99, branch 77 and counterparty 404 have no rows in the seeded
        // tables.
        post({1, 9, 9, 10.0, at(2), 99, 77, 1, 404});
        const RecordSet rows = listed(LedgerFilter::all());
        QCOMPARE(rows.rowCount(), 1);
        for (const char *field :
             {"FANTASIA", "IDBANCO", "BANCO", "IDCONTA", "CONTA", "DESTINATARIO", "TIPOOPERACAO"})
            QVERIFY2(rows.value(0, field).isNull(), field);
        // FILIAL is the stored number, so it survives a lookup that found nothing, unlike
        // FANTASIA.
        QCOMPARE(rows.value(0, "FILIAL").toString(), "77");
    }

    void counterpartyByKind_data()
    {
        // QVariant columns let a row pass a null kind.
        QTest::addColumn<QVariant>("kind");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("shown");
        QTest::newRow("supplier") << QVariant(1) << QVariant(5) << QVariant("POSTO SUL");
        QTest::newRow("client") << QVariant(2) << QVariant(5) << QVariant("Não Existe");
        QTest::newRow("employee") << QVariant(3) << QVariant(10) << QVariant("JOAO DA SILVA");
        // An employee number read as a supplier's finds nothing.
        QTest::newRow("supplier id of an employee") << QVariant(1) << QVariant(10) << QVariant();
        QTest::newRow("kind 5") << QVariant(5) << QVariant(5) << QVariant();
        // A null Int as the kind, with id 0, must leave DESTINATARIO null.
        QTest::newRow("no kind") << QVariant(QMetaType(QMetaType::Int)) << QVariant(0) << QVariant();
    }
    void counterpartyByKind()
    {
        QFETCH(QVariant, kind);
        QFETCH(QVariant, id);
        QFETCH(QVariant, shown);
        post({1, 1, 1, 10.0, at(2), 1, 1, kind, id});
        const QVariant destinatario = listed(LedgerFilter::all()).value(0, "DESTINATARIO");
        // Null must match null; the text is compared only when a name is expected.
        QCOMPARE(destinatario.isNull(), shown.isNull());
        if (!shown.isNull())
            QCOMPARE(destinatario.toString(), shown.toString());
    }

    // Newest (highest number) first; numbers of more than four digits shown whole and sorted as numbers.
    void listedNewestFirstWithPaddedNumbers()
    {
        // Ordered by number, not by date: 123456 is dated day 1 but comes first. 9 and 42 are
        // padded to "0009" and "0042", and 10000 and 123456 are shown whole.
        post({9, 1, 1, 1.0, at(5)});
        post({123456, 1, 1, 1.0, at(1)});
        post({10000, 2, 3, 1.0, at(9)});
        post({42, 2, 3, 1.0, at(2)});
        QCOMPARE(ids(listed(LedgerFilter::all())), QStringList({"123456", "10000", "0042", "0009"}));
        // The same rows in the same order when they are reached through a March period.
        QCOMPARE(ids(listed(LedgerFilter::period(QDate(2026, 3, 1), QDate(2026, 3, 31)))),
                 QStringList({"123456", "10000", "0042", "0009"}));
    }

    // Both bounds are left out: midnight of the first day and 23:59:59 of the last.
    void periodBoundsAreStrict()
    {
        // The bounds are excluded: 00:00:00 on the 10th and 23:59:59 on the 20th drop out, as do
        // the 9th and the 21st, which leaves 2 and 3, highest first.
        post({1, 1, 1, 1.0, at(10, 0, 0, 0)});
        post({2, 1, 1, 1.0, at(10, 0, 0, 1)});
        post({3, 1, 1, 1.0, at(20, 23, 59, 58)});
        post({4, 1, 1, 1.0, at(20, 23, 59, 59)});
        post({5, 1, 1, 1.0, at(9, 23, 59, 59)});
        post({6, 1, 1, 1.0, at(21, 0, 0, 1)});
        QCOMPARE(ids(listed(LedgerFilter::period(QDate(2026, 3, 10), QDate(2026, 3, 20)))),
                 QStringList({"0003", "0002"}));
    }

    void periodAndTypeComparesTheTypeExactly()
    {
        // Type 1 lists as DEPOSITO and type 4 as PAGAMENTO; row 4 is a DEPOSITO in April, outside
        // the period.
        post({1, 1, 1, 100.0, at(2), 1});
        post({2, 1, 1, -30.0, at(3), 4});
        post({3, 1, 1, 50.0, at(4), 1});
        post({4, 1, 1, 70.0, QDateTime(QDate(2026, 4, 1), QTime(10, 0)), 1});
        const QDate from(2026, 3, 1), to(2026, 3, 31);
        QCOMPARE(ids(listed(LedgerFilter::periodAndType(from, to, "DEPOSITO"))),
                 QStringList({"0003", "0001"}));
        // A lower-case name matches nothing, and neither does an empty name, which is not read as
        // "any type".
        QCOMPARE(ids(listed(LedgerFilter::periodAndType(from, to, "deposito"))), QStringList());
        QCOMPARE(ids(listed(LedgerFilter::periodAndType(from, to, ""))), QStringList());
    }

    void numberAndBranchIgnoreThePeriod()
    {
        // Row 1 is dated 2020. Finding it by number 1 and by branch 12 shows that these filters
        // ignore dates.
        post({1, 1, 1, 1.0, QDateTime(QDate(2020, 1, 1), QTime(8, 0)), 1, 12});
        post({2, 1, 1, 1.0, at(2), 1, 1});
        post({123456, 1, 1, 1.0, at(3), 1, 12});
        QCOMPARE(ids(listed(LedgerFilter::number(123456))), QStringList({"123456"}));
        QCOMPARE(ids(listed(LedgerFilter::number(1))), QStringList({"0001"}));
        // Number 3 does not exist, and number 1 matches only the whole number 1, not 123456.
        QCOMPARE(ids(listed(LedgerFilter::number(3))), QStringList());
        QCOMPARE(ids(listed(LedgerFilter::branch(12))), QStringList({"123456", "0001"}));
        QCOMPARE(ids(listed(LedgerFilter::branch(99))), QStringList());
    }

    // The printed order: bank, account, newest first, whatever the list's order; gone banks last.
    void printedByBankThenAccountThenNewest()
    {
        // Expected order: bank 1 account 1 (5, 3), bank 1 account 2 (7, 2), bank 2 account 3 (4,
        // 1), and last 6, whose bank 9 has no row.
        post({1, 2, 3, 1.0, at(1)});
        post({2, 1, 2, 1.0, at(2)});
        post({3, 1, 1, 1.0, at(3)});
        post({4, 2, 3, 1.0, at(4)});
        post({5, 1, 1, 1.0, at(5)});
        post({6, 9, 9, 1.0, at(6)});
        post({7, 1, 2, 1.0, at(7)});
        LedgerFilter filter = LedgerFilter::period(QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(ids(LedgerStore().printedRows(filter)),
                 QStringList({"0005", "0003", "0007", "0002", "0004", "0001", "0006"}));
        // With banco set, printedRows keeps only bank 1's rows, in the same order.
        filter.banco = 1;
        QCOMPARE(ids(LedgerStore().printedRows(filter)), QStringList({"0005", "0003", "0007", "0002"}));
    }

    void operationTypesAsSeeded()
    {
        const QStringList types = LedgerStore().operationTypes();
        QVERIFY(types.size() >= 5);
        // The seeded types come back with DEPOSITO first.
        QCOMPARE(types.first(), "DEPOSITO");
        QVERIFY(types.contains("TARIFA BANCARIA"));
    }

    void deleteActsOnTheWholeNumberAndSaysWhetherItDeletedARow()
    {
        // 12345 and 1234 share their first four digits. Deleting 12345 must leave 1234, so the
        // match is on the whole number; a second delete finds no row and returns false.
        post({12345, 1, 1, 1.0, at(1)});
        post({1234, 1, 1, 1.0, at(2)});
        QVERIFY(LedgerStore().deleteTransaction(12345));
        QCOMPARE(ids(listed(LedgerFilter::all())), QStringList({"1234"}));
        QVERIFY(!LedgerStore().deleteTransaction(12345));
        QCOMPARE(countRows("TRANSACOES"), 1);
    }
};
VANTREL_TEST(LedgerStoreTest, Database)

#include "LedgerStoreTest.moc"
