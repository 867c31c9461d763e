/*
 * Builds the company editor window: a tab widget with a single "Empresa:" page holding a grid,
 * sized 640 by 400. The constructor gives the grid no columns, rows or handlers, so the window
 * shows an empty grid and nothing more.
 */
#include "Tf_EditaEmpresa.h"

#include "common/DataGrid.h"

#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

Tf_EditaEmpresa::Tf_EditaEmpresa(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_EditaEmpresa"), QStringLiteral("Editar Empresa"))
{
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("cxPageControl1"));
    auto *page = new QWidget(pages);
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    pages->addTab(page, QStringLiteral("Empresa:"));

    cxGrid1 = new DataGrid(page);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(cxGrid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(640, 400);
}
