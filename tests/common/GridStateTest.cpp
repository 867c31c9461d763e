#include "TestRunner.h"
#include "common/DataGrid.h"
#include "common/RecordSet.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const QString Key = QStringLiteral("f_Teste/dbgTeste");

std::unique_ptr<DataGrid> makeGrid(const QStringList &fields, const QString &key = Key)
{
    auto grid = std::make_unique<DataGrid>();
    grid->setStateKey(key);
    QList<GridColumn> columns;
    for (const QString &field : fields)
        columns << GridColumn{field, field, 100};
    grid->setColumns(columns);
    return grid;
}

// A load with a field the column table does not name, which the grid keeps as a hidden column.
void loadRows(DataGrid &grid, const QStringList &fields)
{
    QList<QVariant> row;
    for (const QString &field : fields)
        row << field.toLower().repeated(12);
    grid.setRecords(RecordSet(fields + QStringList{QStringLiteral("OCULTO")}, {row + QList<QVariant>{1}}));
}

QStringList shownOrder(const DataGrid &grid)
{
    const QHeaderView *header = grid.view()->horizontalHeader();
    QStringList fields;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            fields << grid.view()->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return fields;
}

int width(const DataGrid &grid, const QString &field)
{
    return grid.view()->columnWidth(grid.columnIndex(field));
}

void resizeColumn(DataGrid &grid, const QString &field, int width)
{
    grid.view()->horizontalHeader()->resizeSection(grid.columnIndex(field), width);
}

// Drags the column shown at `from` to `to`, as the user drags a title.
void moveColumn(DataGrid &grid, int from, int to)
{
    grid.view()->horizontalHeader()->moveSection(from, to);
}

} // namespace

// A grid remembers the widths and order the user gave its columns, by field.
class GridStateTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void widthsAndOrderSurviveANewGrid()
    {
        const QStringList fields{"A", "B", "C"};
        {
            auto grid = makeGrid(fields);
            loadRows(*grid, fields);
            resizeColumn(*grid, QStringLiteral("B"), 222);
            moveColumn(*grid, 2, 0);
            QCOMPARE(shownOrder(*grid), (QStringList{"C", "A", "B"}));
            // Written once the user stops dragging, without waiting for the screen to close.
            QTRY_COMPARE(QSettings().value(QStringLiteral("grids/f_Teste/dbgTeste/widths/B")).toInt(), 222);
            // A new load (a new search) keeps them.
            loadRows(*grid, fields);
            QCOMPARE(shownOrder(*grid), (QStringList{"C", "A", "B"}));
            QCOMPARE(width(*grid, QStringLiteral("B")), 222);
            moveColumn(*grid, 0, 1);
        }
        auto again = makeGrid(fields);
        loadRows(*again, fields);
        QCOMPARE(shownOrder(*again), (QStringList{"A", "C", "B"}));
        QCOMPARE(width(*again, QStringLiteral("B")), 222);
        QCOMPARE(width(*again, QStringLiteral("A")), 100);

        // Another grid's key holds nothing of it, and a grid without a key writes nothing.
        auto other = makeGrid(fields, QStringLiteral("f_Teste/dbgOutro"));
        QCOMPARE(shownOrder(*other), fields);
        const QStringList keys = QSettings().allKeys();
        auto keyless = makeGrid(fields, QString());
        resizeColumn(*keyless, QStringLiteral("A"), 50);
        keyless.reset();
        QCOMPARE(QSettings().allKeys(), keys);
    }

    // Columns changed by a new version of the screen, or settings damaged by hand, break nothing:
    // what no longer fits is ignored.
    void staleOrDamagedStateIsIgnored_data()
    {
        QTest::addColumn<QStringList>("savedOrder");
        QTest::addColumn<QString>("savedWidthOfB");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("widthOfB");

        QTest::newRow("a column gone") << QStringList{"C", "B"} << "222" << QStringList{"A", "B", "C"} << 222;
        QTest::newRow("a column added")
            << QStringList{"D", "C", "B", "A"} << "222" << QStringList{"A", "B", "C"} << 222;
        QTest::newRow("a column renamed")
            << QStringList{"C", "B", "Z"} << "222" << QStringList{"A", "B", "C"} << 222;
        QTest::newRow("a field twice")
            << QStringList{"C", "C", "A"} << "222" << QStringList{"A", "B", "C"} << 222;
        QTest::newRow("fields in other case")
            << QStringList{"c", "b", "a"} << "222" << QStringList{"C", "B", "A"} << 222;
        QTest::newRow("a width that is no number")
            << QStringList{} << "lixo" << QStringList{"A", "B", "C"} << 100;
        QTest::newRow("a negative width") << QStringList{} << "-5" << QStringList{"A", "B", "C"} << 100;
        QTest::newRow("an absurd width") << QStringList{} << "99999" << QStringList{"A", "B", "C"} << 100;
    }

    void staleOrDamagedStateIsIgnored()
    {
        QFETCH(QStringList, savedOrder);
        QFETCH(QString, savedWidthOfB);
        QFETCH(QStringList, order);
        QFETCH(int, widthOfB);
        QSettings settings;
        settings.setValue(QStringLiteral("grids/f_Teste/dbgTeste/order"), savedOrder);
        settings.setValue(QStringLiteral("grids/f_Teste/dbgTeste/widths/B"), savedWidthOfB);
        settings.setValue(QStringLiteral("grids/f_Teste/dbgTeste/widths/Z"), 300);
        settings.sync();

        auto grid = makeGrid({"A", "B", "C"});
        loadRows(*grid, {"A", "B", "C"});
        QCOMPARE(shownOrder(*grid), order);
        QCOMPARE(width(*grid, QStringLiteral("B")), widthOfB);
        QCOMPARE(width(*grid, QStringLiteral("C")), 100);
    }

    // A grid that fits its columns to what they show keeps the width the user gave one of them.
    void aWidthTheUserGaveOutlastsFittingToContents()
    {
        auto grid = makeGrid({"A", "B"});
        grid->setColumnsFitContents(true);
        loadRows(*grid, {"A", "B"});
        const int fitted = width(*grid, QStringLiteral("A"));
        resizeColumn(*grid, QStringLiteral("B"), fitted + 77);
        grid.reset();

        auto again = makeGrid({"A", "B"});
        again->setColumnsFitContents(true);
        loadRows(*again, {"A", "B"});
        QCOMPARE(width(*again, QStringLiteral("B")), fitted + 77);
        QCOMPARE(width(*again, QStringLiteral("A")), fitted);
    }

    // A band stands over the columns at its place, so a banded grid's columns stay in their order.
    void aBandedGridKeepsItsOrder()
    {
        QSettings().setValue(QStringLiteral("grids/f_Teste/dbgTeste/order"), QStringList{"B", "A"});
        auto grid = makeGrid({"A", "B"});
        grid->setBands({{QStringLiteral("Faixa"), 2}});
        QVERIFY(!grid->view()->horizontalHeader()->sectionsMovable());
        QCOMPARE(shownOrder(*grid), (QStringList{"A", "B"}));
    }
};

VANTREL_TEST(GridStateTest, Nothing)

#include "GridStateTest.moc"
