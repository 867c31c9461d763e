/*
 * Lists every item from ItemStore in a two-column grid and opens the shared item form from it. The
 * "Novo Item" button prepares that form for an insert. A double-clicked row fills it with that
 * item's code and name for a change. The grid loads once at construction, and consulta can reload
 * it and select a given item.
 */
#include "Tf_itemConsulta.h"

#include "Tf_Item.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tf_itemConsulta::Tf_itemConsulta(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_itemConsulta"), QStringLiteral("Item")), m_store(conexao())
{
    buildLayout();
    connectHandlers();
    consulta();
}

void Tf_itemConsulta::buildLayout()
{
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The supplier and value fields stay hidden.
    cxGrid1->setColumns({{QStringLiteral("IDITEM"), QStringLiteral("Codigo"), 70, ColumnKind::Integer},
                         {QStringLiteral("ITEM"), QStringLiteral("Item"), 380}});
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    cxButton1 = new QPushButton(QStringLiteral("Novo Item"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(cxButton1);
    setTabChain({cxGrid1->view(), cxButton1});
    resize(500, 420);
}

void Tf_itemConsulta::connectHandlers()
{
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this,
            ui().guard([this] { cxGrid1DBTableView1CellDblClick(); }));
}

void Tf_itemConsulta::consulta(qint64 idItem)
{
    Query itens = m_store.all();
    cxGrid1->load(itens);
    // An idItem of 0 skips the search. Otherwise each matching row becomes current in turn, so the
    // last match wins.
    for (int row = 0; idItem != 0 && row < cxGrid1->rowCount(); ++row)
        if (cxGrid1->value(row, QStringLiteral("IDITEM")).toLongLong() == idItem)
            cxGrid1->setCurrentRow(row);
}

void Tf_itemConsulta::cxButton1Click()
{
    Tf_Item *item = registry().f_Item;
    // operacao 0 with code 0 marks a new item, and the name is cleared. The double-click path sets
    // 1 and the row's IDITEM instead.
    item->operacao = 0;
    item->coditem = 0;
    item->edtItem->clear();
    ui().showModeless(item, this);
}

void Tf_itemConsulta::cxGrid1DBTableView1CellDblClick()
{
    const int row = cxGrid1->currentRow();
    // With no current row, such as in an empty grid, there is nothing to open.
    if (row < 0)
        return;
    Tf_Item *item = registry().f_Item;
    item->operacao = 1;
    item->coditem = cxGrid1->value(row, QStringLiteral("IDITEM")).toLongLong();
    item->edtItem->setText(cxGrid1->text(row, QStringLiteral("ITEM")));
    ui().showModeless(item, this);
}
