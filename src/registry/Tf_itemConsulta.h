#pragma once

#include "app/UnbuiltScreen.h"

// Item list.
class Tf_itemConsulta : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_itemConsulta(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_itemConsulta"), QStringLiteral("Item"))
    {
    }
};
