#pragma once

#include "LedgerStore.h"
#include "common/RecordSet.h"
#include "db/TConexao.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportDocument.h"

#include <QDateTime>

namespace report {

// The printed ledger: A4 landscape, grouped by bank (with its credit, debit and net totals) and by
// account within it. The rows come in the order they are to print (LedgerStore::printedRows).
ReportDefinition ledgerReport(const RecordSet &rows, const QDateTime &printedAt);
// Reads and lays out: what the ledger previews and the command line writes.
ReportDocument ledgerDocument(const TConexao &conexao, const LedgerFilter &filter,
                              const QDateTime &printedAt = QDateTime::currentDateTime());

} // namespace report
