/*
 * Runs the posting screen's statements. They fill the pick lists, turn the texts the user picked
 * back into keys, search suppliers and employees, and read, insert and rewrite single
 * transactions. The lists and the key look-ups use the same texts: branches, for example, are
 * shown as "code-name" and matched back through the same concatenation. values() is the one
 * binding set for both insert and update, so the two statements share parameter names. Each write
 * runs inside a Transaction on the same connection and commits after its statement.
 */
#include "PostingStore.h"

#include "common/Formata.h"
#include "db/Keys.h"
#include "db/Transaction.h"

namespace {

QVariantHash values(const Posting &p, qint64 id)
{
    // The id is bound in both statements. For insert it is the new key; for update it is the WHERE
    // key.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("filial"), p.filial},
            {QStringLiteral("banco"), p.banco},
            {QStringLiteral("conta"), p.conta},
            {QStringLiteral("iddestinatario"), p.idDestinatario},
            {QStringLiteral("tipodestinatario"), p.tipoDestinatario},
            {QStringLiteral("valor"), QVariant(p.valor)},
            {QStringLiteral("data"), p.data},
            {QStringLiteral("descricao"), p.descricao},
            {QStringLiteral("tipooperacao"), p.tipoOperacao}};
}

// A "contains" pattern in which the typed %, _ and the escape character match themselves.
QString containsPattern(const QString &text)
{
    // The text is upper-cased first, then '!' is put in front of each %, _ and '!', to match the
    // ESCAPE '!' used in counterparties. "10%" becomes "%10!%%".
    QString escaped;
    for (const QChar c : TFormatacao::maiusculasAZ(text)) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

qint64 firstKey(const TConexao &conexao, const QString &sql, const QVariantHash &bindings)
{
    // Returns the first column of the first row, or 0 when the statement returns no row. The
    // COALESCE(MAX(...), 0) look-ups always return one row, so a 0 from them means no match.
    const Query query = conexao.open(sql, bindings);
    return query.eof() ? 0 : query.value(0).toLongLong();
}

} // namespace

// Returns the first column of each row as text, in the statement's order, or an empty list when
// nothing matches.
QStringList PostingStore::column(const QString &sql, const QVariantHash &bindings) const
{
    Query query = m_conexao.open(sql, bindings);
    QStringList texts;
    for (; !query.eof(); query.next())
        texts << query.value(0).toString();
    return texts;
}

qint64 PostingStore::offeredNumber() const
{
    // insert does not use this value; it takes its number from nextKey.
    return firstKey(m_conexao, QStringLiteral("SELECT COALESCE(MAX(IDTRANSACOES), 0) + 1 FROM TRANSACOES"),
                    {});
}

QStringList PostingStore::personKinds() const
{
    return column(QStringLiteral("SELECT DESCRICAO FROM TIPOPESSOA ORDER BY ID"));
}

QStringList PostingStore::branches() const
{
    // This is the same "code-name" concatenation that branchCode matches against.
    return column(QStringLiteral("SELECT F.CODIGO || '-' || F.FANTASIA FROM FILIAL F ORDER BY F.CODIGO"));
}

QStringList PostingStore::banks() const
{
    return column(QStringLiteral("SELECT BANCO FROM BANCO ORDER BY IDBANCO"));
}

QStringList PostingStore::accounts(const QString &bank) const
{
    // Accounts are found by the bank's name, compared exactly as stored, not by key.
    return column(QStringLiteral("SELECT C.DESCRICAO FROM CONTA C JOIN BANCO B ON B.IDBANCO = C.IDBANCO "
                                 "WHERE B.BANCO = :banco ORDER BY C.IDCONTA"),
                  {{QStringLiteral("banco"), bank}});
}

QStringList PostingStore::operationTypes() const
{
    return column(QStringLiteral("SELECT DESCRICAO FROM TIPOOPERACAOBANCO ORDER BY ID"));
}

qint64 PostingStore::branchCode(const QString &label) const
{
    // Both sides are upper-cased, so "1-centro" finds the branch listed as "1-CENTRO".
    return firstKey(m_conexao,
                    QStringLiteral("SELECT COALESCE(MAX(A.CODIGO), 0) FROM FILIAL A "
                                   "WHERE UPPER(A.CODIGO || '-' || A.FANTASIA) = UPPER(:texto)"),
                    {{QStringLiteral("texto"), label}});
}

qint64 PostingStore::bankId(const QString &bank) const
{
    return firstKey(
        m_conexao,
        QStringLiteral("SELECT COALESCE(MAX(IDBANCO), 0) FROM BANCO WHERE UPPER(BANCO) = UPPER(:texto)"),
        {{QStringLiteral("texto"), bank}});
}

qint64 PostingStore::accountId(const QString &description) const
{
    return firstKey(
        m_conexao,
        QStringLiteral("SELECT COALESCE(MAX(IDCONTA), 0) FROM CONTA WHERE UPPER(DESCRICAO) = UPPER(:texto)"),
        {{QStringLiteral("texto"), description}});
}

std::optional<OperationType> PostingStore::operationType(const QString &description) const
{
    // When several types share a description, the lowest ID wins. op carries the sign text that
    // OperationType::debit reads.
    const Query query = m_conexao.open(
        QStringLiteral("SELECT ID, OP FROM TIPOOPERACAOBANCO WHERE DESCRICAO = :texto ORDER BY ID"),
        {{QStringLiteral("texto"), description}});
    if (query.eof())
        return std::nullopt;
    return OperationType{query.value(0).toLongLong(), query.value(1).toString()};
}

