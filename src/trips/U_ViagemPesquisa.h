#pragma once

#include "app/Screen.h"

// Trip search with its totals.
class Tf_ViagemPesquisa : public Screen {
    Q_OBJECT
public:
    Tf_ViagemPesquisa(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_ViagemPesquisa"), QStringLiteral("Viagem"))
    {
    }
};
