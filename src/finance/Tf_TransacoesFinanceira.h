#pragma once

#include "app/Screen.h"

// The bank-transaction ledger.
class Tf_TransacoesFinanceira : public Screen {
    Q_OBJECT
public:
    Tf_TransacoesFinanceira(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_TransacoesFinanceira"), QString(), Frame::Borderless)
    {
    }
};
