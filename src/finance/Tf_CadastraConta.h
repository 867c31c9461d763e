#pragma once

#include "app/UnbuiltScreen.h"

// Bank accounts.
class Tf_CadastraConta : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_CadastraConta(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CadastraConta"),
                        QStringLiteral("Cadastro de Conta / Banco"))
    {
    }
};