std::optional<qint64> PostingStore::personKind(const QString &description) const
{
    const Query query =
        m_conexao.open(QStringLiteral("SELECT ID FROM TIPOPESSOA WHERE DESCRICAO = :texto ORDER BY ID"),
                       {{QStringLiteral("texto"), description}});
    if (query.eof())
        return std::nullopt;
    return query.value(0).toLongLong();
}

Query PostingStore::counterparties(CounterpartyKind kind, CounterpartyField field, const QString &text) const
{
    const bool byName = field == CounterpartyField::Name;
    // Only a column name is spliced into the statement, and it is chosen from fixed names:
    // FANTASIA or CNPJ for suppliers, NOME or CPF for employees. The typed text travels as the
    // bound pattern.
    const QString sql =
        kind == CounterpartyKind::Supplier
            ? QStringLiteral("SELECT IDFORNEC AS ID, FANTASIA AS NOME, CNPJ AS CGC FROM FORNECEDOR "
                             "WHERE UPPER(%1) LIKE :padrao ESCAPE '!' ORDER BY IDFORNEC")
                  .arg(byName ? QStringLiteral("FANTASIA") : QStringLiteral("CNPJ"))
            : QStringLiteral("SELECT MATRICULA AS ID, NOME AS NOME, CPF AS CGC FROM FUNCIONARIO "
                             "WHERE UPPER(%1) LIKE :padrao ESCAPE '!' ORDER BY MATRICULA")
                  .arg(byName ? QStringLiteral("NOME") : QStringLiteral("CPF"));
    return m_conexao.open(sql, {{QStringLiteral("padrao"), containsPattern(text)}});
}

Query PostingStore::counterparty(CounterpartyKind kind, qint64 id) const
{
    const QString sql =
        kind == CounterpartyKind::Supplier
            ? QStringLiteral("SELECT IDFORNEC AS ID, FANTASIA AS NOME, CNPJ AS CGC FROM FORNECEDOR "
                             "WHERE IDFORNEC = :id")
            : QStringLiteral("SELECT MATRICULA AS ID, NOME AS NOME, CPF AS CGC FROM FUNCIONARIO "
                             "WHERE MATRICULA = :id");
    return m_conexao.open(sql, {{QStringLiteral("id"), id}});
}

qint64 PostingStore::insert(const Posting &posting) const
{
    // The key is allocated after the transaction opens, so allocation and insert are committed
    // together.
    Transaction transaction(m_conexao);
    const qint64 id = nextKey(m_conexao, QStringLiteral("TRANSACOES"), QStringLiteral("IDTRANSACOES"));
    m_conexao.execute(
        QStringLiteral("INSERT INTO TRANSACOES (IDTRANSACOES, FILIAL, BANCO, CONTA, IDDESTINATARIO, "
                       "TIPODESTINATARIO, VALOR, DATA, DESCRICAO, TIPOOPERACAO) VALUES (:id, "
                       ":filial, :banco, :conta, :iddestinatario, :tipodestinatario, :valor, :data, "
                       ":descricao, :tipooperacao)"),
        values(posting, id));
    transaction.commit();
    return id;
}

bool PostingStore::update(qint64 id, const Posting &posting) const
{
    Transaction transaction(m_conexao);
    // This runs through a query of its own, not execute, so the affected-row count can be read.
    Query query = m_conexao.CriarQuery();
    query
        .setSql(QStringLiteral("UPDATE TRANSACOES SET FILIAL = :filial, BANCO = :banco, CONTA = :conta, "
                               "IDDESTINATARIO = :iddestinatario, TIPODESTINATARIO = :tipodestinatario, "
                               "VALOR = :valor, DATA = :data, DESCRICAO = :descricao, "
                               "TIPOOPERACAO = :tipooperacao WHERE IDTRANSACOES = :id"))
        .bindAll(values(posting, id))
        .exec();
    // The count is read before commit; zero rows means no transaction had that number and nothing
    // changed.
    const bool changed = query.rowsAffected() > 0;
    transaction.commit();
    return changed;
}

std::optional<StoredPosting> PostingStore::posting(qint64 id) const
{
    // The LEFT JOINs keep a transaction whose branch, bank, account, type or kind row is gone.
    // Those texts come back null and are stored as empty strings.
    const Query query = m_conexao.open(
        QStringLiteral(
            "SELECT T.IDTRANSACOES, F.CODIGO || '-' || F.FANTASIA, B.BANCO, C.DESCRICAO, O.DESCRICAO, "
            "P.DESCRICAO, T.TIPODESTINATARIO, T.IDDESTINATARIO, T.VALOR, T.DESCRICAO "
            "FROM TRANSACOES T "
            "LEFT JOIN FILIAL F ON F.CODIGO = T.FILIAL "
            "LEFT JOIN BANCO B ON B.IDBANCO = T.BANCO "
            "LEFT JOIN CONTA C ON C.IDCONTA = T.CONTA "
            "LEFT JOIN TIPOOPERACAOBANCO O ON O.ID = T.TIPOOPERACAO "
            "LEFT JOIN TIPOPESSOA P ON P.ID = T.TIPODESTINATARIO "
            "WHERE T.IDTRANSACOES = :id"),
        {{QStringLiteral("id"), id}});
    if (query.eof())
        return std::nullopt;
    StoredPosting stored;
    stored.id = query.value(0).toLongLong();
    stored.filial = query.value(1).toString();
    stored.banco = query.value(2).toString();
    stored.conta = query.value(3).toString();
    stored.operacao = query.value(4).toString();
    stored.pessoa = query.value(5).toString();
    // These are kept as QVariants so that a null kind or key stays distinct from 0.
    stored.tipoDestinatario = query.value(6);
    stored.idDestinatario = query.value(7);
    // The amount passes through a double on its way into Decimal.
    stored.valor = Decimal(query.value(8).toDouble());
    stored.descricao = query.value(9).toString();
    return stored;
}
