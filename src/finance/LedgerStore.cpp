/*
 * Builds the ledger's SELECT from one fixed base statement, then appends filter conditions and an
 * ordering, and runs it on the held connection. select adds a condition group for the filter kind
 * and for the optional bank, each with a named binding. It then appends the ordering chosen by
 * transactions or by printed. printedRows reads the printed query into a record set for the
 * report, and deleteTransaction removes a single row inside a transaction.
 */
#include "LedgerStore.h"

#include "db/Transaction.h"

#include <QTime>

namespace {

// A whole number as text with at least `digits` digits ("0012"); a longer one whole.
QString padded(const QString &column, int digits)
{
    // The number is cast to text so it can be joined to the zero prefix. limit is 1 followed by
    // `digits` zeros, which gives 10000 for four digits.
    const QString text = QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(column);
    const QString limit = QLatin1Char('1') + QString(digits, QLatin1Char('0'));
    // '000' || '12' is '00012': its last four characters start where '12' would.
    return QStringLiteral("CASE WHEN %1 < %2 THEN SUBSTR('%3' || %4, LENGTH(%4)) ELSE %4 END")
        .arg(column, limit, QString(digits - 1, QLatin1Char('0')), text);
}

QString baseStatement()
{
    // WHERE 1 = 1 lets every condition appended below start with AND. The supplier and employee
    // joins test the counterparty kind in their ON clauses, so only the matching table can supply
    // DESTINATARIO. Kind 2 gives a fixed text, and any other kind gives null.
    return QStringLiteral(
               "SELECT %1 AS IDTRANSACOES, T.DESCRICAO, T.DATA, %2 AS FILIAL, F.FANTASIA, B.IDBANCO, "
               "B.BANCO, "
               "C.IDCONTA, C.DESCRICAO AS CONTA, T.IDDESTINATARIO, "
               "CASE T.TIPODESTINATARIO WHEN 1 THEN FO.FANTASIA WHEN 2 THEN 'Não Existe' "
               "WHEN 3 THEN FU.NOME END AS DESTINATARIO, "
               "O.DESCRICAO AS TIPOOPERACAO, "
               "CASE WHEN T.VALOR >= 0 THEN T.VALOR ELSE 0 END AS CREDITO, "
               "CASE WHEN T.VALOR <= 0 THEN T.VALOR ELSE 0 END AS DEBITO, "
               "T.VALOR "
               "FROM TRANSACOES T "
               "LEFT JOIN FILIAL F ON T.FILIAL = F.CODIGO "
               "LEFT JOIN BANCO B ON T.BANCO = B.IDBANCO "
               "LEFT JOIN CONTA C ON T.CONTA = C.IDCONTA "
               "LEFT JOIN TIPOOPERACAOBANCO O ON T.TIPOOPERACAO = O.ID "
               "LEFT JOIN FORNECEDOR FO ON T.TIPODESTINATARIO = 1 AND FO.IDFORNEC = T.IDDESTINATARIO "
               "LEFT JOIN FUNCIONARIO FU ON T.TIPODESTINATARIO = 3 AND FU.MATRICULA = T.IDDESTINATARIO "
               "WHERE 1 = 1 ")
        .arg(padded(QStringLiteral("T.IDTRANSACOES"), 4), padded(QStringLiteral("T.FILIAL"), 2));
}

} // namespace

LedgerFilter LedgerFilter::period(const QDate &from, const QDate &to)
{
    LedgerFilter filter;
    filter.kind = Kind::Period;
    filter.inicio = QDateTime(from, QTime(0, 0, 0));
    filter.fim = QDateTime(to, QTime(23, 59, 59));
    return filter;
}

LedgerFilter LedgerFilter::periodAndType(const QDate &from, const QDate &to, const QString &tipo)
{
    LedgerFilter filter = period(from, to);
    filter.kind = Kind::PeriodAndType;
    filter.tipo = tipo;
    return filter;
}

LedgerFilter LedgerFilter::number(qint64 numero)
{
    LedgerFilter filter;
    filter.kind = Kind::Number;
    filter.numero = numero;
    return filter;
}

