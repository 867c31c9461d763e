#pragma once

#include "app/UnbuiltScreen.h"

// Banks.
class Tf_CadastraBanco : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_CadastraBanco(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CadastraBanco"), QStringLiteral("Cadastro de Banco"))
    {
    }
};
