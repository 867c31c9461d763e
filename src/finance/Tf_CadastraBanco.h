#pragma once

#include "app/Screen.h"

// Banks.
class Tf_CadastraBanco : public Screen {
    Q_OBJECT
public:
    Tf_CadastraBanco(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CadastraBanco"), QStringLiteral("Cadastro de Banco"))
    {
    }
};
