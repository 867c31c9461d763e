#include "BillingReport.h"

#include "common/GridColumn.h"

#include <cmath>

namespace {

// Each gate movement of the period with its trip and the trip's expenses: trips are matched to
// vehicles by plate and count once per movement. A trip counts when it left and came back within
// the period, one still out as back today. A trip that left after the period never counts in it,
// also when its return was typed before its departure; the bound keeps the read to the period.
const QString movements = QStringLiteral(
    "SELECT VI.PLACA, VI.VLFRETE, VI.COMISSAO, "
    "(SELECT SUM(D.VALOR) FROM DESPESA D WHERE D.IDVIAGEM = VI.IDVIAGEM) AS DESPESA "
    "FROM MOVIMENTAPORTARIA MV JOIN VIAGEM VI ON VI.IDVIAGEM = MV.IDVIAGEM "
    "WHERE MV.DATASAIDA >= :inicio AND MV.DATASAIDA <= :fim AND COALESCE(MV.DATAENTRADA, :hoje) <= :fim");

// Columns added and subtracted, a missing one counted as 0; null only when every one is missing.
QString total(const QStringList &added, const QStringList &subtracted = {})
{
    QStringList missing;
    QString sum;
    const auto term = [&](const QString &column, const char *sign) {
        missing << column + QStringLiteral(" IS NULL");
        if (!sum.isEmpty() || *sign == '-')
            sum += QLatin1String(sign);
        sum += QStringLiteral("COALESCE(%1, 0)").arg(column);
    };
    for (const QString &column : added)
        term(column, " + ");
    for (const QString &column : subtracted)
        term(column, " - ");
    return QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END")
        .arg(missing.join(QStringLiteral(" AND ")), sum);
}

QString billingSql()
{
    const QStringList costs{QStringLiteral("AB.TOTALABS"), QStringLiteral("VG.TOTALDESPESA"),
                            QStringLiteral("VG.COMISSAO")};
    return QStringLiteral(
               // A missing branch name or vehicle part leaves its place empty instead of blanking the label.
               "SELECT COALESCE(V.CODFILIAL || ' - ', ' - ') || COALESCE(F.FANTASIA, '') AS FILIAL, "
               "V.CODVEICULO || ' - ' || COALESCE(V.VEICULO, '') || ' / ' || COALESCE(V.PLACA, '') || ' / ' "
               "|| COALESCE(V.COR, '') AS VEICULO, "
               "COALESCE(VG.QTVIAGEM, 0) AS QTVIAGEM, AB.QTDEABS, AB.TOTALABS, VG.TOTALDESPESA, AB.KMRODADO, "
               // Litres adding up to 0 leave the average empty rather than dividing by zero.
               "ROUND(AB.KMRODADO * 1.0 / NULLIF(AB.QTDEABS, 0), 2) AS MEDIA_KM, "
               "VG.COMISSAO, VG.TOTALFRETE, %1 AS TOTALGASTOS, %2 AS FATURAMENTOLIQ "
               "FROM VEICULO V "
               "LEFT JOIN FILIAL F ON F.CODIGO = V.CODFILIAL "
               "LEFT JOIN (SELECT T.PLACA, COUNT(*) AS QTVIAGEM, SUM(T.VLFRETE) AS TOTALFRETE, "
               // 100.0 keeps the division decimal where both columns hold whole numbers.
               "ROUND(SUM(T.COMISSAO * T.VLFRETE / 100.0), 2) AS COMISSAO, SUM(T.DESPESA) AS TOTALDESPESA "
               "FROM (%3) T GROUP BY T.PLACA) VG ON VG.PLACA = V.PLACA "
               "LEFT JOIN (SELECT A.CODVEICULO, SUM(A.QTDE) AS QTDEABS, SUM(A.VALORTOTAL) AS TOTALABS, "
               // Readings of 0 or less are no readings: they move no kilometres, but their litres count.
               "MAX(CASE WHEN A.HODOMETRO > 0 THEN A.HODOMETRO END) - "
               "MIN(CASE WHEN A.HODOMETRO > 0 THEN A.HODOMETRO END) AS KMRODADO "
               "FROM ABASTECIMENTO A WHERE A.DATA >= :inicio AND A.DATA <= :fim "
               // Fuelings of a new trip nobody has saved yet wait under a negative draft id.
               "AND (A.IDVIAGEM IS NULL OR A.IDVIAGEM > 0) "
               "GROUP BY A.CODVEICULO) AB ON AB.CODVEICULO = V.CODVEICULO "
               // Vehicles without a branch last on both back ends.
               "ORDER BY CASE WHEN V.CODFILIAL IS NULL THEN 1 ELSE 0 END, V.CODFILIAL, V.CODVEICULO")
        .arg(total(costs), total({QStringLiteral("VG.TOTALFRETE")}, costs), movements);
}

} // namespace

