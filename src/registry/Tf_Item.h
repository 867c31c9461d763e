#pragma once

#include "app/UnbuiltScreen.h"

// Item form.
class Tf_Item : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Item(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Item"), QStringLiteral("Cadastro De Item"))
    {
    }
};
