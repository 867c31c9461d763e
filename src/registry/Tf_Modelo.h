#pragma once

#include "app/Screen.h"

// Vehicle model picker.
class Tf_Modelo : public Screen {
    Q_OBJECT
public:
    Tf_Modelo(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Modelo"), QStringLiteral("Modelo"))
    {
    }
};
