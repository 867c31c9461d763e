/*
 * Stores trips and their fuelings, expenses, advance and gate movement, and reads them back. A new
 * trip's fuelings and expenses are first saved under a draft id, the negative of a reservation key
 * from reserveDraft; insertTrip moves them to the real trip id and deletes the reservation. Each
 * fueling or expense write locks its trip's row, changes the entry, then recalculates the
 * advance's spent total with writeSpent, all in one committed transaction. drafts, purgeDrafts and
 * removeAbandonedDrafts find and clear drafts left open. The name lookups return the key of the
 * first match, or 0 or an empty string when nothing matches.
 */
#include "TripStore.h"

#include "common/GridColumn.h"
#include "db/Keys.h"
#include "db/Transaction.h"

#include <stdexcept>

namespace {

const QString yes = QStringLiteral("S");
const QString no = QStringLiteral("N");

// Gives the "S" or "N" value that is stored in the PAGOADIANTAMENTO columns.
QString flag(bool paid)
{
    return paid ? yes : no;
}

// An empty optional becomes a null QVariant typed as double, so the bound parameter is an SQL NULL
// of a numeric type rather than an untyped one.
QVariant optionalValue(const std::optional<Decimal> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// The trip row's values, the same for its insert and its update.
QVariantHash tripValues(qint64 idViagem, const TripRecord &trip)
{
    // The hash has no "id" entry; its names match the named parameters of both the INSERT and the
    // UPDATE of VIAGEM, where :func is used twice (the driver and the commission lookup).
    return {{QStringLiteral("viagem"), idViagem},  {QStringLiteral("filial"), trip.codFilial},
            {QStringLiteral("placa"), trip.placa}, {QStringLiteral("func"), trip.codFunc},
            {QStringLiteral("rota"), trip.rota},   {QStringLiteral("situacao"), trip.situacao},
            {QStringLiteral("obs"), trip.obs},     {QStringLiteral("frete"), trip.vlFrete}};
}

// Takes the hash by value, so the caller's copy is left without the row key.
QVariantHash withKey(QVariantHash values, qint64 key)
{
    values.insert(QStringLiteral("id"), key);
    return values;
}

// A fueling's values; a change keeps the branch, vehicle and trip it was stored with.
QVariantHash fuelingValues(const Fueling &f)
{
    // A fueling that has no trip binds a NULL typed as qint64 for IDVIAGEM.
    return {{QStringLiteral("viagem"),
             f.idViagem ? QVariant(*f.idViagem) : QVariant(QMetaType::fromType<qint64>())},
            {QStringLiteral("filial"), f.codFilial},
            {QStringLiteral("veiculo"), f.codVeiculo},
            {QStringLiteral("data"), f.data},
            {QStringLiteral("hodometro"), f.hodometro},
            {QStringLiteral("combustivel"), f.combustivel},
            {QStringLiteral("qtde"), f.qtde},
            {QStringLiteral("fornec"), f.codFornec},
            {QStringLiteral("func"), f.codFunc},
            {QStringLiteral("numdoc"), f.numDoc},
            {QStringLiteral("pago"), flag(f.pagoAdiantamento)},
            {QStringLiteral("valor"), f.valorTotal}};
}

// After the removal the hash holds only names that updateFueling's UPDATE statement binds.
QVariantHash changeableFuelingValues(const Fueling &f)
{
    QVariantHash values = fuelingValues(f);
    for (const char *kept : {"viagem", "filial", "veiculo"})
        values.remove(QLatin1String(kept));
    return values;
}

// An expense line's values; the trip is left out when it is not written.
QVariantHash expenseValues(std::optional<qint64> idViagem, const Expense &e)
{
    QVariantHash values{
        {QStringLiteral("data"), e.data},        {QStringLiteral("item"), e.codItem},
        {QStringLiteral("qtde"), e.qtde},        {QStringLiteral("valor"), e.valor},
        {QStringLiteral("fornec"), e.codFornec}, {QStringLiteral("pago"), flag(e.pagoAdiantamento)}};
    // updateExpense passes an empty optional, and its UPDATE has no :viagem, so editing an expense
    // never moves it to another trip.
    if (idViagem)
        values.insert(QStringLiteral("viagem"), *idViagem);
    return values;
}

// The gate movement's values, the same for its insert and its update.
QVariantHash movementValues(qint64 idViagem, const TripRecord &trip)
{
    return {{QStringLiteral("viagem"), idViagem},
            {QStringLiteral("kmsaida"), trip.kmSaida},
            {QStringLiteral("datasaida"), trip.dataSaida},
            {QStringLiteral("saida"), trip.portariaSaida},
            {QStringLiteral("dataentrada"), trip.dataEntrada},
            {QStringLiteral("kmentrada"), trip.kmEntrada},
            {QStringLiteral("entrada"), trip.portariaEntrada}};
}

} // namespace

// The connection is taken by value and moved into m_conexao, which every method uses.
TripStore::TripStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

// Reads the highest trip id plus one, or 1 when VIAGEM is empty, and returns it as text.
// insertTrip does not use this value; it takes its own key, so the number can differ if another
// trip is saved first.
QString TripStore::nextTripId() const
{
    const Query q =
        m_conexao.open(QStringLiteral("select coalesce(max(a.idviagem)+1,1) codigoviagem from viagem a"));
    return QString::number(q.value(QStringLiteral("codigoviagem")).toLongLong());
}

qint64 TripStore::reserveDraft() const
{
    Transaction transaction(m_conexao);
    // A counter, not the highest reservation: a removed reservation's draft may still be open.
    // It also steps past a reservation written by a copy that predates the counter. The new value is
    // worked out from the row's own column, so that a user who had to wait for another's update
    // builds on it (a subquery over the counter would still see the value from before the wait).
    const qint64 key = stepCounter(
        m_conexao,
        QStringLiteral("UPDATE CONTADORRESERVA SET ULTIMAIDRESERVA = 1 + CASE WHEN ULTIMAIDRESERVA >= "
                       "(SELECT COALESCE(MAX(IDRESERVA), 0) FROM RESERVAVIAGEM) THEN ULTIMAIDRESERVA "
                       "ELSE (SELECT COALESCE(MAX(IDRESERVA), 0) FROM RESERVAVIAGEM) END "
                       "RETURNING ULTIMAIDRESERVA"),
        QStringLiteral("ULTIMAIDRESERVA"));
    // A zero key is taken to mean that the UPDATE found no counter row; the throw comes before the
    // insert and the commit, so no reservation is written. Example: counter 7 and highest
    // reservation 9 give 1 + 9 = 10, and the method returns -10.
    if (key == 0)
        throw std::runtime_error("reserveDraft: the draft key counter row is missing");
    m_conexao.execute(
        QStringLiteral("INSERT INTO RESERVAVIAGEM (IDRESERVA, DATARESERVA) VALUES (:id, :data)"),
        {{QStringLiteral("id"), key}, {QStringLiteral("data"), QDateTime::currentDateTime()}});
    // The reservation is committed at once, so it exists before any entry is saved under the draft
    // id.
    transaction.commit();
    return -key;
}

// Expects the negative draft id from reserveDraft; the same :id is bound in both counts, and any
// fueling or expense under it makes the result true.
bool TripStore::draftHasEntries(qint64 draftId) const
{
    const Query q =
        m_conexao.open(QStringLiteral("SELECT (SELECT COUNT(*) FROM ABASTECIMENTO WHERE IDVIAGEM = :id) "
                                      "+ (SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :id) AS TOTAL"),
                       {{QStringLiteral("id"), draftId}});
    return q.value(QStringLiteral("TOTAL")).toLongLong() > 0;
}

// Entries are stored under the negative draft id and the reservation under its positive key; the
// three deletes share one transaction, so the draft goes away whole or not at all.
void TripStore::discardDraft(qint64 draftId) const
{
    const QVariantHash id{{QStringLiteral("id"), draftId}};
    Transaction transaction(m_conexao);
    m_conexao.execute(QStringLiteral("DELETE FROM ABASTECIMENTO WHERE IDVIAGEM = :id"), id);
    m_conexao.execute(QStringLiteral("DELETE FROM DESPESA WHERE IDVIAGEM = :id"), id);
    m_conexao.execute(QStringLiteral("DELETE FROM RESERVAVIAGEM WHERE IDRESERVA = :reserva"),
                      {{QStringLiteral("reserva"), -draftId}});
    transaction.commit();
}

void TripStore::removeAbandonedDrafts() const
{
    // A day is longer than anyone keeps a new trip open; an empty draft older than that was
    // left by a program that crashed or lost its connection.
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-24 * 60 * 60);
    Transaction transaction(m_conexao);
    // A reservation with no date counts as old. One with any fueling or expense still under its
    // draft id is kept, however old; for example reservation 10, made two days ago, stays while a
    // fueling has IDVIAGEM -10. Only purgeDrafts removes drafts that have entries.
    m_conexao.execute(
        QStringLiteral(
            "DELETE FROM RESERVAVIAGEM WHERE (DATARESERVA IS NULL OR DATARESERVA < :limite) "
            "AND NOT EXISTS (SELECT 1 FROM ABASTECIMENTO A WHERE A.IDVIAGEM = -RESERVAVIAGEM.IDRESERVA) "
            "AND NOT EXISTS (SELECT 1 FROM DESPESA D WHERE D.IDVIAGEM = -RESERVAVIAGEM.IDRESERVA)"),
        {{QStringLiteral("limite"), limite}});
    transaction.commit();
}

