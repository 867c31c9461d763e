#pragma once

#include "common/RecordSet.h"
#include "db/TConexao.h"
#include "reports/ReportDefinition.h"

#include <QDateTime>

#include <optional>

// Everything the printed statement of one trip shows.
struct TripStatementData {
    // One row: the trip with whatever is known of its branch, vehicle, driver and departure
    // (IDVIAGEM, IDVIAGEMFORMATADO, CODFILIAL, FANTASIA, PLACA, VEICULO, NOME, ROTA, SITUACAO,
    // DATASAIDA, OBS, VLFRETE, PERCOMISAO, VLCOMISAO).
    RecordSet viagem;
    // Zero or one row: the advance and what was paid out of it, summed from the rows listed below.
    RecordSet adiantamento;
    // Zero or one row: the gate movement with both gate names and DISTANCIA.
    RecordSet movimentacao;
    // One row of amounts worked out in whole cents, held as decimal text ("-300.59"): VLFRETE,
    // VLCOMISSAO, VLABASTECIMENTO, VLDESPESA, RESTOADIANTAMENTO, SALDO. VLCOMISAO of the trip, the
    // advance's spending and DISTANCIA are held the same way.
    RecordSet totais;
    // Every fueling of the trip by date, then key, with CONSUMO (the same text on every row).
    RecordSet abastecimentos;
    // Every expense of the trip by date, then key.
    RecordSet despesas;
    // The fuelings' consumption text, also when there is no fueling to carry it.
    QString consumo;
};

class TripStatementStore {
public:
    explicit TripStatementStore(const TConexao &conexao);

    // nullopt when no trip has that id.
    std::optional<TripStatementData> read(qint64 idViagem) const;

private:
    TConexao m_conexao;
};

namespace report {

// Letter paper, the trip's header on every page, the fuelings and expenses, and the totals with
// the driver's signature line once at the end.
ReportDefinition tripStatement(const TripStatementData &data, const QDateTime &printedAt);

// nullopt for an unknown trip.
std::optional<ReportDocument>
tripStatementDocument(const TConexao &conexao, qint64 idViagem,
                      const QDateTime &printedAt = QDateTime::currentDateTime());

} // namespace report
