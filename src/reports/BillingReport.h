#pragma once

#include "ReportDefinition.h"
#include "ReportDocument.h"
#include "common/RecordSet.h"
#include "db/TConexao.h"

#include <QDate>
#include <QDateTime>

// The figures of the billing-per-vehicle report: one row per vehicle of the fleet over a period of
// days, lines ordered by branch and then by vehicle code.
//
// Columns: FILIAL, VEICULO, QTVIAGEM, QTDEABS, TOTALABS, TOTALDESPESA, KMRODADO, MEDIA_KM, COMISSAO,
// TOTALFRETE, TOTALGASTOS, FATURAMENTOLIQ. A sum over no rows is null (an empty cell); total costs
// and net billing count a missing part as 0 and are null only when every part is.
class BillingStore {
public:
    explicit BillingStore(const TConexao &conexao);

    // A trip counts when it left on or after `start` and came back on or before `end`; one still out
    // counts as back `today`, so that `today` comes from the program and not the server's clock.
    Query open(const QDate &start, const QDate &end, const QDate &today) const;
    RecordSet rows(const QDate &start, const QDate &end, const QDate &today) const;

private:
    TConexao m_conexao;
};

namespace report {

// "Periodo de: 01/03/2026 ate 31/03/2026".
QString billingPeriod(const QDate &start, const QDate &end);

ReportDefinition billingReport(const RecordSet &rows, const QDate &start, const QDate &end,
                               const QDateTime &printedAt);
// Reads and lays out: what the screen previews and the command line writes. A trip still out
// counts as back on the day of printing.
ReportDocument billingDocument(const TConexao &conexao, const QDate &start, const QDate &end,
                               const QDateTime &printedAt = QDateTime::currentDateTime());

} // namespace report
