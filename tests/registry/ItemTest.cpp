/*
 * Drives the item list and the item form through FakeUi and checks the ITEM table. init shows the
 * list directly and waits for it to become active, so the log of each test starts with the form's
 * own "modeless f_Item". The checks compare the whole log, the stored rows read back in code
 * order, and the cells of the visible grid columns. One test also looks an item up through
 * TripStore, so a name saved here is seen by the trip records.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/UpperCaseEdit.h"
#include "trips/TripStore.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// Builds the expected success line; the title here is "Confirmação !". fromUtf8 keeps accented
// characters in the text passed in.
QString saved(const char *text)
{
    return QStringLiteral(R"(message "Confirmação !" "%1" Information Ok)").arg(QString::fromUtf8(text));
}

// Titles (row -1) or cells of a row, as the visible columns show them.
QStringList visibleCells(const DataGrid *grid, int row)
{
    QStringList texts;
    const QAbstractItemModel *model = grid->view()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (!grid->view()->isColumnHidden(column))
            texts << (row < 0 ? model->headerData(column, Qt::Horizontal) : model->index(row, column).data())
                         .toString();
    return texts;
}

// Code and name of every stored item, in code order; a null name shows as "<null>".
QStringList items()
{
    QStringList rows;
    for (Query q = TConexao().open("SELECT IDITEM, ITEM FROM ITEM ORDER BY IDITEM"); !q.eof(); q.next())
        rows << QString::number(q.value(0).toLongLong()) + "|" +
                    (q.value(1).isNull() ? QStringLiteral("<null>") : q.value(1).toString());
    return rows;
}

// Clicks model column 1 of the row, as rowCentre does in FornecedorTest.
void doubleClickRow(DataGrid *grid, int row)
{
    QTableView *view = grid->view();
    doubleClickAt(view->viewport(), view->visualRect(view->model()->index(row, 1)).center());
}

} // namespace

class ItemTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_itemConsulta *list() const { return m_app->registry.f_itemConsulta; }
    Tf_Item *form() const { return m_app->registry.f_Item; }
    FakeUi &ui() const { return m_app->ui; }

    void newItem(const QString &name)
    {
        // On both the list and the form, cxButton1 is pressed: it opens a new item on the list and
        // saves on the form.
        click(list()->cxButton1);
        type(form()->edtItem, name);
        click(form()->cxButton1);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        // The list is shown without ui(), which is why it never appears in the log.
        list()->show();
        QVERIFY(QTest::qWaitForWindowActive(list()));
    }

    void cleanup() { m_app.reset(); }

    // Quotes and semicolons are part of the name: stored as typed and found back by the trip record.
    void newItemsAreNumberedFromOneAndListedAtOnce()
    {
        // Only the code and the name are visible in the grid.
        QCOMPARE(visibleCells(list()->cxGrid1, -1), (QStringList{"Codigo", "Item"}));

        newItem("PNEU 295/80");
        QCOMPARE(ui().log(), (QStringList{"modeless f_Item", saved("Item Cadastrado com Sucesso !")}));
        QVERIFY(!form()->isVisible());

        const QString quoted = QStringLiteral(R"(CHAVE D'ÁGUA "3/4"; --)");
        newItem(quoted);
        QCOMPARE(items(), (QStringList{"1|PNEU 295/80", "2|" + quoted}));
        QCOMPARE(list()->cxGrid1->rowCount(), 2);
        QCOMPARE(visibleCells(list()->cxGrid1, 1), (QStringList{"2", quoted}));
        // TripStore finds the quoted name under code 2, so it was stored exactly as typed.
        QCOMPARE(TripStore().itemKey(quoted), 2);
    }

    void itemWithAnEmptyNameIsWritten()
    {
        // An empty name passes; no required-field check is expected for items.
        newItem("");
        QCOMPARE(ui().log(), (QStringList{"modeless f_Item", saved("Item Cadastrado com Sucesso !")}));
        // Stored as every empty field is: null.
        QCOMPARE(items(), QStringList{"1|<null>"});
        QCOMPARE(visibleCells(list()->cxGrid1, 0), (QStringList{"1", ""}));
    }

    // Both windows are modeless: the user may click another row of the list before saving.
    void changeGoesToTheOpenedItemWhateverRowIsCurrent()
    {
        insertRow("ITEM", {{"IDITEM", 1}, {"ITEM", "OLEO 15W40"}});
        // Only item 2 has CODFORNEC and VALOR, so the test can check that a save keeps the columns
        // the form does not show.
        insertRow("ITEM", {{"IDITEM", 2}, {"ITEM", "FILTRO"}, {"CODFORNEC", 5}, {"VALOR", 12.5}});
        insertRow("ITEM", {{"IDITEM", 3}, {"ITEM", "LAVAGEM"}});
        // consulta reloads the grid after the direct inserts.
        list()->consulta();

        doubleClickRow(list()->cxGrid1, 1);
        QCOMPARE(ui().log(), QStringList{"modeless f_Item"});
        QCOMPARE(form()->edtItem->text(), "FILTRO");

        clickAt(list()->cxGrid1->view()->viewport(),
                list()->cxGrid1->view()->visualRect(list()->cxGrid1->view()->model()->index(2, 1)).center());
        // The list now points at LAVAGEM while the form still holds FILTRO.
        QCOMPARE(list()->cxGrid1->currentRow(), 2);
        retype(form()->edtItem, "FILTRO DE AR");
        click(form()->cxButton1);

        QCOMPARE(ui().log(), (QStringList{"modeless f_Item", saved("Item Alterado com Sucesso !")}));
        QCOMPARE(items(), (QStringList{"1|OLEO 15W40", "2|FILTRO DE AR", "3|LAVAGEM"}));
        // The change leaves CODFORNEC at 5.
        QCOMPARE(scalar("SELECT CODFORNEC FROM ITEM WHERE IDITEM = 2").toLongLong(), 5);
        QCOMPARE(visibleCells(list()->cxGrid1, 1), (QStringList{"2", "FILTRO DE AR"}));
        // After the save the current row is 1, the edited item's row, not the row 2 that was
        // clicked.
        QCOMPARE(list()->cxGrid1->currentRow(), 1);
        QVERIFY(!form()->isVisible());
    }

    void nameLongerThanItsColumnIsRefusedAndKept()
    {
        insertRow("ITEM", {{"IDITEM", 1}, {"ITEM", "OLEO 15W40"}});
        list()->consulta();
        doubleClickRow(list()->cxGrid1, 0);
        // 101 characters, one more than the 100 the message allows.
        const QString longName(101, QLatin1Char('X'));
        retype(form()->edtItem, longName);
        click(form()->cxButton1);

        QCOMPARE(ui().log(), (QStringList{"modeless f_Item",
                                          R"(error "O campo Item aceita no máximo 100 caracteres.")"}));
        QCOMPARE(items(), QStringList{"1|OLEO 15W40"});
        QVERIFY(form()->isVisible());
        QCOMPARE(form()->edtItem->text(), longName);
    }
};

VANTREL_TEST(ItemTest, Database)

#include "ItemTest.moc"
