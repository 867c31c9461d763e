#pragma once

#include "db/TConexao.h"

#include <QDate>
#include <QString>

#include <optional>

// The statements of the trip search and the fueling search.
class TripSearchStore {
public:
    explicit TripSearchStore(TConexao conexao = {});

    // Trips that left within the period (an empty date lists nothing), one row each,
    // with their spending totals null when there is nothing to sum.
    Query trips(std::optional<qint64> codFilial, const QDate &inicio, const QDate &fim) const;
    Query trip(qint64 idViagem) const;
    // The advance with what was paid out of it; no row when the trip has no advance row.
    Query advance(qint64 idViagem) const;
    // The gate movement with both gate names.
    Query movement(qint64 idViagem) const;

    // Fuelings of trips and individual ones dated within the period.
    Query fuelings(std::optional<qint64> codFilial, const QDate &inicio, const QDate &fim) const;

    QString branchName(qint64 codFilial) const;

private:
    Query tripsWhere(const QString &condition, const QVariantHash &bindings) const;

    TConexao m_conexao;
};

