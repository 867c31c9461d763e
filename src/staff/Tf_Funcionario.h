#pragma once

#include "app/UnbuiltScreen.h"

// Employees and their driving licences.
class Tf_Funcionario : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Funcionario(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Funcionario"),
                        QStringLiteral("Cadastro de Funcionario"))
    {
    }
};
