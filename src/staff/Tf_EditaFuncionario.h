#pragma once

#include "app/UnbuiltScreen.h"

// Employee search and editing, opened from the main menu.
class Tf_EditaFuncionario : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_EditaFuncionario(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_EditaFuncionario"), QStringLiteral("Funcionario"))
    {
    }
};