QList<DraftSummary> TripStore::drafts() const
{
    // Amounts are summed as whole ten-thousandths (the fueling's scale), so that no binary
    // fraction creeps into a total; they are rounded to cents once, at the end.
    Query q = m_conexao.open(QStringLiteral(
        "SELECT D.RESERVA, R.IDRESERVA, R.DATARESERVA, "
        "COALESCE(A.QUANTOS, 0) AS ABASTECIMENTOS, COALESCE(A.VALOR, 0) AS VALORABASTECIMENTOS, "
        "COALESCE(E.QUANTOS, 0) AS DESPESAS, COALESCE(E.VALOR, 0) AS VALORDESPESAS "
        "FROM (SELECT IDRESERVA AS RESERVA FROM RESERVAVIAGEM "
        "UNION SELECT -IDVIAGEM FROM ABASTECIMENTO WHERE IDVIAGEM < 0 "
        "UNION SELECT -IDVIAGEM FROM DESPESA WHERE IDVIAGEM < 0) D "
        "LEFT JOIN RESERVAVIAGEM R ON R.IDRESERVA = D.RESERVA "
        "LEFT JOIN (SELECT IDVIAGEM, COUNT(*) AS QUANTOS, "
        "CAST(SUM(CAST(ROUND(VALORTOTAL * 10000) AS BIGINT)) AS BIGINT) AS VALOR "
        "FROM ABASTECIMENTO WHERE IDVIAGEM < 0 GROUP BY IDVIAGEM) A ON A.IDVIAGEM = -D.RESERVA "
        "LEFT JOIN (SELECT IDVIAGEM, COUNT(*) AS QUANTOS, "
        "CAST(SUM(CAST(ROUND(VALOR * 10000) AS BIGINT)) AS BIGINT) AS VALOR "
        "FROM DESPESA WHERE IDVIAGEM < 0 GROUP BY IDVIAGEM) E ON E.IDVIAGEM = -D.RESERVA "
        "ORDER BY CASE WHEN R.DATARESERVA IS NULL THEN 0 ELSE 1 END, R.DATARESERVA, D.RESERVA"));
    // Rounds half away from zero in whole numbers: 12345 ten-thousandths gives (12345 + 50) / 100
    // = 123 cents, and -12350 gives -(12400 / 100) = -124.
    const auto cents = [&q](const QString &column) {
        const qint64 tenThousandths = q.value(column).toLongLong();
        return tenThousandths >= 0 ? (tenThousandths + 50) / 100 : -((-tenThousandths + 50) / 100);
    };
    QList<DraftSummary> drafts;
    // Each row is one draft key from the union of reservations and negated negative trip ids.
    // UNION drops duplicates, so a draft shows once whether it has a reservation, entries or both.
    // Rows with no reservation date sort first.
    for (; !q.eof(); q.next()) {
        DraftSummary draft;
        draft.reservation = q.value(QStringLiteral("RESERVA")).toLongLong();
        // IDRESERVA is NULL when the left join found no reservation, that is, a draft known only
        // by its entries.
        draft.reserved = !q.value(QStringLiteral("IDRESERVA")).isNull();
        const QVariant reservedAt = q.value(QStringLiteral("DATARESERVA"));
        // With no reservation date, reservedAt keeps its default value.
        if (!reservedAt.isNull())
            draft.reservedAt = reservedAt.toDateTime();
        draft.fuelings = q.value(QStringLiteral("ABASTECIMENTOS")).toLongLong();
        draft.fuelingCents = cents(QStringLiteral("VALORABASTECIMENTOS"));
        draft.expenses = q.value(QStringLiteral("DESPESAS")).toLongLong();
        draft.expenseCents = cents(QStringLiteral("VALORDESPESAS"));
        drafts << draft;
    }
    return drafts;
}

