/*
 * Checks that RecordSet gives values back exactly as they were given, with the same type and
 * nullness, both for hand-built rows and for rows read from a database query. RecordSetTest feeds
 * typed values, repeated texts and a set built on another thread. Its text checks read each
 * column's code table through textCount, textCode and textAt, where -1 marks a cell that is null
 * or not text. RecordSetDatabaseTest inserts known rows through TConexao and compares
 * RecordSet::read, cell by cell, against a plain QSqlQuery running the same select.
 */
#include "common/RecordSet.h"

#include "TestDatabase.h"
#include "TestRunner.h"
#include "db/DbError.h"
#include "db/TConexao.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>
#include <thread>

using testsupport::TestDatabase;

namespace {

// Builds a null value that still carries the given type, so the checks can tell a null double from
// a null text.
QVariant null(QMetaType::Type type)
{
    return QVariant(QMetaType(type));
}

// Same type, same value, same nullness: what a screen reading the value could tell apart.
void compareExactly(const QVariant &actual, const QVariant &expected, const QByteArray &where)
{
    QVERIFY2(actual.metaType() == expected.metaType(),
             where + ": " + actual.metaType().name() + " instead of " + expected.metaType().name());
    QVERIFY2(actual.isNull() == expected.isNull(), where.constData());
    QVERIFY2(actual == expected,
             where + ": " + actual.toString().toUtf8() + " instead of " + expected.toString().toUtf8());
}

} // namespace

