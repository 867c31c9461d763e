#pragma once

#include "app/UnbuiltScreen.h"

// Vehicle model registration.
class Tf_TipoDeTransporte : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_TipoDeTransporte(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_TipoDeTransporte"),
                        QStringLiteral("Cadastro de Modelo"))
    {
    }
};