DraftPurge TripStore::purgeDrafts(const QDateTime &reservedBefore) const
{
    // An entry stays only while its draft has a reservation made since the limit.
    const QString old = QStringLiteral("IDVIAGEM < 0 AND NOT EXISTS (SELECT 1 FROM RESERVAVIAGEM R "
                                       "WHERE R.IDRESERVA = -%1.IDVIAGEM AND R.DATARESERVA >= :limite)");
    // The %1 takes the table name, so the subquery is tied to the row being tested. An entry is
    // also removed when its reservation exists but was made before the limit.
    const QString oldFuelings = old.arg(QStringLiteral("ABASTECIMENTO"));
    const QString oldExpenses = old.arg(QStringLiteral("DESPESA"));
    // Unlike removeAbandonedDrafts, old reservations go here even when their drafts still have
    // entries.
    const QString oldReservations = QStringLiteral("DATARESERVA IS NULL OR DATARESERVA < :limite");
    const QVariantHash limite{{QStringLiteral("limite"), reservedBefore}};

    Transaction transaction(m_conexao);
    DraftPurge removed;
    // Counted before any delete, since afterwards the rows it counts are gone. A draft with both
    // an old reservation and old entries counts once.
    removed.drafts = m_conexao
                         .open(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ("
                                              "SELECT IDRESERVA AS RESERVA FROM RESERVAVIAGEM WHERE %1 "
                                              "UNION SELECT -IDVIAGEM FROM ABASTECIMENTO WHERE %2 "
                                              "UNION SELECT -IDVIAGEM FROM DESPESA WHERE %3) D")
                                   .arg(oldReservations, oldFuelings, oldExpenses),
                               limite)
                         .value(QStringLiteral("TOTAL"))
                         .toLongLong();
    // Each delete runs on its own query with the same :limite bound, and its rowsAffected is the
    // returned count.
    const auto remove = [&](const QString &table, const QString &condition) {
        Query q = m_conexao.CriarQuery();
        q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition)).bindAll(limite);
        q.exec();
        return qint64(q.rowsAffected());
    };
    removed.fuelings = remove(QStringLiteral("ABASTECIMENTO"), oldFuelings);
    removed.expenses = remove(QStringLiteral("DESPESA"), oldExpenses);
    // Its count is not kept; DraftPurge reports drafts, fuelings and expenses.
    remove(QStringLiteral("RESERVAVIAGEM"), oldReservations);
    transaction.commit();
    return removed;
}

