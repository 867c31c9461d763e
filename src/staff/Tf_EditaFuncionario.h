#pragma once

#include "app/Screen.h"

// Employee search and editing, opened from the main menu.
class Tf_EditaFuncionario : public Screen {
    Q_OBJECT
public:
    Tf_EditaFuncionario(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_EditaFuncionario"), QStringLiteral("Funcionario"))
    {
    }
};
