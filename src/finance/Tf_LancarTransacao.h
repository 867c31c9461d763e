#pragma once

#include "app/Screen.h"

// Posting and rewriting bank transactions.
class Tf_LancarTransacao : public Screen {
    Q_OBJECT
public:
    Tf_LancarTransacao(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_LancarTransacao"), QString(), Frame::Borderless)
    {
    }
};
