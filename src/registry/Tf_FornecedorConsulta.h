#pragma once

#include "SupplierStore.h"
#include "app/Screen.h"

class DataGrid;
class QPushButton;

// The supplier search: every supplier; deletes one, or opens the supplier form for a new one or
// for the one double-clicked.
class Tf_FornecedorConsulta : public Screen {
    Q_OBJECT
public:
    Tf_FornecedorConsulta(ScreenRegistry &registry, Ui &ui);

    DataGrid *cxGrid1;
    QPushButton *btnExcluir;
    QPushButton *btnNovo;

    // Reads the suppliers again into the grid; the supplier form calls it after a save.
    void consultaFornecedor();
    void deleteFornecedor();

public slots:
    void FormActivate();
    void cxGrid1DBTableView1CellClick(int row);
    void cxGrid1DBTableView1CellDblClick(int row);
    void btnNovoClick();
    void btnExcluirClick();

private:
    void buildLayout();
    void connectHandlers();

    SupplierStore m_store;
};
