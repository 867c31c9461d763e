#pragma once

#include "common/RecordSet.h"
#include "db/TConexao.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What the ledger lists: every transaction, those of a period (optionally of one operation type),
// one transaction by its number, or those of one branch. The period's bounds are exclusive.
struct LedgerFilter {
    enum class Kind { All, Period, PeriodAndType, Number, Branch };

    Kind kind = Kind::All;
    QDateTime inicio;  // Period, PeriodAndType: listed when strictly after this
    QDateTime fim;     //                         and strictly before this
    QString tipo;      // PeriodAndType: the operation type's description, compared exactly
    qint64 numero = 0; // Number
    qint64 filial = 0; // Branch: the branch code
    // Only the transactions of this bank (the command line's choice; the screen never sets it).
    std::optional<qint64> banco;

    static LedgerFilter all() { return {}; }
    // Whole days: from `from` at 00:00:00 to `to` at 23:59:59, both left out.
    static LedgerFilter period(const QDate &from, const QDate &to);
    static LedgerFilter periodAndType(const QDate &from, const QDate &to, const QString &tipo);
    static LedgerFilter number(qint64 numero);
    static LedgerFilter branch(qint64 filial);
};

// The statements of the bank-transaction ledger.
//
// Every statement yields IDTRANSACOES (text, the number with at least four digits), DESCRICAO,
// DATA, FILIAL (text, the code with at least two digits), FANTASIA, IDBANCO, BANCO, IDCONTA, CONTA,
// IDDESTINATARIO, DESTINATARIO, TIPOOPERACAO, CREDITO, DEBITO, VALOR. References that match nothing
// leave their names null; a value of 0 is both a credit and a debit of 0.
class LedgerStore {
public:
    explicit LedgerStore(TConexao conexao = {});

    // In the list's order: newest (highest number) first.
    Query transactions(const LedgerFilter &filter) const;
    // In the printed order: by bank, then account, then newest first, so that each bank and
    // account is one run of rows with its totals.
    Query printed(const LedgerFilter &filter) const;
    RecordSet printedRows(const LedgerFilter &filter) const;

    QStringList operationTypes() const;
    // Whether a row was deleted (false when the transaction is already gone).
    bool deleteTransaction(qint64 idTransacoes) const;

private:
    Query select(const LedgerFilter &filter, const QString &ordering) const;

    TConexao m_conexao;
};
