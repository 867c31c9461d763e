#pragma once

#include "app/UnbuiltScreen.h"

// The company and its branches.
class Tf_Empresa : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Empresa(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Empresa"), QStringLiteral("Cadastro de Empresa"))
    {
    }
};