BillingStore::BillingStore(const TConexao &conexao) : m_conexao(conexao) {}

Query BillingStore::open(const QDate &start, const QDate &end, const QDate &today) const
{
    return m_conexao.open(
        billingSql(),
        {{QStringLiteral("inicio"), start}, {QStringLiteral("fim"), end}, {QStringLiteral("hoje"), today}});
}

RecordSet BillingStore::rows(const QDate &start, const QDate &end, const QDate &today) const
{
    Query query = open(start, end, today);
    return RecordSet::read(query);
}

namespace report {

namespace {

enum class Total { None, Sum, KmPerLitre };

struct BillingColumn {
    QString caption;
    QString field;
    ColumnKind kind;
    double width; // mm
    Total total;
    Qt::Alignment alignment = Qt::AlignRight;
};

// Left to right; the widths fill an A4 landscape page inside its margins, with room in the money
// columns for a branch's totals up to R$ 100 million.
const QList<BillingColumn> &columns()
{
    static const QList<BillingColumn> list{
        {QStringLiteral("Veiculo"), QStringLiteral("VEICULO"), ColumnKind::Text, 59, Total::None,
         Qt::AlignLeft},
        {QStringLiteral("Qt.Viagem"), QStringLiteral("QTVIAGEM"), ColumnKind::Distance, 15, Total::Sum,
         Qt::AlignHCenter},
        {QStringLiteral("Qtde.Abs"), QStringLiteral("QTDEABS"), ColumnKind::Number, 20, Total::Sum},
        {QStringLiteral("Total.Abst"), QStringLiteral("TOTALABS"), ColumnKind::Money, 26, Total::Sum},
        {QStringLiteral("Total.Desp"), QStringLiteral("TOTALDESPESA"), ColumnKind::Money, 26, Total::Sum},
        {QStringLiteral("Km.Rodado"), QStringLiteral("KMRODADO"), ColumnKind::Distance, 17, Total::Sum},
        {QStringLiteral("Media Km"), QStringLiteral("MEDIA_KM"), ColumnKind::Number, 15, Total::KmPerLitre},
        {QStringLiteral("TotalComissao"), QStringLiteral("COMISSAO"), ColumnKind::Money, 25, Total::Sum},
        {QStringLiteral("Total.Gastos"), QStringLiteral("TOTALGASTOS"), ColumnKind::Money, 27, Total::Sum},
        {QStringLiteral("Fat.Bruto"), QStringLiteral("TOTALFRETE"), ColumnKind::Money, 27, Total::Sum},
        {QStringLiteral("Fat. Liquido"), QStringLiteral("FATURAMENTOLIQ"), ColumnKind::Money, 27, Total::Sum},
    };
    return list;
}

constexpr double gap = 1; // mm between columns
const ReportFont body{7};
const ReportFont bold{7, true};

double sumOf(const BandContext &c, const QString &field)
{
    double sum = 0;
    for (int r = c.firstRow; r <= c.lastRow; ++r)
        sum += c.valueAt(r, field).toDouble();
    return sum;
}

// The group's kilometres over its litres: what its vehicles really ran per litre together.
QString kmPerLitre(const BandContext &c)
{
    const double litres = sumOf(c, QStringLiteral("QTDEABS"));
    if (std::abs(litres) < 1e-9)
        return {};
    return cellformat::display(ColumnKind::Number, sumOf(c, QStringLiteral("KMRODADO")) / litres) +
           QStringLiteral(" km");
}

// Money with the minus before the currency: "-R$ 25,50".
QString leadingMinus(QString money)
{
    return money.replace(QStringLiteral("R$ -"), QStringLiteral("-R$ "));
}

Element cell(const BillingColumn &column, double x, double width)
{
    const QString field = column.field;
    if (field == QStringLiteral("MEDIA_KM"))
        return Element::computed(
            x, 0.5, width,
            [](const BandContext &c) {
                const QString km =
                    cellformat::display(ColumnKind::Number, c.value(QStringLiteral("MEDIA_KM")));
                return km.isEmpty() ? km : km + QStringLiteral("km");
            },
            column.alignment, body);
    if (column.kind == ColumnKind::Money)
        return Element::computed(
            x, 0.5, width,
            [field](const BandContext &c) {
                return leadingMinus(cellformat::display(ColumnKind::Money, c.value(field)));
            },
            column.alignment, body);
    Element element = Element::field(x, 0.5, width, field, column.kind, column.alignment,
                                     column.kind == ColumnKind::Text ? bold : body);
    element.wrap = column.kind == ColumnKind::Text;
    return element;
}

Element total(const BillingColumn &column, double x, double width)
{
    switch (column.total) {
    case Total::None:
        break;
    case Total::Sum:
        if (column.kind == ColumnKind::Money) {
            const QString field = column.field;
            return Element::computed(
                x, 1.5, width,
                [field](const BandContext &c) {
                    return leadingMinus(cellformat::cents(ColumnKind::Money, c.sumCents(field)));
                },
                column.alignment, bold);
        }
        return Element::sum(x, 1.5, width, column.field, column.kind, column.alignment, bold);
    case Total::KmPerLitre:
        return Element::computed(x, 1.5, width, kmPerLitre, column.alignment, bold);
    }
    return Element::caption(x, 1.5, width, QStringLiteral("Totais:"), Qt::AlignLeft, bold);
}

} // namespace

QString billingPeriod(const QDate &start, const QDate &end)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Periodo de: %1 ate %2").arg(start.toString(format), end.toString(format));
}

