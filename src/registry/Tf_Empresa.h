#pragma once

#include "app/Screen.h"

// The company and its branches.
class Tf_Empresa : public Screen {
    Q_OBJECT
public:
    Tf_Empresa(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Empresa"), QStringLiteral("Cadastro de Empresa"))
    {
    }
};
