#pragma once

#include "app/Screen.h"

// Vehicle model registration.
class Tf_TipoDeTransporte : public Screen {
    Q_OBJECT
public:
    Tf_TipoDeTransporte(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_TipoDeTransporte"), QStringLiteral("Cadastro de Modelo"))
    {
    }
};
