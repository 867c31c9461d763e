#pragma once

#include "app/Screen.h"

// Bank accounts.
class Tf_CadastraConta : public Screen {
    Q_OBJECT
public:
    Tf_CadastraConta(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CadastraConta"), QStringLiteral("Cadastro de Conta / Banco"))
    {
    }
};
