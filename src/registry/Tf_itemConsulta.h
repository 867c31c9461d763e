#pragma once

#include "ItemStore.h"
#include "app/Screen.h"

class DataGrid;
class QPushButton;

// Every item, with the way to a new item and to changing one.
class Tf_itemConsulta : public Screen {
    Q_OBJECT
public:
    Tf_itemConsulta(ScreenRegistry &registry, Ui &ui);

    DataGrid *cxGrid1;
    QPushButton *cxButton1;

    // Reads the items again; the given item becomes the current row when it is listed.
    void consulta(qint64 idItem = 0);

public slots:
    void cxButton1Click();
    void cxGrid1DBTableView1CellDblClick();

private:
    void buildLayout();
    void connectHandlers();

    ItemStore m_store;
};
