#pragma once

#include "app/Screen.h"

// The billing-per-vehicle report.
class Tf_Relatorio : public Screen {
    Q_OBJECT
public:
    Tf_Relatorio(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Relatorio"), QStringLiteral("Relatório"))
    {
    }
};
