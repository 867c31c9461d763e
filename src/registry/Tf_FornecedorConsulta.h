#pragma once

#include "app/Screen.h"

// Supplier search.
class Tf_FornecedorConsulta : public Screen {
    Q_OBJECT
public:
    Tf_FornecedorConsulta(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_FornecedorConsulta"), QStringLiteral("Fornecedor"))
    {
    }
};