// No lockTrip here: the trip's key is new, so no other user holds its row. The draft's entries are
// moved and writeSpent runs last, so the new entries are counted in the spent total.
qint64 TripStore::insertTrip(const TripRecord &trip, qint64 draftId) const
{
    Transaction transaction(m_conexao);
    const qint64 idViagem = nextKey(m_conexao, QStringLiteral("VIAGEM"), QStringLiteral("IDVIAGEM"));

    m_conexao.execute(
        QStringLiteral(
            "INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, KMSAIDA, DATASAIDA, "
            "IDPOTARIASAIDA, DATAENTRADA, KMENTRADA, IDPORTARIAENTRADA) "
            "VALUES (:id, :viagem, :kmsaida, :datasaida, :saida, :dataentrada, :kmentrada, :entrada)"),
        withKey(movementValues(idViagem, trip),
                nextKey(m_conexao, QStringLiteral("MOVIMENTAPORTARIA"), QStringLiteral("IDMOVIMENTACAO"))));

    // An empty advance still gets a bare row holding only its key and the trip id. A complete one
    // is written in full. A half-filled one gets no row, which updateTrip later makes up for.
    if (trip.advanceEmpty())
        m_conexao.execute(
            QStringLiteral("INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM) VALUES (:id, :viagem)"),
            {{QStringLiteral("id"),
              nextKey(m_conexao, QStringLiteral("ADIANTAMENTO"), QStringLiteral("IDADIANTAMENTO"))},
             {QStringLiteral("viagem"), idViagem}});
    else if (trip.advanceComplete())
        insertAdvance(idViagem, trip);

    // The commission is copied from the driver's FUNCIONARIO row at save time, and is 0 when no
    // driver matches.
    m_conexao.execute(
        QStringLiteral("INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, ROTA, SITUACAO, OBS, "
                       "VLFRETE, COMISSAO) "
                       "SELECT :viagem, :filial, :placa, :func, :rota, :situacao, :obs, :frete, "
                       "COALESCE((SELECT COMISAO FROM FUNCIONARIO WHERE MATRICULA = :func), 0)"),
        tripValues(idViagem, trip));

    // Fuelings and expenses under the draft id now carry the real trip id, and the reservation
    // row, keyed by the positive -draftId, is deleted. A draft id with no entries moves nothing.
    const QVariantHash ids{{QStringLiteral("viagem"), idViagem}, {QStringLiteral("rascunho"), draftId}};
    m_conexao.execute(
        QStringLiteral("UPDATE ABASTECIMENTO SET IDVIAGEM = :viagem WHERE IDVIAGEM = :rascunho"), ids);
    m_conexao.execute(QStringLiteral("UPDATE DESPESA SET IDVIAGEM = :viagem WHERE IDVIAGEM = :rascunho"),
                      ids);
    m_conexao.execute(QStringLiteral("DELETE FROM RESERVAVIAGEM WHERE IDRESERVA = :reserva"),
                      {{QStringLiteral("reserva"), -draftId}});
    writeSpent(idViagem);
    transaction.commit();
    return idViagem;
}

