#pragma once

#include "app/Screen.h"

// Vehicle form.
class Tf_Veiculo : public Screen {
    Q_OBJECT
public:
    Tf_Veiculo(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Veiculo"), QStringLiteral("Cadastro de Veiculo"))
    {
    }
};
