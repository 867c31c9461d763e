#pragma once

#include "app/Screen.h"

// Fueling entry, on a trip or on its own.
class Tf_Abastecimento : public Screen {
    Q_OBJECT
public:
    Tf_Abastecimento(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Abastecimento"), QStringLiteral("Abastecimento"))
    {
    }
};
