#pragma once

#include "db/TConexao.h"

#include <QString>

#include <optional>

// The statements of the model picker and the model registration.
class ModelStore {
public:
    explicit ModelStore(TConexao conexao = {});

    // Every model whose layout exists, with the layout's DESCRICAO, in code order.
    Query models() const;
    void remove(qint64 codmodelo) const;

    // The code of a name in its reference table; nothing when no row carries exactly that name.
    std::optional<qint64> modelTypeCode(const QString &tipoModelo) const;
    std::optional<qint64> brandCode(const QString &marca) const;
    std::optional<qint64> layoutCode(const QString &descricao) const;

    struct NewModel {
        QString modelo;
        std::optional<qint64> quantidadeEstepe;
        qint64 codtipomodelo = 0;
        qint64 codmarca = 0;
        qint64 codlayout = 0;
    };
    // Writes a new model and returns its code.
    qint64 insert(const NewModel &model) const;

private:
    std::optional<qint64> code(const QString &sql, const QString &name) const;

    TConexao m_conexao;
};
