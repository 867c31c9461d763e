#pragma once

#include "app/UnbuiltScreen.h"

// The bank-transaction ledger.
class Tf_TransacoesFinanceira : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_TransacoesFinanceira(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_TransacoesFinanceira"),
                        QStringLiteral("Transações Bancária"))
    {
    }
};
