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

    // Runs the list's current statement again (after a posting is saved or a transaction deleted).
    void refreshDados() {}
};
