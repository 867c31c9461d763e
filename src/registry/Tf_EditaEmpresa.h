#pragma once

#include "app/Screen.h"

// Company editor.
class Tf_EditaEmpresa : public Screen {
    Q_OBJECT
public:
    Tf_EditaEmpresa(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_EditaEmpresa"), QStringLiteral("Editar Empresa"))
    {
    }
};