// Has no transaction of its own; both callers run it inside theirs. An empty amount is stored as
// NULL.
void TripStore::insertAdvance(qint64 idViagem, const TripRecord &trip) const
{
    m_conexao.execute(
        QStringLiteral("INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, OBS, "
                       "DATAADIANTAMENTO, DATAACERTO) VALUES (:id, :viagem, :valor, :obs, :data, :acerto)"),
        {{QStringLiteral("id"),
          nextKey(m_conexao, QStringLiteral("ADIANTAMENTO"), QStringLiteral("IDADIANTAMENTO"))},
         {QStringLiteral("viagem"), idViagem},
         {QStringLiteral("valor"), optionalValue(trip.valorAdiantamento)},
         {QStringLiteral("obs"), trip.obsAdiantamento},
         {QStringLiteral("data"), trip.dataAdiantamento},
         {QStringLiteral("acerto"), trip.dataAcerto}});
}

// The trip row is locked first, so a concurrent fueling or expense change waits for this update to
// finish.
void TripStore::updateTrip(qint64 idViagem, const TripRecord &trip) const
{
    const QVariantHash id{{QStringLiteral("viagem"), idViagem}};
    Transaction transaction(m_conexao);
    lockTrip(idViagem);
    // An invalid settlement date leaves the stored one as it is.
    if (trip.dataAcerto.isValid())
        m_conexao.execute(
            QStringLiteral("UPDATE ADIANTAMENTO SET DATAACERTO = :acerto WHERE IDVIAGEM = :viagem"),
            {{QStringLiteral("viagem"), idViagem}, {QStringLiteral("acerto"), trip.dataAcerto}});
    // Closing a trip that has no advance amount stores 0. This makes VALORADIANTAMENTO non-null,
    // so writeSpent below also fills in VALORGASTO.
    if (!trip.valorAdiantamento && trip.situacao == QLatin1String("FECHADO"))
        m_conexao.execute(
            QStringLiteral("UPDATE ADIANTAMENTO SET VALORADIANTAMENTO = 0 WHERE IDVIAGEM = :viagem"), id);

    m_conexao.execute(
        QStringLiteral(
            "UPDATE VIAGEM SET CODFILIAL = :filial, PLACA = :placa, CODFUNC = :func, ROTA = :rota, "
            "SITUACAO = :situacao, OBS = :obs, "
            "COMISSAO = COALESCE((SELECT COMISAO FROM FUNCIONARIO WHERE MATRICULA = :func), 0), "
            "VLFRETE = :frete WHERE IDVIAGEM = :viagem"),
        tripValues(idViagem, trip));

    if (trip.advanceComplete()) {
        const Query existing = m_conexao.open(
            QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ADIANTAMENTO WHERE IDVIAGEM = :viagem"),
            {{QStringLiteral("viagem"), idViagem}});
        // A trip first saved with half an advance has no row yet: the advance typed now must not be lost.
        if (existing.value(QStringLiteral("TOTAL")).toLongLong() == 0)
            insertAdvance(idViagem, trip);
        // Runs even right after insertAdvance, in which case it writes the same values again. An
        // advance that is not complete leaves the stored row untouched.
        m_conexao.execute(QStringLiteral("UPDATE ADIANTAMENTO SET VALORADIANTAMENTO = :valor, OBS = :obs, "
                                         "DATAADIANTAMENTO = :data WHERE IDVIAGEM = :viagem"),
                          {{QStringLiteral("viagem"), idViagem},
                           {QStringLiteral("valor"), optionalValue(trip.valorAdiantamento)},
                           {QStringLiteral("obs"), trip.obsAdiantamento},
                           {QStringLiteral("data"), trip.dataAdiantamento}});
    }

    // Updated by trip id; a trip with no movement row changes nothing here.
    m_conexao.execute(
        QStringLiteral("UPDATE MOVIMENTAPORTARIA SET IDPOTARIASAIDA = :saida, KMSAIDA = :kmsaida, "
                       "DATASAIDA = :datasaida, IDPORTARIAENTRADA = :entrada, KMENTRADA = :kmentrada, "
                       "DATAENTRADA = :dataentrada WHERE IDVIAGEM = :viagem"),
        movementValues(idViagem, trip));
    writeSpent(idViagem);
    transaction.commit();
}

