#pragma once

#include "app/Screen.h"

// Employees and their driving licences.
class Tf_Funcionario : public Screen {
    Q_OBJECT
public:
    Tf_Funcionario(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Funcionario"), QStringLiteral("Cadastro de Funcionario"))
    {
    }
};
