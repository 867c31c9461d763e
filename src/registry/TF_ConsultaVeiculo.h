#pragma once

#include "app/Screen.h"

// Vehicle search.
class TF_ConsultaVeiculo : public Screen {
    Q_OBJECT
public:
    TF_ConsultaVeiculo(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("F_ConsultaVeiculo"), QStringLiteral("Veiculo"))
    {
    }
};