// Deletes the trip and every row carrying its id in the four other tables, in one transaction. No
// spent total is recalculated, since the advance row is deleted too.
void TripStore::deleteTrip(qint64 idViagem) const
{
    const QVariantHash id{{QStringLiteral("viagem"), idViagem}};
    Transaction transaction(m_conexao);
    for (const char *table : {"VIAGEM", "ABASTECIMENTO", "MOVIMENTAPORTARIA", "ADIANTAMENTO", "DESPESA"})
        m_conexao.execute(QStringLiteral("DELETE FROM %1 WHERE IDVIAGEM = :viagem").arg(QLatin1String(table)),
                          id);
    transaction.commit();
}

// For a draft or a trip-less fueling, lockTrip and writeSpent do nothing, so the row is written
// without a lock and without a recalculation.
qint64 TripStore::insertFueling(const Fueling &f) const
{
    Transaction transaction(m_conexao);
    lockTrip(f.idViagem);
    const qint64 idAbs = nextKey(m_conexao, QStringLiteral("ABASTECIMENTO"), QStringLiteral("IDABS"));
    m_conexao.execute(
        QStringLiteral("INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, CODVEICULO, DATA, HODOMETRO, "
                       "COMBUSTIVEL, QTDE, CODFORNEC, CODFUNC, NUMDOC, PAGOADIANTAMENTO, VALORTOTAL) "
                       "VALUES (:id, :viagem, :filial, :veiculo, :data, :hodometro, :combustivel, :qtde, "
                       ":fornec, :func, :numdoc, :pago, :valor)"),
        withKey(fuelingValues(f), idAbs));
    writeSpent(f.idViagem);
    transaction.commit();
    return idAbs;
}

void TripStore::updateFueling(qint64 idAbs, const Fueling &f) const
{
    Transaction transaction(m_conexao);
    // The trip is read from the stored row, not from f, so the lock and the recalculation hit the
    // trip the fueling belongs to. For an unknown key it is empty and the update changes no row.
    const std::optional<qint64> idViagem =
        tripOf(QStringLiteral("ABASTECIMENTO"), QStringLiteral("IDABS"), idAbs);
    lockTrip(idViagem);
    m_conexao.execute(
        QStringLiteral("UPDATE ABASTECIMENTO SET DATA = :data, HODOMETRO = :hodometro, "
                       "COMBUSTIVEL = :combustivel, QTDE = :qtde, CODFORNEC = :fornec, CODFUNC = :func, "
                       "NUMDOC = :numdoc, PAGOADIANTAMENTO = :pago, VALORTOTAL = :valor WHERE IDABS = :id"),
        withKey(changeableFuelingValues(f), idAbs));
    writeSpent(idViagem);
    transaction.commit();
}

void TripStore::deleteFueling(qint64 idAbs) const
{
    Transaction transaction(m_conexao);
    // The trip must be read before the delete; afterwards the row is gone.
    const std::optional<qint64> idViagem =
        tripOf(QStringLiteral("ABASTECIMENTO"), QStringLiteral("IDABS"), idAbs);
    lockTrip(idViagem);
    m_conexao.execute(QStringLiteral("DELETE FROM ABASTECIMENTO WHERE IDABS = :id"),
                      {{QStringLiteral("id"), idAbs}});
    writeSpent(idViagem);
    transaction.commit();
}

// idViagem may be a draft id, in which case no lock is taken and no total is written.
qint64 TripStore::insertExpense(qint64 idViagem, const Expense &e) const
{
    Transaction transaction(m_conexao);
    lockTrip(idViagem);
    const qint64 idDespesa = nextKey(m_conexao, QStringLiteral("DESPESA"), QStringLiteral("IDDESPESA"));
    m_conexao.execute(
        QStringLiteral(
            "INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, DATA, CODITEM, QTDE, VALOR, CODFORNEC, "
            "PAGOADIANTAMENTO) VALUES (:id, :viagem, :data, :item, :qtde, :valor, :fornec, :pago)"),
        withKey(expenseValues(idViagem, e), idDespesa));
    writeSpent(idViagem);
    transaction.commit();
    return idDespesa;
}

