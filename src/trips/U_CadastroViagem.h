#pragma once

#include "app/Screen.h"

// The trip record: gate movement, advance, fuelings and expenses.
class Tf_CadastrodeViagem : public Screen {
    Q_OBJECT
public:
    Tf_CadastrodeViagem(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CadastrodeViagem"), QStringLiteral("Viagem"))
    {
    }
};
