#include "TripStatement.h"

#include "TripSearchStore.h"
#include "common/GridColumn.h"
#include "db/Decimal.h"

#include <QLocale>

#include <cstdlib>
#include <functional>

namespace {

const QLocale &brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// a / b rounded half away from zero; b > 0.
qint64 divideRounded(qint64 a, qint64 b)
{
    const qint64 quotient = a / b;
    const qint64 remainder = a % b;
    if (2 * std::llabs(remainder) >= b)
        return quotient + (a < 0 ? -1 : 1);
    return quotient;
}

// Kept as decimal text, so that the amount reaches the layout exactly as worked out.
QVariant centsValue(qint64 cents)
{
    return Decimal::fromCents(cents);
}

QString number(double value)
{
    return brazil().toString(value, 'f', 2);
}

// Litres kept to four decimals, as the column holds them.
qint64 tenThousandths(const QVariant &value)
{
    return value.isNull() ? 0 : qRound64(value.toDouble() * 10000.0);
}

RecordSet withColumns(const RecordSet &set, const QStringList &fields,
                      const std::function<QVariantList(int row)> &values)
{
    QList<QVariantList> rows;
    for (int r = 0; r < set.rowCount(); ++r)
        rows << set.row(r) + values(r);
    return RecordSet(set.fields() + fields, rows);
}

RecordSet readAll(Query query)
{
    return RecordSet::read(query);
}

qint64 sumCents(const RecordSet &set, const QString &field, bool onlyPaidFromAdvance = false)
{
    const int column = set.requireField(field);
    const int paid = set.fieldIndex(QStringLiteral("PAGOADIANTAMENTO"));
    qint64 sum = 0;
    for (int r = 0; r < set.rowCount(); ++r) {
        if (onlyPaidFromAdvance && set.value(r, paid).toString() != QLatin1String("S"))
            continue;
        sum += cellformat::toCents(set.value(r, column));
    }
    return sum;
}

// "Quantidade combusítvel: 350,00 Consumo: 4,29km/l"; without litres or a known distance there is
// nothing to divide, and the text stops after the litres.
QString consumption(qint64 litres, const QVariant &distance)
{
    QString text = QStringLiteral("Quantidade combusítvel: ") + number(litres / 10000.0);
    if (litres == 0 || distance.isNull())
        return text;
    const qint64 hundredths = divideRounded(cellformat::toCents(distance) * 10000, litres);
    return text + QStringLiteral(" Consumo: ") + number(hundredths / 100.0) + QStringLiteral("km/l");
}

} // namespace

TripStatementStore::TripStatementStore(const TConexao &conexao) : m_conexao(conexao) {}