void TripStore::updateExpense(qint64 idDespesa, const Expense &e) const
{
    Transaction transaction(m_conexao);
    // As with fuelings, the lock follows the stored row's trip.
    const std::optional<qint64> idViagem =
        tripOf(QStringLiteral("DESPESA"), QStringLiteral("IDDESPESA"), idDespesa);
    lockTrip(idViagem);
    m_conexao.execute(
        QStringLiteral("UPDATE DESPESA SET DATA = :data, CODITEM = :item, QTDE = :qtde, VALOR = :valor, "
                       "CODFORNEC = :fornec, PAGOADIANTAMENTO = :pago WHERE IDDESPESA = :id"),
        withKey(expenseValues({}, e), idDespesa));
    writeSpent(idViagem);
    transaction.commit();
}

void TripStore::deleteExpense(qint64 idDespesa) const
{
    Transaction transaction(m_conexao);
    // Read before the delete, which would remove the row that names the trip.
    const std::optional<qint64> idViagem =
        tripOf(QStringLiteral("DESPESA"), QStringLiteral("IDDESPESA"), idDespesa);
    lockTrip(idViagem);
    m_conexao.execute(QStringLiteral("DELETE FROM DESPESA WHERE IDDESPESA = :id"),
                      {{QStringLiteral("id"), idDespesa}});
    writeSpent(idViagem);
    transaction.commit();
}

// Left joins keep a fueling listed even when its branch, supplier or fuel has no matching row;
// those columns come back NULL. The open query is handed to the caller.
Query TripStore::fuelingsOf(qint64 idViagem) const
{
    return m_conexao.open(
        QStringLiteral(
            "SELECT A.IDABS, A.CODFILIAL, FL.FANTASIA, A.HODOMETRO, A.DATA, C.COMBUSTIVAL, A.QTDE, A.NUMDOC, "
            "A.VALORTOTAL, F.IDFORNEC || ' - ' || F.FANTASIA AS FORNECEDOR, F.FANTASIA AS FORNECEDOR2, "
            "(SELECT NOME FROM FUNCIONARIO WHERE MATRICULA = A.CODFUNC) AS FUNCIONARIO, A.PAGOADIANTAMENTO "
            "FROM ABASTECIMENTO A "
            "LEFT JOIN VEICULO V ON A.CODVEICULO = V.CODVEICULO "
            "LEFT JOIN FORNECEDOR F ON A.CODFORNEC = F.IDFORNEC "
            "LEFT JOIN FILIAL FL ON A.CODFILIAL = FL.CODIGO "
            "LEFT JOIN COMBUSTIVEL C ON A.COMBUSTIVEL = C.CODCOMBUSTIVAL "
            "WHERE A.IDVIAGEM = :viagem ORDER BY A.IDABS"),
        {{QStringLiteral("viagem"), idViagem}});
}

// Works for a draft id as well, which lists a new trip's expenses before it is saved.
Query TripStore::expensesOf(qint64 idViagem) const
{
    return m_conexao.open(
        QStringLiteral("SELECT D.IDDESPESA, D.IDVIAGEM, D.DATA, I.ITEM, D.QTDE, D.VALOR, F.FANTASIA, "
                       "D.PAGOADIANTAMENTO FROM DESPESA D "
                       "LEFT JOIN ITEM I ON D.CODITEM = I.IDITEM "
                       "LEFT JOIN FORNECEDOR F ON D.CODFORNEC = F.IDFORNEC "
                       "WHERE D.IDVIAGEM = :viagem ORDER BY D.IDDESPESA"),
        {{QStringLiteral("viagem"), idViagem}});
}

// Builds the same two sums as writeSpent, but reads them without storing or rounding in SQL, and
// converts the result with cellformat::toCents.
qint64 TripStore::spentFromAdvance(qint64 idViagem) const
{
    const Query q = m_conexao.open(QStringLiteral("SELECT %1 + %2 AS GASTO")
                                       .arg(spentFromAdvance::fuelings(QStringLiteral(":viagem")),
                                            spentFromAdvance::expenses(QStringLiteral(":viagem"))),
                                   {{QStringLiteral("viagem"), idViagem}});
    return cellformat::toCents(q.value(QStringLiteral("GASTO")));
}

