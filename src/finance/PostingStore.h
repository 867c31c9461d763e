#pragma once

#include "db/Decimal.h"
#include "db/TConexao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// One bank transaction as the posting screen writes it; every value already checked and resolved.
struct Posting {
    qint64 filial = 0; // 0 when the branch text matched none
    qint64 banco = 0;
    qint64 conta = 0;
    QVariant idDestinatario;   // a counterparty key, 0 for none typed, null when the search found none
    QVariant tipoDestinatario; // a TIPOPESSOA id, null when the kind matched none
    Decimal valor;             // signed: negative for money out
    QDateTime data;
    QString descricao;
    QVariant tipoOperacao; // a TIPOOPERACAOBANCO id, null when the type matched none
};

// An operation type: its id and the sign text put in front of the amount.
struct OperationType {
    qint64 id = 0;
    QString op;
    bool debit() const { return op.trimmed() == QLatin1String("-"); }
};

// A stored transaction as the posting screen shows it again: the texts of its lists.
struct StoredPosting {
    qint64 id = 0;
    QString filial; // "code-trade name"
    QString banco;
    QString conta;
    QString operacao;
    QString pessoa; // the counterparty kind's description
    QVariant tipoDestinatario;
    QVariant idDestinatario;
    Decimal valor;
    QString descricao;
};

// Whom the counterparty search looks for, and by which field.
enum class CounterpartyKind { Supplier, Employee };
enum class CounterpartyField { Name, Document };

// The posting screen's statements.
class PostingStore {
public:
    explicit PostingStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

    // The number a new transaction would get now: highest stored plus one, 1 for none.
    qint64 offeredNumber() const;

    // The lists, in key order.
    QStringList personKinds() const;
    QStringList branches() const;
    QStringList banks() const;
    QStringList accounts(const QString &bank) const;
    QStringList operationTypes() const;

    // Look-ups of the texts shown: branch, bank and account without regard to letter case (0 when
    // none matches, the highest key when several do); operation type and kind exactly.
    qint64 branchCode(const QString &label) const;
    qint64 bankId(const QString &bank) const;
    qint64 accountId(const QString &description) const;
    std::optional<OperationType> operationType(const QString &description) const;
    std::optional<qint64> personKind(const QString &description) const;

    // Counterparties whose name or document contains the text (letters a to z compared in upper
    // case; % and _ match themselves), as ID, NOME, CGC in key order.
    Query counterparties(CounterpartyKind kind, CounterpartyField field, const QString &text) const;
    // The one counterparty of a stored transaction, in the same columns; no row when it is gone.
    Query counterparty(CounterpartyKind kind, qint64 id) const;

    // Writes a new transaction under the next free number, allocated inside the write; returns it.
    qint64 insert(const Posting &posting) const;
    // Rewrites a stored transaction; false when no row has that number.
    bool update(qint64 id, const Posting &posting) const;

    std::optional<StoredPosting> posting(qint64 id) const;

private:
    QStringList column(const QString &sql, const QVariantHash &bindings = {}) const;

    TConexao m_conexao;
};
