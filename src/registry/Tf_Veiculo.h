#pragma once

#include "app/UnbuiltScreen.h"

// Vehicle form.
class Tf_Veiculo : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Veiculo(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Veiculo"), QStringLiteral("Cadastro de Veiculo"))
    {
    }
};
