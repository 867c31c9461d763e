#pragma once

#include "app/UnbuiltScreen.h"

// Supplier search.
class Tf_FornecedorConsulta : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_FornecedorConsulta(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_FornecedorConsulta"), QStringLiteral("Fornecedor"))
    {
    }
};
