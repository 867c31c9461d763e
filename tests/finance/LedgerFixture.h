/*
 * Fills the reference tables and writes TRANSACOES rows straight to the database, without going
 * through the posting screen. cadastros adds branches, banks and accounts, one supplier and one
 * employee. Posting holds one row's columns with defaults, so a test only supplies id, bank,
 * account, amount and date, and post inserts it. at builds timestamps in one fixed month, so only
 * the day and time vary.
 */
#pragma once

#include "Rows.h"

#include <QDateTime>
#include <QVariant>

namespace ledgerfixture {

// Two banks with an account each (bank 1 has two), a branch, a supplier and an employee.
inline void cadastros()
{
    using testsupport::insertRow;
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
    insertRow("FILIAL", {{"CODIGO", 12}, {"FANTASIA", "FILIAL SANTOS"}});
    insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BANCO DO BRASIL"}});
    insertRow("BANCO", {{"IDBANCO", 2}, {"BANCO", "CAIXA"}});
    insertRow("CONTA", {{"IDCONTA", 1}, {"IDBANCO", 1}, {"DESCRICAO", "AG:1234 CONTA:5678-9"}});
    insertRow("CONTA", {{"IDCONTA", 2}, {"IDBANCO", 1}, {"DESCRICAO", "AG:1234 CONTA:1111-0"}});
    insertRow("CONTA", {{"IDCONTA", 3}, {"IDBANCO", 2}, {"DESCRICAO", "AG:0001 CONTA:2222-3"}});
    insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}, {"SITUACAO", "A"}});
    insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}});
}

// Value and counterparty fields are QVariant so a test can store NULL in them.
struct Posting {
    qint64 id;
    qint64 banco;
    qint64 conta;
    QVariant valor;
    QDateTime data;
    qint64 tipo = 1; // TIPOOPERACAOBANCO: 1 DEPOSITO, 4 PAGAMENTO ...
    qint64 filial = 1;
    QVariant tipodestinatario = 1;
    QVariant iddestinatario = 5;
    QString descricao = QStringLiteral("LANCAMENTO");
};

inline void post(const Posting &p)
{
    // Each field goes to the column of the same name, and the ids are not checked against the rows
    // added by cadastros.
    testsupport::insertRow("TRANSACOES", {{"IDTRANSACOES", p.id},
                                          {"FILIAL", p.filial},
                                          {"BANCO", p.banco},
                                          {"CONTA", p.conta},
                                          {"IDDESTINATARIO", p.iddestinatario},
                                          {"TIPODESTINATARIO", p.tipodestinatario},
                                          {"VALOR", p.valor},
                                          {"DATA", p.data},
                                          {"DESCRICAO", p.descricao},
                                          {"TIPOOPERACAO", p.tipo}});
}

inline QDateTime at(int day, int hour = 10, int minute = 0, int second = 0)
{
    // Year and month are fixed; a day that does not exist in that month gives an invalid date.
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second));
}

} // namespace ledgerfixture
