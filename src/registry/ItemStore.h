#pragma once

#include "db/TConexao.h"

#include <QString>

// The statements of the item list and the item form.
class ItemStore {
public:
    explicit ItemStore(TConexao conexao = {});

    // Every item with all its fields, in code order.
    Query all() const;
    // Writes a new item and returns its code.
    qint64 insert(const QString &item) const;
    void update(qint64 idItem, const QString &item) const;

private:
    TConexao m_conexao;
};
