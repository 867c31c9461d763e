#pragma once

#include "app/UnbuiltScreen.h"

// Supplier form.
class Tf_CFornecedor : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_CFornecedor(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CFornecedor"),
                        QStringLiteral("Cadastro de Fornecedor"))
    {
    }
};
