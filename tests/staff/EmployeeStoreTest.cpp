/*
 * Tests EmployeeStore against a new TestDatabase that init builds before each test and cleanup
 * destroys after it. The helpers build an Employee and a Licence whose only varying field is the
 * name or licence number, and read back the NOME column of a query's rows. The tests check four
 * things: the employee and its first licence are written together or not at all, keys come from
 * the highest stored value, a name prefix is matched literally, and empty dates become NULL while
 * typed ones stay comparable dates.
 */
#include "staff/EmployeeStore.h"

#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "common/RecordSet.h"
#include "db/DbError.h"

#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

Employee employeeNamed(const QString &nome)
{
    Employee e;
    e.codFilial = 1;
    e.nome = nome;
    e.fone = QStringLiteral("41-33334444");
    return e;
}

// The fixed expiry of 2027-05-31 is one day before the 2027-06-01 bound that datesAreDatesOrNull
// compares against, so a restored licence counts once.
Licence licence(const QString &numero)
{
    Licence l;
    l.habilitacao = numero;
    l.categoria = QStringLiteral("AE");
    l.dataVencimento = QDate(2027, 5, 31);
    l.oe = QStringLiteral("PR");
    return l;
}

// Names come back in the order RecordSet returns the rows, so comparisons against them are
// order-sensitive.
QStringList names(Query query)
{
    QStringList found;
    const RecordSet rows = RecordSet::read(query);
    for (int r = 0; r < rows.rowCount(); ++r)
        found << rows.value(r, QStringLiteral("NOME")).toString();
    return found;
}

} // namespace

class EmployeeStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_database;

private slots:
    void init() { m_database = std::make_unique<TestDatabase>(); }
    void cleanup() { m_database.reset(); }

    // The employee and the first licence are one write: a licence the database refuses leaves no
    // employee behind.
    void refusedLicenceLeavesNoEmployee()
    {
        const EmployeeStore store;
        // A 31-character licence number is what makes the licence insert throw DbError here. Both
        // tables then being empty shows that the employee row written first was rolled back with
        // it.
        QVERIFY_THROWS_EXCEPTION(DbError, store.insertEmployee(employeeNamed("JOAO DA SILVA"),
                                                               licence(QString(31, QLatin1Char('9')))));
        QCOMPARE(countRows("FUNCIONARIO"), 0);
        QCOMPARE(countRows("HABILITACAO"), 0);
    }

    // Keys: 1 for an empty table, then the highest stored one plus one.
    void keysFollowTheHighestStored()
    {
        const EmployeeStore store;
        QCOMPARE(store.insertEmployee(employeeNamed("PRIMEIRO"), licence("1")), 1);
        // The first licence also gets key 1, independently of the employee key.
        QCOMPARE(scalar("SELECT CODHABILITACAO FROM HABILITACAO WHERE CODFUNCIONARIO = 1").toLongLong(), 1);
        // These rows bypass the store and leave gaps: the highest MATRICULA becomes 41 and the
        // highest CODHABILITACAO becomes 7. So the next insert must yield 42 and 8, not 2 and 2.
        insertRow("FUNCIONARIO", {{"MATRICULA", 41}, {"NOME", "QUARENTA E UM"}});
        insertRow("HABILITACAO", {{"CODHABILITACAO", 7}, {"CODFUNCIONARIO", 41}});
        QCOMPARE(store.insertEmployee(employeeNamed("SEGUNDO"), licence("2")), 42);
        QCOMPARE(scalar("SELECT CODHABILITACAO FROM HABILITACAO WHERE CODFUNCIONARIO = 42").toLongLong(), 8);
        // Licence 9 for employee 41, who already holds key 7, shows licence keys follow the whole
        // table, not the employee.
        QCOMPARE(store.insertLicence(41, licence("3")), 9);
    }

    // What the user types is the start of the name and nothing else: quotes, "%" and "_" are
    // characters to match, not SQL or wildcards.
    void prefixIsLiteral_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QStringList>("found");
        // Worked cases: "50%" finds "50% SOCIO" but not "500 SOCIOS", and "JOANA D_" finds nothing
        // although "JOANA DXARC" would fit "_" as a wildcard. The quote-closing row must return no
        // rows rather than every row. In the plain prefix row, "JOANA D'ARC" comes before "JOANA
        // DXARC" although it was inserted second, so the query's ordering is checked too.
        QTest::newRow("quote") << "JOANA D'" << QStringList{"JOANA D'ARC"};
        QTest::newRow("quote closing the literal") << "' OR '1'='1" << QStringList{};
        QTest::newRow("percent") << "50%" << QStringList{"50% SOCIO"};
        QTest::newRow("underscore") << "JOANA D_" << QStringList{};
        QTest::newRow("escape character") << "A!" << QStringList{"A!B"};
        QTest::newRow("plain prefix") << "JOANA" << QStringList{"JOANA D'ARC", "JOANA DXARC"};
    }

    void prefixIsLiteral()
    {
        QFETCH(QString, prefixo);
        QFETCH(QStringList, found);
        int matricula = 0;
        // Gives the six rows MATRICULA 1 to 6.
        for (const char *nome : {"JOANA DXARC", "JOANA D'ARC", "50% SOCIO", "500 SOCIOS", "A!B", "AB"})
            insertRow("FUNCIONARIO", {{"MATRICULA", ++matricula}, {"NOME", nome}});
        QCOMPARE(names(EmployeeStore().employeesByName(prefixo)), found);
    }

    // Empty dates are stored as no date, typed ones as dates that compare as dates.
    void datesAreDatesOrNull()
    {
        const EmployeeStore store;
        Employee e = employeeNamed("JOAO");
        Licence l = licence("1");
        // A null QDate stands for an expiry left empty on the form.
        l.dataVencimento = QDate();
        store.insertEmployee(e, l);
        QVERIFY(scalar("SELECT DTNASCIMENTO FROM FUNCIONARIO").isNull());
        QVERIFY(scalar("SELECT DATAVENCIMENTO FROM HABILITACAO").isNull());

        // 29 February of a leap year, which only a real date column round-trips as that date.
        e.dtNascimento = QDate(1980, 2, 29);
        // Key 1 is what insertEmployee returns on an empty table, as keysFollowTheHighestStored
        // shows.
        store.updateEmployee(1, e);
        store.updateLicence(1, licence("1"));
        // The update must change the one row in place, not add a second.
        QCOMPARE(countRows("FUNCIONARIO"), 1);
        QCOMPARE(
            scalar("SELECT COUNT(*) FROM FUNCIONARIO WHERE DTNASCIMENTO = :d", {{"d", QDate(1980, 2, 29)}})
                .toInt(),
            1);
        QCOMPARE(
            scalar("SELECT COUNT(*) FROM HABILITACAO WHERE DATAVENCIMENTO < :d", {{"d", QDate(2027, 6, 1)}})
                .toInt(),
            1);
    }
};

VANTREL_TEST(EmployeeStoreTest, Database)

#include "EmployeeStoreTest.moc"
