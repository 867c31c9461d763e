#pragma once

#include "app/Screen.h"

// Item form.
class Tf_Item : public Screen {
    Q_OBJECT
public:
    Tf_Item(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Item"), QStringLiteral("Cadastro De Item"))
    {
    }
};
