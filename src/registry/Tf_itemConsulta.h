#pragma once

#include "app/Screen.h"

// Item list.
class Tf_itemConsulta : public Screen {
    Q_OBJECT
public:
    Tf_itemConsulta(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_itemConsulta"), QStringLiteral("Item"))
    {
    }
};