LedgerFilter LedgerFilter::branch(qint64 filial)
{
    LedgerFilter filter;
    filter.kind = Kind::Branch;
    filter.filial = filial;
    return filter;
}

LedgerStore::LedgerStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query LedgerStore::select(const LedgerFilter &filter, const QString &ordering) const
{
    QString sql = baseStatement();
    QVariantHash bindings;
    switch (filter.kind) {
    case LedgerFilter::Kind::All:
        break;
    // PeriodAndType adds the type condition, then falls through to take the same date bounds as
    // Period.
    case LedgerFilter::Kind::PeriodAndType:
        sql += QStringLiteral("AND O.DESCRICAO = :tipo ");
        bindings.insert(QStringLiteral("tipo"), filter.tipo);
        [[fallthrough]];
    case LedgerFilter::Kind::Period:
        // Both comparisons are strict. period(1 March, 31 March) binds 1 March 00:00:00 and 31
        // March 23:59:59, so rows stamped exactly at either bound are not listed.
        sql += QStringLiteral("AND T.DATA > :data1 AND T.DATA < :data2 ");
        bindings.insert(QStringLiteral("data1"), filter.inicio);
        bindings.insert(QStringLiteral("data2"), filter.fim);
        break;
    case LedgerFilter::Kind::Number:
        sql += QStringLiteral("AND T.IDTRANSACOES = :idtransacoes ");
        bindings.insert(QStringLiteral("idtransacoes"), filter.numero);
        break;
    case LedgerFilter::Kind::Branch:
        sql += QStringLiteral("AND F.CODIGO = :filial ");
        bindings.insert(QStringLiteral("filial"), filter.filial);
        break;
    }
    // The bank condition applies to every kind, All included.
    if (filter.banco) {
        sql += QStringLiteral("AND T.BANCO = :banco ");
        bindings.insert(QStringLiteral("banco"), *filter.banco);
    }
    return m_conexao.open(sql + ordering, bindings);
}

Query LedgerStore::transactions(const LedgerFilter &filter) const
{
    // Only the unfiltered list uses DATA as a second key; the filtered lists sort by number alone.
    return select(filter, filter.kind == LedgerFilter::Kind::All
                              ? QStringLiteral("ORDER BY T.IDTRANSACOES DESC, T.DATA")
                              : QStringLiteral("ORDER BY T.IDTRANSACOES DESC"));
}

Query LedgerStore::printed(const LedgerFilter &filter) const
{
    // Rows of a bank or account that no longer exists print last, alike on both back ends.
    return select(filter, QStringLiteral("ORDER BY CASE WHEN B.IDBANCO IS NULL THEN 1 ELSE 0 END, B.IDBANCO, "
                                         "CASE WHEN C.IDCONTA IS NULL THEN 1 ELSE 0 END, C.IDCONTA, "
                                         "T.IDTRANSACOES DESC"));
}

RecordSet LedgerStore::printedRows(const LedgerFilter &filter) const
{
    // All rows are read into the record set at once, because the report's computed fields look
    // rows up by index.
    Query query = printed(filter);
    return RecordSet::read(query);
}

QStringList LedgerStore::operationTypes() const
{
    Query query = m_conexao.open(QStringLiteral("SELECT P.DESCRICAO FROM TIPOOPERACAOBANCO P ORDER BY P.ID"));
    QStringList types;
    for (; !query.eof(); query.next())
        types << query.text(QStringLiteral("DESCRICAO"));
    return types;
}

bool LedgerStore::deleteTransaction(qint64 idTransacoes) const
{
    // The affected-row count is read before the commit, so deleting a missing number still commits
    // and returns false.
    Transaction transaction(m_conexao);
    Query query = m_conexao.CriarQuery();
    query.setSql(QStringLiteral("DELETE FROM TRANSACOES WHERE IDTRANSACOES = :idtransacoes"))
        .bind(QStringLiteral("idtransacoes"), idTransacoes)
        .exec();
    const bool deleted = query.rowsAffected() > 0;
    transaction.commit();
    return deleted;
}
