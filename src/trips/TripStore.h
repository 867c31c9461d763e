#pragma once

#include "db/Decimal.h"
#include "db/TConexao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the trip record writes for one trip; every value already checked and converted.
struct TripRecord {
    qint64 codFilial = 0;
    QString placa;
    qint64 codFunc = 0;
    QString rota;
    QString situacao;
    QString obs;
    Decimal vlFrete;

    // Gate movement
    QDate dataSaida;
    Decimal kmSaida;
    qint64 portariaSaida = 0;
    QDate dataEntrada; // null while the vehicle is out
    Decimal kmEntrada;
    qint64 portariaEntrada = 0;

    // Advance; an empty field is a null date or no value
    QDate dataAdiantamento;
    std::optional<Decimal> valorAdiantamento;
    QString obsAdiantamento;
    QDate dataAcerto;

    bool advanceComplete() const { return dataAdiantamento.isValid() && valorAdiantamento.has_value(); }
    bool advanceEmpty() const { return !dataAdiantamento.isValid() && !valorAdiantamento.has_value(); }
};

struct Fueling {
    std::optional<qint64> idViagem; // none for a fueling outside a trip
    QVariant codFilial;             // a branch code, or null when the branch name matched none
    qint64 codVeiculo = 0;
    QDate data;
    Decimal hodometro;
    qint64 combustivel = 0;
    Decimal qtde;
    qint64 codFornec = 0;
    qint64 codFunc = 0;
    qint64 numDoc = 0;
    bool pagoAdiantamento = false;
    Decimal valorTotal;
};

// A draft left behind by a program that neither saved nor discarded its trip.
struct DraftSummary {
    qint64 reservation = 0; // the draft id negated
    bool reserved = false;  // false when only entries are left, the reservation row gone
    QDateTime reservedAt;   // null when not reserved, or reserved without a date
    qint64 fuelings = 0;
    qint64 fuelingCents = 0;
    qint64 expenses = 0;
    qint64 expenseCents = 0;
};

// What a purge of old drafts removed.
struct DraftPurge {
    qint64 drafts = 0;
    qint64 fuelings = 0;
    qint64 expenses = 0;
};

struct Expense {
    QDate data;
    qint64 codItem = 0;
    Decimal qtde;
    Decimal valor;
    qint64 codFornec = 0;
    bool pagoAdiantamento = false;
};

// The statements of the trip record, its fuelings and expenses panels and the fueling entry.
// Every operation that writes is one transaction.
class TripStore {
public:
    explicit TripStore(TConexao conexao = {});

    // The id a new trip would get now; shown only, taken again when the trip is saved.
    QString nextTripId() const;

    // A new trip's fuelings and expenses are kept under this (negative) id until it is saved.
    qint64 reserveDraft() const;
    bool draftHasEntries(qint64 draftId) const;
    void discardDraft(qint64 draftId) const;
    // Start-up housekeeping: reservations older than a day whose draft holds nothing.
    void removeAbandonedDrafts() const;
    // Every draft, reserved or only left as entries under a negative trip id: undated ones
    // first, then by reservation date.
    QList<DraftSummary> drafts() const;
    // Removes the drafts reserved before the given moment with their fuelings and expenses;
    // entries without a reservation row count as old. Saved trips are never touched.
    DraftPurge purgeDrafts(const QDateTime &reservedBefore) const;

    // Writes movement, advance and trip rows, moves the draft's fuelings and expenses onto the
    // trip and returns its id. An advance with only one of date and value gets no row.
    qint64 insertTrip(const TripRecord &trip, qint64 draftId) const;
    void updateTrip(qint64 idViagem, const TripRecord &trip) const;
    void deleteTrip(qint64 idViagem) const;

    qint64 insertFueling(const Fueling &fueling) const;
    // Changes what was bought; branch, vehicle and trip stay as stored.
    void updateFueling(qint64 idAbs, const Fueling &fueling) const;
    void deleteFueling(qint64 idAbs) const;

    qint64 insertExpense(qint64 idViagem, const Expense &expense) const;
    void updateExpense(qint64 idDespesa, const Expense &expense) const;
    void deleteExpense(qint64 idDespesa) const;

    // Rows for the panels' grids, in key order.
    Query fuelingsOf(qint64 idViagem) const;
    Query expensesOf(qint64 idViagem) const;
    // What the trip (or draft) has paid out of its advance, in cents.
    qint64 spentFromAdvance(qint64 idViagem) const;

private:
    void insertAdvance(qint64 idViagem, const TripRecord &trip) const;
    // Keeps the advance's stored "Valor Gasto" equal to what the trip's rows say, inside the
    // transaction that changed them, after lockTrip; drafts have no advance yet.
    void writeSpent(std::optional<qint64> idViagem) const;
    // Makes other users changing the same trip's rows wait until this transaction ends. Taken before
    // any other row of the trip, so that two such changes never wait for each other in a circle.
    void lockTrip(std::optional<qint64> idViagem) const;
    std::optional<qint64> tripOf(const QString &table, const QString &keyColumn, qint64 key) const;

    TConexao m_conexao;

public:
    // Keys of the names the trip record's fields show; the first match wins, 0 when none.
    qint64 driverKey(const QString &nome) const;
    qint64 gateKey(const QString &portaria) const;
    qint64 itemKey(const QString &item) const;
    qint64 supplierKey(const QString &fantasia) const;
    // The vehicle's name; empty when no vehicle has the plate.
    QString vehicleName(const QString &placa) const;

private:
    QVariant firstValue(const QString &sql, const QString &name, const QVariant &value) const;
};

// What a trip paid out of its advance: its fuelings and expenses flagged 'S', 0 when none; `trip` is
// the SQL expression of the trip id (a column of the outer query or a parameter).
namespace spentFromAdvance {
inline QString fuelings(const QString &trip)
{
    return QStringLiteral("COALESCE((SELECT SUM(B.VALORTOTAL) FROM ABASTECIMENTO B "
                          "WHERE B.IDVIAGEM = %1 AND B.PAGOADIANTAMENTO = 'S'), 0)")
        .arg(trip);
}
inline QString expenses(const QString &trip)
{
    return QStringLiteral("COALESCE((SELECT SUM(E.VALOR) FROM DESPESA E "
                          "WHERE E.IDVIAGEM = %1 AND E.PAGOADIANTAMENTO = 'S'), 0)")
        .arg(trip);
}
} // namespace spentFromAdvance

// The trip record's drop-down lists, for TFuncoes::CarregaComboDev.
struct ListStatement {
    QString sql;
    QString column;
};

namespace tripLists {
inline const ListStatement portarias{
    QStringLiteral("SELECT PORTARIA FROM PORTARIA ORDER BY CODFILIAL, PORTARIA"), QStringLiteral("PORTARIA")};
inline const ListStatement funcionarios{QStringLiteral("SELECT NOME FROM FUNCIONARIO"),
                                        QStringLiteral("NOME")};
inline const ListStatement itens{QStringLiteral("SELECT A.ITEM FROM ITEM A"), QStringLiteral("ITEM")};
inline const ListStatement fornecedoresAtivos{
    QStringLiteral("SELECT FANTASIA FROM FORNECEDOR WHERE SITUACAO = 'A'"), QStringLiteral("FANTASIA")};
} // namespace tripLists