std::optional<TripStatementData> TripStatementStore::read(qint64 idViagem) const
{
    const QVariantHash trip{{QStringLiteral("viagem"), idViagem}};
    // Every join is outer, so that the header prints what is known of a trip whose vehicle,
    // driver, branch or gate movement is missing.
    const RecordSet header = readAll(m_conexao.open(
        QStringLiteral("SELECT A.IDVIAGEM, A.CODFILIAL, F.FANTASIA, A.PLACA, V.VEICULO, FU.NOME, A.ROTA, "
                       "A.SITUACAO, M.DATASAIDA, A.OBS, COALESCE(A.VLFRETE, 0) AS VLFRETE, "
                       "A.COMISSAO AS PERCOMISAO "
                       "FROM VIAGEM A "
                       "LEFT JOIN VEICULO V ON A.PLACA = V.PLACA "
                       "LEFT JOIN FUNCIONARIO FU ON A.CODFUNC = FU.MATRICULA "
                       "LEFT JOIN FILIAL F ON A.CODFILIAL = F.CODIGO "
                       "LEFT JOIN MOVIMENTAPORTARIA M ON A.IDVIAGEM = M.IDVIAGEM "
                       "WHERE A.IDVIAGEM = :viagem ORDER BY M.IDMOVIMENTACAO"),
        trip));
    if (header.rowCount() == 0)
        return std::nullopt;

    TripStatementData data;
    const qint64 freight = cellformat::toCents(header.value(0, QStringLiteral("VLFRETE")));
    const QVariant percent = header.value(0, QStringLiteral("PERCOMISAO"));
    // Percent in hundredths times freight in cents, over 100 * 100: exact, then rounded to the cent.
    const qint64 commission = divideRounded(freight * cellformat::toCents(percent), 10000);
    data.viagem = RecordSet(
        header.fields() + QStringList{QStringLiteral("IDVIAGEMFORMATADO"), QStringLiteral("VLCOMISAO")},
        {header.row(0) +
         QVariantList{QString::number(idViagem).rightJustified(8, '0'), centsValue(commission)}});

    const TripSearchStore search(m_conexao);
    const RecordSet movement = readAll(search.movement(idViagem));
    data.movimentacao = withColumns(movement, {QStringLiteral("DISTANCIA")}, [&](int r) {
        const QVariant in = movement.value(r, QStringLiteral("KMENTRADA"));
        const QVariant out = movement.value(r, QStringLiteral("KMSAIDA"));
        // A trip still on the road has its return odometer empty or 0 (as the trip record leaves it):
        // no distance yet, rather than minus the whole departure reading.
        if (in.isNull() || out.isNull() || cellformat::toCents(in) == 0)
            return QVariantList{QVariant()};
        return QVariantList{centsValue(cellformat::toCents(in) - cellformat::toCents(out))};
    });

    // A null date goes last on both back ends; the key keeps entries of one day in the order typed.
    const RecordSet fuelings = readAll(m_conexao.open(
        QStringLiteral(
            "SELECT A.IDABS, A.HODOMETRO, A.DATA, C.COMBUSTIVAL, A.QTDE, A.VALORTOTAL, F.FANTASIA, "
            "A.PAGOADIANTAMENTO "
            "FROM ABASTECIMENTO A "
            "LEFT JOIN COMBUSTIVEL C ON A.COMBUSTIVEL = C.CODCOMBUSTIVAL "
            "LEFT JOIN FORNECEDOR F ON A.CODFORNEC = F.IDFORNEC "
            "WHERE A.IDVIAGEM = :viagem "
            "ORDER BY CASE WHEN A.DATA IS NULL THEN 1 ELSE 0 END, A.DATA, A.IDABS"),
        trip));
    qint64 litres = 0;
    for (int r = 0; r < fuelings.rowCount(); ++r)
        litres += tenThousandths(fuelings.value(r, QStringLiteral("QTDE")));
    data.consumo = consumption(litres, data.movimentacao.rowCount() > 0
                                           ? data.movimentacao.value(0, QStringLiteral("DISTANCIA"))
                                           : QVariant());
    data.abastecimentos =
        withColumns(fuelings, {QStringLiteral("CONSUMO")}, [&](int) { return QVariantList{data.consumo}; });

    data.despesas = readAll(m_conexao.open(
        QStringLiteral("SELECT D.IDDESPESA, D.DATA, I.ITEM, D.QTDE, D.VALOR, F.FANTASIA, D.PAGOADIANTAMENTO "
                       "FROM DESPESA D "
                       "LEFT JOIN ITEM I ON D.CODITEM = I.IDITEM "
                       "LEFT JOIN FORNECEDOR F ON D.CODFORNEC = F.IDFORNEC "
                       "WHERE D.IDVIAGEM = :viagem "
                       "ORDER BY CASE WHEN D.DATA IS NULL THEN 1 ELSE 0 END, D.DATA, D.IDDESPESA"),
        trip));

    // The spending is summed here from the very rows listed, each rounded to the cent as it prints,
    // so that the advance block, the lists and the totals agree to the cent.
    const qint64 allFuelings = sumCents(data.abastecimentos, QStringLiteral("VALORTOTAL"));
    const qint64 allExpenses = sumCents(data.despesas, QStringLiteral("VALOR"));
    const qint64 paidFuelings = sumCents(data.abastecimentos, QStringLiteral("VALORTOTAL"), true);
    const qint64 paidExpenses = sumCents(data.despesas, QStringLiteral("VALOR"), true);
    const qint64 paid = paidFuelings + paidExpenses;

    const RecordSet advance = readAll(search.advance(idViagem));
    const QStringList spentFields{QStringLiteral("VLRESTANTE"), QStringLiteral("VLABASTECIMENTO"),
                                  QStringLiteral("VLDESPESA"), QStringLiteral("VLTOTALGASTO")};
    QList<QVariantList> advanceRows;
    for (int r = 0; r < advance.rowCount(); ++r) {
        QVariantList row = advance.row(r);
        const QVariant amount = advance.value(r, QStringLiteral("VALORADIANTAMENTO"));
        const QVariantList spent{amount.isNull() ? QVariant()
                                                 : centsValue(cellformat::toCents(amount) - paid),
                                 centsValue(paidFuelings), centsValue(paidExpenses), centsValue(paid)};
        for (int f = 0; f < spentFields.size(); ++f)
            row[advance.requireField(spentFields.at(f))] = spent.at(f);
        advanceRows << row;
    }
    data.adiantamento = RecordSet(advance.fields(), advanceRows);

    const qint64 change = sumCents(data.adiantamento, QStringLiteral("VALORADIANTAMENTO")) - paid;
    const qint64 balance = freight - commission - allFuelings - allExpenses + change;
    data.totais =
        RecordSet({QStringLiteral("VLFRETE"), QStringLiteral("VLCOMISSAO"), QStringLiteral("VLABASTECIMENTO"),
                   QStringLiteral("VLDESPESA"), QStringLiteral("RESTOADIANTAMENTO"), QStringLiteral("SALDO")},
                  {{centsValue(freight), centsValue(commission), centsValue(allFuelings),
                    centsValue(allExpenses), centsValue(change), centsValue(balance)}});
    return data;
}
