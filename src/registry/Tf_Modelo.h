#pragma once

#include "app/UnbuiltScreen.h"

// Vehicle model picker.
class Tf_Modelo : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Modelo(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Modelo"), QStringLiteral("Modelo"))
    {
    }
};
