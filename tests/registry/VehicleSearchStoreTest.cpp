/*
 * Tests VehicleSearchStore against the test database without any window. It covers the listing
 * behind the vehicle search, its branch filter, the code-to-name lookups the vehicle form uses,
 * and removal. init opens a fresh database and adds two branches and one model. storeVehicle fills
 * every other code from reference rows the database already seeds. Listings are read into a
 * RecordSet and compared one column at a time, with nulls shown as <null>.
 */
#include "registry/VehicleSearchStore.h"

#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "common/RecordSet.h"

#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

void branches()
{
    insertRow("FILIAL", {{"CODIGO", 3}, {"FANTASIA", "MATRIZ"}});
    insertRow("FILIAL", {{"CODIGO", 5}, {"FANTASIA", "PONTA GROSSA"}});
    insertRow("MODELO", {{"CODMODELO", 1}, {"MODELO", "R450"}});
}

// A vehicle whose every code finds its row (seeded reference rows and the branches above).
void storeVehicle(qint64 code, qint64 filial, const QVariantHash &columns = {})
{
    // The plate pads the code to four digits, so vehicle 7 gets ABC0007.
    QVariantHash row{{"CODVEICULO", code},
                     {"VEICULO", QStringLiteral("CAVALO %1").arg(code)},
                     {"PLACA", QStringLiteral("ABC%1").arg(code, 4, 10, QLatin1Char('0'))},
                     {"CODMODELO", 1},
                     {"CODGRUPO", 1},
                     {"CODFILIAL", filial},
                     {"CODCENTRODECUSTO", 1},
                     {"CODMEDIDA", 1},
                     {"CODCOMBUSTIVEL1", 1},
                     {"CAPACIDADE1", 500},
                     {"CODCOMBUSTIVEL2", 5},
                     {"CODTIPOPROPRIETARIO", 2},
                     {"CODTIPO", 1}};
    // Columns passed in replace the defaults of the same name, because QHash::insert of another
    // hash overwrites keys the two hashes share.
    row.insert(columns);
    insertRow("VEICULO", row);
}

QStringList column(const RecordSet &rows, const QString &field)
{
    QStringList values;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariant v = rows.value(r, field);
        values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return values;
}

RecordSet listed(std::optional<qint64> filial = std::nullopt)
{
    // The whole query is read into a RecordSet, so the tests can address any row and field by
    // index and name.
    Query q = VehicleSearchStore().vehicles(filial);
    return RecordSet::read(q);
}

} // namespace

class VehicleSearchStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        branches();
    }
    void cleanup() { m_db.reset(); }

    // Every vehicle is listed by code, also one whose codes match nothing or are empty.
    void listsEveryVehicleByCodeWithItsNames()
    {
        storeVehicle(7, 5);
        storeVehicle(2, 3);
        // Vehicle 4 points its branch and every looked-up code at 99, which no row has.
        storeVehicle(4, 99,
                     {{"CODMODELO", 99},
                      {"CODGRUPO", 99},
                      {"CODMEDIDA", 99},
                      {"CODCOMBUSTIVEL1", 99},
                      {"CODCOMBUSTIVEL2", 99},
                      {"CODTIPOPROPRIETARIO", 99}});
        // Vehicle 5 has only a code and a plate, so all its codes are null.
        insertRow("VEICULO", {{"CODVEICULO", 5}, {"PLACA", "NUL0005"}});

        const RecordSet rows = listed();
        // Rows come in code order 2, 4, 5, 7 whatever the insert order. Vehicles whose codes find
        // nothing are still listed, with null names.
        QCOMPARE(column(rows, "CODVEICULO"), (QStringList{"2", "4", "5", "7"}));
        QCOMPARE(column(rows, "FANTASIA"), (QStringList{"MATRIZ", "<null>", "<null>", "PONTA GROSSA"}));
        QCOMPARE(column(rows, "MODELO"), (QStringList{"R450", "<null>", "<null>", "R450"}));
        QCOMPARE(column(rows, "GRUPO"),
                 (QStringList{"CAVALO MECANICO", "<null>", "<null>", "CAVALO MECANICO"}));
        QCOMPARE(column(rows, "UNIDADEDEMEDIDA"), (QStringList{"KM", "<null>", "<null>", "KM"}));
        QCOMPARE(column(rows, "CODCOMBUSTIVAL1"), (QStringList{"1", "<null>", "<null>", "1"}));
        QCOMPARE(column(rows, "CODCOMBUSTIVAL2"), (QStringList{"5", "<null>", "<null>", "5"}));
        QCOMPARE(column(rows, "TIPOPROPRIETARIO"), (QStringList{"AGREGADO", "<null>", "<null>", "AGREGADO"}));
        // The vehicle's own columns come whole.
        QCOMPARE(column(rows, "CODFILIAL"), (QStringList{"3", "99", "<null>", "5"}));
        QCOMPARE(column(rows, "PLACA"), (QStringList{"ABC0002", "ABC0004", "NUL0005", "ABC0007"}));
    }

    void branchFilterListsOnlyThatBranch_data()
    {
        QTest::addColumn<qint64>("filial");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("matriz") << qint64(3) << QStringList{"2", "6"};
        QTest::newRow("ponta grossa") << qint64(5) << QStringList{"7"};
        // A code that no branch has lists nothing, rather than every vehicle.
        QTest::newRow("a code no branch has") << qint64(8) << QStringList{};
    }

    void branchFilterListsOnlyThatBranch()
    {
        QFETCH(qint64, filial);
        QFETCH(QStringList, codes);
        storeVehicle(7, 5);
        storeVehicle(6, 3);
        storeVehicle(2, 3);
        // Vehicle 9 has no branch, so no filter value lists it, and only the unfiltered listing
        // would.
        insertRow("VEICULO", {{"CODVEICULO", 9}, {"PLACA", "NUL0009"}});
        QCOMPARE(column(listed(filial), "CODVEICULO"), codes);
    }

    // The texts the vehicle form's lists get for a row's codes.
    void namesOfCodes()
    {
        const VehicleSearchStore store;
        QCOMPARE(store.branchName(5), "PONTA GROSSA");
        // A missing code, a zero code or no code at all gives an empty string rather than a
        // failure.
        QCOMPARE(store.branchName(8), "");
        QCOMPARE(store.branchLabel(3), "3 - MATRIZ");
        QCOMPARE(store.branchLabel(8), "");
        QCOMPARE(store.branchLabel(std::nullopt), "");
        QCOMPARE(store.costCentreName(3), "MANUTENCAO");
        QCOMPARE(store.costCentreName(std::nullopt), "");
        QCOMPARE(store.fuelName(5), "ARLA 32");
        QCOMPARE(store.fuelName(0), "");
        QCOMPARE(store.fuelName(std::nullopt), "");
        QCOMPARE(store.vehicleTypeName(2), "CAMINHAO");
        QCOMPARE(store.vehicleTypeName(std::nullopt), "");
    }

    void removeDeletesOnlyThatVehicle()
    {
        storeVehicle(1, 3);
        storeVehicle(2, 3);
        VehicleSearchStore().remove(1);
        QCOMPARE(column(listed(), "CODVEICULO"), QStringList{"2"});
        // Removing a code that is already gone changes nothing and stops no test, leaving the one
        // remaining row.
        VehicleSearchStore().remove(1);
        QCOMPARE(countRows("VEICULO"), 1);
    }
};

VANTREL_TEST(VehicleSearchStoreTest, Database)

#include "VehicleSearchStoreTest.moc"
