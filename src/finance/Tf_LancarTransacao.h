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

    int operacao = 0; // set by the ledger before it shows the screen: 0 new posting, 1 rewrite
    // The stored transaction that "Confirmar" rewrites (operacao 1); the screen shows its values.
    void carregaTransacao(qint64 idTransacao) { Q_UNUSED(idTransacao); }
};
