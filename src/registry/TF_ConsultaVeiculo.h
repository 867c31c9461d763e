#pragma once

#include "app/UnbuiltScreen.h"

// Vehicle search.
class TF_ConsultaVeiculo : public UnbuiltScreen {
    Q_OBJECT
public:
    TF_ConsultaVeiculo(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("F_ConsultaVeiculo"), QStringLiteral("Veiculo"))
    {
    }
};
