#pragma once

#include "app/UnbuiltScreen.h"

// Company editor.
class Tf_EditaEmpresa : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_EditaEmpresa(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_EditaEmpresa"), QStringLiteral("Editar Empresa"))
    {
    }
};
