#pragma once

#include "db/TConexao.h"

#include <QString>

// One supplier as the supplier form writes it; texts already checked against their columns.
struct Supplier {
    QString razaoSocial;
    QString fantasia;
    QString cnpj;
    QString situacao; // "A" active, "I" inactive
    QString cep;
    QString endereco;
    QString cidade;
    QString pais;
    QString uf;
};

// The statements of the supplier search and form.
class SupplierStore {
public:
    explicit SupplierStore(TConexao conexao);

    // Every supplier, every column, by code.
    Query list() const;
    // The code a new supplier would get now; the save takes its own.
    qint64 nextCode() const;
    // Writes a new supplier under a new code, which it returns.
    qint64 insert(const Supplier &supplier) const;
    // False when no supplier has this code (deleted meanwhile): nothing was written.
    bool update(qint64 code, const Supplier &supplier) const;
    void remove(qint64 code) const;

private:
    TConexao m_conexao;
};
