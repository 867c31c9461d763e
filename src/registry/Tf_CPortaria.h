#pragma once

#include "app/UnbuiltScreen.h"

// Gates.
class Tf_CPortaria : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_CPortaria(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CPortaria"), QStringLiteral("Cadastro de Portaria"))
    {
    }
};
