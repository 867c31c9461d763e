#pragma once

#include "db/TConexao.h"

#include <QString>

// The statements of the bank and account registers.
class BankStore {
public:
    explicit BankStore(TConexao conexao = {});

    // Every bank (IDBANCO, BANCO), in code order.
    Query banks() const;
    // Every bank with the label its list shows: IDBANCO, BANCO and DESCRICAO ("id - name").
    Query bankChoices() const;
    // Every account of a bank that still exists, with the bank's label as DESCRICAOBANCO.
    Query accounts() const;

    // Writes a new bank and returns its code.
    qint64 insertBank(const QString &banco) const;
    // Whether a row was deleted.
    bool removeBank(qint64 idBanco) const;

    struct NewAccount {
        qint64 idBanco = 0;
        QString agencia;
        QString conta;
        QString titular;
    };
    // The text by which the posting screen lists an account and finds it again.
    static QString accountDescription(const QString &agencia, const QString &conta);
    // Writes a new account, its description built from agency and number, and returns its code.
    qint64 insertAccount(const NewAccount &account) const;
    bool removeAccount(qint64 idConta) const;

private:
    bool remove(const QString &sql, qint64 key) const;

    TConexao m_conexao;
};