ReportDefinition billingReport(const RecordSet &rows, const QDate &start, const QDate &end,
                               const QDateTime &printedAt)
{
    ReportDefinition def;
    def.title = QStringLiteral("Faturamento Por Veiculo");
    def.orientation = QPageLayout::Landscape;
    def.printedAt = printedAt;
    def.body.data = rows;
    ReportDocument page;
    page.pageSize = def.pageSize;
    page.orientation = def.orientation;
    const double width = page.pageSizeMm().width() - def.margins.left() - def.margins.right();

    Band &header = def.pageHeader;
    header.elements << Element::caption(0, 0, 80, QStringLiteral("Vantrel"), Qt::AlignLeft, {9, true})
                    << Element::computed(
                           width - 90, 0, 90,
                           [](const BandContext &c) {
                               return QStringLiteral("Relatório Emitidor: ") +
                                      c.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                           },
                           Qt::AlignRight, body)
                    << Element::caption(0, 5, width, def.title, Qt::AlignHCenter, {14, true})
                    << Element::caption(0, 12, width, billingPeriod(start, end), Qt::AlignHCenter, {9, true})
                    << Element::hline(0, 17.5, width, 0.4);
    header.height = 19;

    Group branch;
    branch.breakField = QStringLiteral("FILIAL");
    branch.header.elements << Element::caption(0, 1, 16, QStringLiteral("Empresa:"), Qt::AlignLeft, {9, true})
                           << Element::field(18, 1, width - 18, QStringLiteral("FILIAL"), ColumnKind::Text,
                                             Qt::AlignLeft, {9, true});
    branch.footer.elements << Element::hline(0, 0.5, width);
    double x = 0;
    for (const BillingColumn &column : columns()) {
        const double w = column.width - gap;
        branch.header.elements << Element::caption(x, 6, w, column.caption, column.alignment, bold);
        def.body.detail.elements << cell(column, x, w);
        branch.footer.elements << total(column, x, w);
        x += column.width;
    }
    branch.header.elements << Element::hline(0, 6 + lineHeight(bold) + 0.3, width);
    branch.header.height = 6 + lineHeight(bold) + 0.8;
    branch.footer.height = 1.5 + lineHeight(bold) + 3;
    branch.repeatHeader = true;
    def.body.groups << branch;
    def.body.detail.height = lineHeight(body) + 1;

    def.pageFooter.elements << Element::hline(0, 0.5, width)
                            << Element::pageNumber(width - 40, 1, 40, Qt::AlignRight, body);
    return def;
}

ReportDocument billingDocument(const TConexao &conexao, const QDate &start, const QDate &end,
                               const QDateTime &printedAt)
{
    return layOut(
        billingReport(BillingStore(conexao).rows(start, end, printedAt.date()), start, end, printedAt));
}

} // namespace report
