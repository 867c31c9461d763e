#pragma once

#include "db/TConexao.h"

#include <QString>

// The statements of the gate form.
class GateStore {
public:
    explicit GateStore(TConexao conexao = {});

    // Each branch as "code - trade name", the label its list shows.
    static const QString branchLabels;
    static const QString branchLabelColumn;

    // The branch a label names; 0 when none does.
    qint64 branchCode(const QString &label) const;
    // The code the gate being written gets; only inside the write transaction.
    qint64 nextCode() const;
    void insert(qint64 codigoPortaria, qint64 codFilial, const QString &portaria) const;

private:
    TConexao m_conexao;
};
