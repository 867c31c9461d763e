#pragma once

#include "TConexao.h"

// One user operation written whole or not at all. Rolls back unless commit() was reached.
// A transaction opened while another is active on the same connection joins it, so that
// an operation built from smaller ones still commits once. After the connection is lost inside
// it, every further statement fails until the outermost one ends; only then is it reopened.
class Transaction {
public:
    explicit Transaction(const TConexao &conexao);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

    static bool isActive(const TConexao &conexao);

private:
    void rollback() noexcept;
    void run(const QString &statement);

    TConexao m_conexao;
    bool m_outermost = false;
    bool m_done = false;
};