class RecordSetTest : public QObject {
    Q_OBJECT

private slots:
    void valuesReadBackAsGiven_data()
    {
        // Each data row is one column of values; the test stacks them under one another in VALOR.
        QTest::addColumn<QVariantList>("values");

        // Covers both ends of the qlonglong range, with a typed null between ordinary values.
        QTest::newRow("whole numbers of every width, nulls between")
            << QVariantList{qlonglong(0),
                            qlonglong(-1),
                            null(QMetaType::LongLong),
                            qlonglong(300),
                            qlonglong(-70000),
                            std::numeric_limits<qlonglong>::min(),
                            std::numeric_limits<qlonglong>::max()};
        QTest::newRow("int and unsigned")
            << QVariantList{7, -7, 4000000000u, qulonglong(18000000000000000000u)};
        // SQLite gives a decimal column's whole amounts as integers and the others as doubles.
        QTest::newRow("whole and decimal amounts mixed")
            << QVariantList{qlonglong(10), 10.5, 0.1, null(QMetaType::Double), qlonglong(-3), -0.0, 1e300};
        QTest::newRow("numeric as text, repeated")
            << QVariantList{QStringLiteral("1234.50"), QStringLiteral("0.10"), QStringLiteral("1234.50"),
                            null(QMetaType::QString), QStringLiteral("0.10")};
        QTest::newRow("dates") << QVariantList{QDate(2024, 2, 29), null(QMetaType::QDate), QDate(1, 1, 1),
                                               QDate(-44, 3, 15), QDate(2024, 2, 29)};
        QTest::newRow("date-times local and UTC")
            << QVariantList{QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 999)),
                            QDateTime(QDate(1969, 12, 31), QTime(0, 0, 0, 1), Qt::UTC),
                            null(QMetaType::QDateTime), QDateTime(QDate(1850, 6, 1), QTime(12, 0))};
        QTest::newRow("times and booleans")
            << QVariantList{QTime(0, 0), QTime(23, 59, 59, 999), true, false, null(QMetaType::Bool)};
        // Each of these must come back with its own type and nullness, including the untyped
        // QVariant().
        QTest::newRow("what has no store of its own") << QVariantList{
            QByteArray("\x00\x01", 2), QDate(), QDateTime(), QVariant(), null(QMetaType::Int)};
        QTest::newRow("only nulls") << QVariantList{null(QMetaType::QString), null(QMetaType::QString)};
        QTest::newRow("empty and accented texts")
            << QVariantList{QStringLiteral(""), QStringLiteral("ÁGUA"), QStringLiteral("agua"),
                            QStringLiteral("ÁGUA"), QStringLiteral("")};
    }

    void valuesReadBackAsGiven()
    {
        QFETCH(QVariantList, values);
        QList<QVariantList> rows;
        for (const QVariant &value : values)
            rows << QVariantList{value, QStringLiteral("x")};
        const RecordSet records({QStringLiteral("VALOR"), QStringLiteral("OUTRO")}, rows);

        QCOMPARE(records.rowCount(), values.size());
        for (int r = 0; r < values.size(); ++r) {
            // Each value is read three ways: by index, through isNull and through the whole row.
            // The second column is read by the lower-case name "outro", which the lookup accepts
            // for OUTRO.
            compareExactly(records.value(r, 0), values.at(r), "row " + QByteArray::number(r));
            QCOMPARE(records.isNull(r, 0), values.at(r).isNull());
            compareExactly(records.row(r).at(0), values.at(r), "row() " + QByteArray::number(r));
            QCOMPARE(records.value(r, QStringLiteral("outro")), QVariant(QStringLiteral("x")));
        }
    }

    void repeatedTextsAreKeptOnce()
    {
        const QStringList branches{QStringLiteral("MATRIZ"), QStringLiteral("FILIAL SÃO PAULO"),
                                   QStringLiteral("FILIAL CURITIBA")};
        QList<QVariantList> rows;
        // Below 6000, r * 37 % 6000 runs through every number from 0 to 5999 once, because 37
        // shares no factor with 6000. From 6000 on the number is r - 6000, so r = 6037 gives
        // PLC0037 again, as r = 1 did.
        for (int r = 0; r < 8000; ++r) {
            // Plates all different for a while (past the widths of one- and two-byte codes), then
            // the first ones again.
            const QVariant plate =
                r % 7 == 0 ? null(QMetaType::QString)
                           : QVariant(QStringLiteral("PLC%1").arg(r < 6000 ? r * 37 % 6000 : r - 6000, 4, 10,
                                                                  QLatin1Char('0')));
            rows << QVariantList{branches.at(r % 3), plate};
        }
        // This extra last row puts a double into PLACA, giving that column one cell that is not
        // text.
        rows << QVariantList{QStringLiteral("MATRIZ"), 12.5};
        const RecordSet records({QStringLiteral("FILIAL"), QStringLiteral("PLACA")}, rows);

        // Three distinct branch names give three codes, however many rows repeat them. Rows 0 and
        // 3 both hold MATRIZ, and row 4 (4 % 3 = 1) holds the second branch.
        QCOMPARE(records.textCount(0), 3);
        QCOMPARE(records.textCode(0, 0), records.textCode(3, 0));
        QCOMPARE(records.textAt(0, records.textCode(4, 0)), QStringLiteral("FILIAL SÃO PAULO"));
        QCOMPARE(records.textCode(0, 1), -1);    // null
        QCOMPARE(records.textCode(8000, 1), -1); // not a text
        // Every row is checked against what went in, and each non-null plate's code must lead back
        // to its own text.
        for (int r = 0; r < 8000; ++r) {
            QCOMPARE(records.value(r, 0).toString(), branches.at(r % 3));
            QCOMPARE(records.value(r, 1), rows.at(r).at(1));
            if (r % 7 != 0)
                QCOMPARE(records.textAt(1, records.textCode(r, 1)), rows.at(r).at(1).toString());
        }
        QCOMPARE(records.value(8000, 1), QVariant(12.5));
    }

    void copiesShareTheRowsAcrossThreads()
    {
        // The set is built on a worker thread and read on this one after join. Assigning an empty
        // set to built must leave the copy's 1000 rows intact.
        RecordSet built;
        std::thread worker([&built] {
            QList<QVariantList> rows;
            for (int r = 0; r < 1000; ++r)
                rows << QVariantList{r, QStringLiteral("T%1").arg(r % 10)};
            built = RecordSet({QStringLiteral("N"), QStringLiteral("T")}, rows);
        });
        worker.join();
        const RecordSet copy = built;
        built = RecordSet();
        QCOMPARE(built.rowCount(), 0);
        QCOMPARE(copy.rowCount(), 1000);
        // Row 999 holds "T" followed by 999 % 10 = 9. The name "t" matches T regardless of case,
        // while the unknown name PLACA throws DbError.
        QCOMPARE(copy.value(999, QStringLiteral("t")).toString(), QStringLiteral("T9"));
        QVERIFY_THROWS_EXCEPTION(DbError, copy.value(0, QStringLiteral("PLACA")));
    }
};
VANTREL_TEST(RecordSetTest, Nothing)