void TripStore::lockTrip(std::optional<qint64> idViagem) const
{
    // Null, zero and negative draft ids have no VIAGEM row, so nothing is locked.
    if (!idViagem || *idViagem <= 0)
        return;
    // The dialect's row-lock suffix makes the SELECT hold the trip's row for the rest of the
    // transaction.
    m_conexao.execute(QStringLiteral("SELECT IDVIAGEM FROM VIAGEM WHERE IDVIAGEM = :viagem") +
                          m_conexao.dialect().lockRows(),
                      {{QStringLiteral("viagem"), *idViagem}});
}

void TripStore::writeSpent(std::optional<qint64> idViagem) const
{
    // Drafts are skipped; their entries are counted when insertTrip moves them and calls this with
    // the real id.
    if (!idViagem || *idViagem <= 0)
        return;
    // Callers lock the trip first (a new trip is nobody else's yet), so the sum is read by a statement
    // that starts once the trip is ours: a row another user added to it and committed is counted.
    // Only an advance that was paid has something spent out of it.
    // Rounded to the column's cents on both back ends (a fueling's total has four decimals).
    m_conexao.execute(QStringLiteral("UPDATE ADIANTAMENTO SET VALORGASTO = ROUND(%1 + %2, 2) "
                                     "WHERE IDVIAGEM = :viagem AND VALORADIANTAMENTO IS NOT NULL")
                          .arg(spentFromAdvance::fuelings(QStringLiteral(":viagem")),
                               spentFromAdvance::expenses(QStringLiteral(":viagem"))),
                      {{QStringLiteral("viagem"), *idViagem}});
}

// Returns empty both when no row has the key and when the row's IDVIAGEM is NULL. The table and
// column are placed into the SQL text and only the key is bound.
std::optional<qint64> TripStore::tripOf(const QString &table, const QString &keyColumn, qint64 key) const
{
    const QVariant trip =
        firstValue(QStringLiteral("SELECT IDVIAGEM FROM %1 WHERE %2 = :id").arg(table, keyColumn),
                   QStringLiteral("id"), key);
    return trip.isNull() ? std::nullopt : std::optional<qint64>(trip.toLongLong());
}

// Returns the first column of the first row, or an invalid QVariant when the query returns no row.
QVariant TripStore::firstValue(const QString &sql, const QString &name, const QVariant &value) const
{
    const Query q = m_conexao.open(sql, {{name, value}});
    return q.eof() ? QVariant() : q.value(q.columns().constFirst());
}

// When names repeat, the lowest MATRICULA wins; with no match the invalid QVariant converts to 0.
qint64 TripStore::driverKey(const QString &nome) const
{
    return firstValue(
               QStringLiteral("SELECT MATRICULA FROM FUNCIONARIO WHERE NOME = :nome ORDER BY MATRICULA"),
               QStringLiteral("nome"), nome)
        .toLongLong();
}

// Same rule: the lowest CODIGOPORTARIA among equal names, or 0 when none.
qint64 TripStore::gateKey(const QString &portaria) const
{
    return firstValue(QStringLiteral("SELECT CODIGOPORTARIA FROM PORTARIA WHERE PORTARIA = :nome "
                                     "ORDER BY CODIGOPORTARIA"),
                      QStringLiteral("nome"), portaria)
        .toLongLong();
}

// The lowest IDITEM for the name, or 0 when none.
qint64 TripStore::itemKey(const QString &item) const
{
    return firstValue(QStringLiteral("SELECT IDITEM FROM ITEM WHERE ITEM = :nome ORDER BY IDITEM"),
                      QStringLiteral("nome"), item)
        .toLongLong();
}

// The lowest IDFORNEC for the trade name, or 0 when none.
qint64 TripStore::supplierKey(const QString &fantasia) const
{
    return firstValue(
               QStringLiteral("SELECT IDFORNEC FROM FORNECEDOR WHERE FANTASIA = :nome ORDER BY IDFORNEC"),
               QStringLiteral("nome"), fantasia)
        .toLongLong();
}

// The vehicle with the lowest CODVEICULO for the plate, or an empty string when none.
QString TripStore::vehicleName(const QString &placa) const
{
    return firstValue(QStringLiteral("SELECT VEICULO FROM VEICULO WHERE PLACA = :placa ORDER BY CODVEICULO"),
                      QStringLiteral("placa"), placa)
        .toString();
}
