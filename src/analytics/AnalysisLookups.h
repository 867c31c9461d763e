#pragma once

#include "common/RecordSet.h"
#include "db/TConexao.h"

#include <optional>

// The small look-ups of the fleet-analysis screen: the lists of its filters and the stored fueling
// that a suspicious reading opens for correction.
class AnalysisLookups {
public:
    explicit AnalysisLookups(const TConexao &conexao) : m_conexao(conexao) {}

    // CODIGO, FANTASIA by name.
    RecordSet branches() const;
    // CODVEICULO, PLACA by plate; only the branch's vehicles when one is given.
    RecordSet vehicles(std::optional<int> branch) const;
    // One fueling with the names its entry screen shows; no row when it is gone.
    RecordSet fueling(qint64 idAbs) const;

private:
    TConexao m_conexao;
};
