#pragma once

#include "app/UnbuiltScreen.h"

// Posting and rewriting bank transactions.
class Tf_LancarTransacao : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_LancarTransacao(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_LancarTransacao"), QStringLiteral("Lançar Transação"))
    {
    }
};
