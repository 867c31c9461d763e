#pragma once

#include "Screen.h"

// Screens without behaviour of their own: windows with their captions, created at start-up
// like every other screen. Some are opened only by hidden menu entries, some by nothing.

class Tf_CDocumentacao : public Screen {
    Q_OBJECT
public:
    Tf_CDocumentacao(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CDocumentacao"), QStringLiteral("Cadastro de Documentação"))
    {
    }
};

class Tf_CPneu : public Screen {
    Q_OBJECT
public:
    Tf_CPneu(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CPneu"), QStringLiteral("Cadastro de Pneu / Componentes"))
    {
    }
};

class Tf_Componentes : public Screen {
    Q_OBJECT
public:
    Tf_Componentes(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Componentes"), QStringLiteral("Cadastro de Componentes"))
    {
    }
};

class Tf_CBombaInterna : public Screen {
    Q_OBJECT
public:
    Tf_CBombaInterna(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CBombaInterna"), QStringLiteral("Cadastro de Bomba Interna"))
    {
    }
};

class Tf_Manutencao : public Screen {
    Q_OBJECT
public:
    Tf_Manutencao(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_Manutencao"), QStringLiteral("Manutenção"))
    {
    }
};

class Tf_MovimentoPortaria : public Screen {
    Q_OBJECT
public:
    Tf_MovimentoPortaria(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_MovimentoPortaria"), QStringLiteral("Movimento de Portaria"))
    {
    }
};

class Tf_CadastroConta : public Screen {
    Q_OBJECT
public:
    Tf_CadastroConta(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_CadastroConta"), QStringLiteral("Cadastro De Conta"))
    {
    }
};

class Tf_relacionaTransacao : public Screen {
    Q_OBJECT
public:
    Tf_relacionaTransacao(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_relacionaTransacao"), QStringLiteral("Relacionar Transação"))
    {
    }
};

class Tf_ConsultaForTrans : public Screen {
    Q_OBJECT
public:
    Tf_ConsultaForTrans(ScreenRegistry &registry, Ui &ui)
        : Screen(registry, ui, QStringLiteral("f_ConsultaForTrans"), QStringLiteral("Consulta"))
    {
    }
};
