#pragma once

#include "db/Decimal.h"
#include "db/Query.h"
#include "db/TConexao.h"

#include <QString>

#include <optional>

// One branch as the company form writes it; every value already checked against its column.
struct Branch {
    QString razaoSocial;
    QString fantasia;
    QString cnpj;
    QString cep;
    QString endereco;
    std::optional<Decimal> numero; // none: the house number was left empty
    QString complemento;
    QString bairro;
    QString uf;
    QString municipio;
    QString pais;
    QString email;
    QString fone; // area code, hyphen, number
};

// The statements of the company form. Each write is one transaction.
class BranchStore {
public:
    explicit BranchStore(TConexao conexao = {});

    // Every branch, in code order, with every column of the table.
    Query branches() const;
    // Writes a new branch under the next free code and returns that code.
    qint64 insertBranch(const Branch &branch) const;
    // Changes every column but the code of the branch with that code.
    void updateBranch(qint64 codigo, const Branch &branch) const;

private:
    TConexao m_conexao;
};
