#pragma once

#include "app/Screen.h"

// Gates.
class Tf_CPortaria : public Screen {
    Q_OBJECT
public:
    Tf_CPortaria(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CPortaria"), QStringLiteral("Cadastro de Portaria"))
    {
    }
};
