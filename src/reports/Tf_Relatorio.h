#pragma once

#include "app/UnbuiltScreen.h"

// The billing-per-vehicle report.
class Tf_Relatorio : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Relatorio(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Relatorio"), QStringLiteral("Relatório"))
    {
    }
};