// What each back end gives for numbers, dates and stamps is what the records give back.
class RecordSetDatabaseTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;

private slots:
    // Each test function gets a fresh TestDatabase, which cleanup drops.
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void readKeepsTheDriversValues()
    {
        const QString insert = QStringLiteral(
            "INSERT INTO TRANSACOES (IDTRANSACOES, FILIAL, VALOR, DATA, DESCRICAO) VALUES (:id, :filial, "
            ":valor, :data, :descricao)");
        // Row 2 carries a null date-time and a null text. Row 3 carries a null FILIAL and a typed
        // null double. Row 4 carries a negative cent amount and a leap day.
        const QList<QVariantHash> rows{
            {{"id", 1},
             {"filial", 1},
             {"valor", 1234.5},
             {"data", QDateTime(QDate(2024, 1, 31), QTime(8, 30))},
             {"descricao", QStringLiteral("DIESEL")}},
            {{"id", 2}, {"filial", 1}, {"valor", 10}, {"data", QDateTime()}, {"descricao", QString()}},
            {{"id", 3},
             {"filial", QVariant()},
             {"valor", QVariant(QMetaType(QMetaType::Double))},
             {"data", QDateTime(QDate(2023, 12, 1), QTime(0, 0, 1))},
             {"descricao", QStringLiteral("DIESEL")}},
            {{"id", 4},
             {"filial", 2},
             {"valor", -0.01},
             {"data", QDateTime(QDate(2024, 2, 29), QTime(23, 59))},
             {"descricao", QStringLiteral("PEDÁGIO")}},
        };
        for (const QVariantHash &row : rows)
            TConexao().execute(insert, row);
        // Only IDDESPESA 1 is inserted, so the left join gives rows 2 to 4 nulls in the three
        // DESPESA columns.
        TConexao().execute(QStringLiteral("INSERT INTO DESPESA (IDDESPESA, DATA, QTDE, VALOR) VALUES "
                                          "(1, :d, 2.5, 3)"),
                           {{"d", QDate(2024, 5, 6)}});
        // The aliases DIA and VALORDESPESA stop the DESPESA columns from sharing the names DATA
        // and VALOR with TRANSACOES, which leaves eight distinct field names.
        const QString select = QStringLiteral(
            "SELECT T.IDTRANSACOES, T.FILIAL, T.VALOR, T.DATA, T.DESCRICAO, D.DATA AS DIA, D.QTDE, "
            "D.VALOR AS VALORDESPESA FROM TRANSACOES T LEFT JOIN DESPESA D ON D.IDDESPESA = T.IDTRANSACOES "
            "ORDER BY T.IDTRANSACOES");

        Query q = TConexao().CriarQuery();
        q.setSql(select);
        q.open();
        // RecordSet::read takes the rows of the opened Query. The same select then runs again
        // through a plain QSqlQuery on the same connection, to serve as the reference.
        const RecordSet records = RecordSet::read(q);

        QSqlQuery plain(QSqlDatabase::database(TConexao().connectionName()));
        QVERIFY(plain.exec(select));
        int r = 0;
        for (; plain.next(); ++r) {
            QVERIFY(r < records.rowCount());
            // Each cell must match the driver's own value in type, nullness and value, and a
            // failure message names the field and the row.
            for (int c = 0; c < plain.record().count(); ++c)
                compareExactly(records.value(r, c), plain.value(c),
                               records.fields().at(c).toUtf8() + " of row " + QByteArray::number(r));
        }
        // The loop stops at the driver's last row, so these counts also catch records holding
        // extra rows, and they confirm that all four inserted transactions came back.
        QCOMPARE(r, rows.size());
        QCOMPARE(records.rowCount(), rows.size());
        QCOMPARE(records.fields().size(), 8);
    }
};
VANTREL_TEST(RecordSetDatabaseTest, Database)

#include "RecordSetTest.moc"
