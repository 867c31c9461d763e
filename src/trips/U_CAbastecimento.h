#pragma once

#include "app/Screen.h"

// Fueling search.
class Tf_CAbastecimento1 : public Screen {
    Q_OBJECT
public:
    Tf_CAbastecimento1(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CAbastecimento1"), QStringLiteral("Abastecimento"))
    {
    }
};
