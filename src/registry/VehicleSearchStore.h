#pragma once

#include "db/TConexao.h"

#include <QString>

#include <optional>

// The statements of the vehicle search: the vehicle list with the names of its codes, the branch
// look-up beside the filter, the names the vehicle form's lists show for a row's codes, and the delete.
class VehicleSearchStore {
public:
    explicit VehicleSearchStore(TConexao conexao = {});

    // Every vehicle (or those of one branch) by code, each with its model, group, branch, unit,
    // fuel and owner-type names; a code that matches no row leaves its name null.
    Query vehicles(std::optional<qint64> codFilial = std::nullopt) const;

    // Empty when no branch has this code.
    QString branchName(qint64 codFilial) const;

    // The texts the vehicle form's lists hold for a row's codes; empty for no code or no match.
    // The branch comes as the form's branch list shows it: "3 - MATRIZ".
    QString branchLabel(std::optional<qint64> codFilial) const;
    QString costCentreName(std::optional<qint64> codCentroDeCusto) const;
    QString fuelName(std::optional<qint64> codCombustivel) const;
    QString vehicleTypeName(std::optional<qint64> codTipo) const;

    void remove(qint64 codVeiculo) const;

private:
    QString firstText(const QString &sql, std::optional<qint64> code) const;

    TConexao m_conexao;
};
