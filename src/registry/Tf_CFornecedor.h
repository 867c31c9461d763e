#pragma once

#include "app/Screen.h"

// Supplier form.
class Tf_CFornecedor : public Screen {
    Q_OBJECT
public:
    Tf_CFornecedor(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CFornecedor"), QStringLiteral("Cadastro de Fornecedor"))
    {
    }
};
