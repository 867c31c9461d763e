#pragma once

#include "app/Screen.h"

class DataGrid;

// Company editor: an empty grid on its one tab; nothing opens it and it has no actions.
class Tf_EditaEmpresa : public Screen {
    Q_OBJECT
public:
    Tf_EditaEmpresa(ScreenRegistry &registry, Ui &ui);

    DataGrid *cxGrid1;
};
