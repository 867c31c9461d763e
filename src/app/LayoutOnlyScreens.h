/*
 * Each class differs only in the instance name and caption it hands to UnbuiltScreen, forwarding
 * the registry and Ui it was given unchanged. ScreenRegistry holds one Lazy member per class and
 * builds each with the registry and Ui, so a new screen of this kind needs a class here and a
 * member there.
 */
#pragma once

#include "UnbuiltScreen.h"

// Screens without behaviour of their own: windows with their captions, created at start-up
// like every other screen. Some are opened only by hidden menu entries, some by nothing.

class Tf_CDocumentacao : public UnbuiltScreen {
    Q_OBJECT
public:
    // Q_OBJECT gives each class its own meta-object, so qobject_cast tells these screens apart
    // even though none adds a member.
    Tf_CDocumentacao(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CDocumentacao"),
                        QStringLiteral("Cadastro de Documentação"))
    {
    }
};

// The caption covers tyres and components together, while Tf_Componentes below carries components
// alone.
class Tf_CPneu : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_CPneu(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CPneu"),
                        QStringLiteral("Cadastro de Pneu / Componentes"))
    {
    }
};

class Tf_Componentes : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Componentes(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Componentes"),
                        QStringLiteral("Cadastro de Componentes"))
    {
    }
};

class Tf_CBombaInterna : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_CBombaInterna(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CBombaInterna"),
                        QStringLiteral("Cadastro de Bomba Interna"))
    {
    }
};

class Tf_Manutencao : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_Manutencao(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_Manutencao"), QStringLiteral("Manutenção"))
    {
    }
};

class Tf_MovimentoPortaria : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_MovimentoPortaria(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_MovimentoPortaria"),
                        QStringLiteral("Movimento de Portaria"))
    {
    }
};

class Tf_CadastroConta : public UnbuiltScreen {
    Q_OBJECT
public:
    // The instance name f_CadastroConta differs by one letter from f_CadastraConta of the finance
    // screen, and the registry holds both as separate members.
    Tf_CadastroConta(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_CadastroConta"), QStringLiteral("Cadastro De Conta"))
    {
    }
};

class Tf_relacionaTransacao : public UnbuiltScreen {
    Q_OBJECT
public:
    Tf_relacionaTransacao(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_relacionaTransacao"),
                        QStringLiteral("Relacionar Transação"))
    {
    }
};

class Tf_ConsultaForTrans : public UnbuiltScreen {
    Q_OBJECT
public:
    // The caption is the bare word Consulta, the same for any search it might stand for.
    Tf_ConsultaForTrans(ScreenRegistry &registry, Ui &ui)
        : UnbuiltScreen(registry, ui, QStringLiteral("f_ConsultaForTrans"), QStringLiteral("Consulta"))
    {
    }
};
