/*
 * Turns one trip's TripStatementData into a ReportDefinition on letter paper. A page-header band
 * carries the trip's detail, advance and gate movement. The body runs once for the trip's single
 * row, with the fuelings and expense lists as sub-reports, followed by a summary band of totals
 * and the driver's signature line. Writer keeps a running y, so each helper appends elements from
 * top to bottom and sets the band height when it finishes. Values always come from a set's first
 * row, and money is formatted from whole cents in Brazilian Portuguese.
 */
#include "TripStatement.h"
#include "common/GridColumn.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace report {

namespace {

constexpr double pageWidth = 215.9 - 2 * 6.35;
constexpr double gap = 1.5; // between a column's edge and its text

const ReportFont normal{};
const ReportFont bold{8, true};
const ReportFont headingFont{9, true};
const ReportFont subtitleFont{10, true};
const ReportFont titleFont{12, true};

// The absolute amount is formatted so that this function alone decides where the sign goes. For
// example, -30059 cents gives "(R$ 300,59)" with parentheses, or "-R$ 300,59" without them.
QString money(qint64 cents, bool parenthesesForNegative)
{
    const QString amount =
        QStringLiteral("R$ ") +
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::llabs(cents) / 100.0, 'f', 2);
    if (cents >= 0)
        return amount;
    return parenthesesForNegative ? QStringLiteral("(%1)").arg(amount) : QStringLiteral("-") + amount;
}

// The first row's field, empty when there is no row or no value.
QVariant valueOf(const RecordSet &set, const QString &field)
{
    return set.rowCount() > 0 ? set.value(0, field) : QVariant();
}

QString shown(const RecordSet &set, const QString &field, ColumnKind kind = ColumnKind::Text)
{
    return cellformat::display(kind, valueOf(set, field));
}

QString moneyOf(const RecordSet &set, const QString &field, bool parenthesesForNegative)
{
    const QVariant value = valueOf(set, field);
    // A null value prints as empty rather than R$ 0,00, so a trip with no advance row shows blank
    // cells.
    return value.isNull() ? QString() : money(cellformat::toCents(value), parenthesesForNegative);
}

QString percentOf(const RecordSet &set, const QString &field)
{
    // The percent is read in hundredths, so a commission of 12.5 becomes 1250 and then "12,50 %".
    const QVariant value = valueOf(set, field);
    if (value.isNull())
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
               .toString(cellformat::toCents(value) / 100.0, 'f', 2) +
           QStringLiteral(" %");
}

double lines(const QString &text, const ReportFont &font, double width)
{
    // Even empty text counts as one line, so an empty value still takes up a line's height.
    return std::max<qsizetype>(1, wrapText(text, font, width).size()) * lineHeight(font);
}

// A band written from top to bottom.
class Writer {
public:
    explicit Writer(Band &band) : m_band(band) {}

    double y = 0;

    void heading(const QString &text)
    {
        y += 2;
        m_band.elements << Element::caption(0, y, pageWidth, text, Qt::AlignHCenter, headingFont);
        y += lineHeight(headingFont) + 0.3;
        m_band.elements << Element::hline(0, y, pageWidth);
        y += 1.5;
    }
    // Places the element at the current y without moving it. The caller advances with next or pair
    // once the whole line is placed.
    void text(double x, double width, const QString &text, Qt::Alignment alignment = Qt::AlignLeft,
              const ReportFont &font = normal)
    {
        Element element = Element::caption(x, y, width, text, alignment, font);
        element.wrap = true;
        m_band.elements << element;
    }
    // "Caption: value" at x, the value after a caption column of the given width; returns the
    // height the value takes, wrapped.
    double labelled(double x, double captionWidth, double width, const QString &caption, const QString &value)
    {
        text(x, captionWidth, caption, Qt::AlignLeft, bold);
        text(x + captionWidth, width - captionWidth, value);
        return lines(value, normal, width - captionWidth);
    }
    // One line of two halves, as tall as the taller.
    void pair(double left, double right) { next(std::max(left, right) + 0.5); }
    void next(double height = lineHeight(normal) + 0.5) { y += height; }
    // Must come last, since the band's height is only set here.
    void finish(double bottomSpace = 0) { m_band.height = y + bottomSpace; }

private:
    Band &m_band;
};

// Columns of equal width across the page: captions, then values, all centred.
void centredColumns(Writer &w, const QList<std::pair<QString, QString>> &columns, double tallest)
{
    // With three columns, each is 203.2 / 3 ≈ 67.73 mm wide, with 64.73 mm for its text. The
    // caller passes tallest, because only it knows which value can wrap.
    const double width = pageWidth / columns.size();
    for (int i = 0; i < columns.size(); ++i)
        w.text(i * width + gap, width - 2 * gap, columns.at(i).first, Qt::AlignHCenter, bold);
    w.next();
    for (int i = 0; i < columns.size(); ++i)
        w.text(i * width + gap, width - 2 * gap, columns.at(i).second, Qt::AlignHCenter);
    w.next(tallest + 0.5);
}

void header(Band &band, const TripStatementData &data)
{
    const RecordSet &viagem = data.viagem;
    Writer w(band);
    w.text(0, pageWidth, QStringLiteral("Viagem - ") + shown(viagem, QStringLiteral("IDVIAGEMFORMATADO")),
           Qt::AlignHCenter, titleFont);
    // The page number shares the title's line on its right, so the title's next() below covers
    // both.
    band.elements << Element::pageNumber(pageWidth - 40, 0, 40);
    w.next(lineHeight(titleFont) + 0.5);
    w.text(0, pageWidth, QStringLiteral("Detalhe da viagem"), Qt::AlignHCenter, subtitleFont);
    w.next(lineHeight(subtitleFont) + 1.5);

    const double half = pageWidth / 2;
    // A plate that matches no vehicle is still worth printing.
    const QString veiculo = shown(viagem, QStringLiteral("VEICULO"));
    // labelled only places its element and returns the value's wrapped height. pair then moves
    // down by the taller of the two halves.
    w.pair(w.labelled(0, 16, half - gap, QStringLiteral("Veículo:"),
                      veiculo.isEmpty() ? shown(viagem, QStringLiteral("PLACA")) : veiculo),
           w.labelled(half, 18, half, QStringLiteral("Motorista:"), shown(viagem, QStringLiteral("NOME"))));
    w.pair(w.labelled(0, 16, half - gap, QStringLiteral("Data:"),
                      shown(viagem, QStringLiteral("DATASAIDA"), ColumnKind::Date)),
           w.labelled(half, 18, half, QStringLiteral("Rota:"), shown(viagem, QStringLiteral("ROTA"))));
    band.elements << Element::caption(0, w.y, 33, QStringLiteral("Data de impressão:"), Qt::AlignLeft, bold)
                  << Element::computed(33, w.y, 60, [](const BandContext &c) {
                         return c.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                     });
    w.next();

    w.heading(QStringLiteral("Frete"));
    centredColumns(
        w,
        {{QStringLiteral("Valor Frete"), moneyOf(viagem, QStringLiteral("VLFRETE"), true)},
         {QStringLiteral("%Comissão"), percentOf(viagem, QStringLiteral("PERCOMISAO"))},
         {QStringLiteral("Valor da Comissão"), moneyOf(viagem, QStringLiteral("VLCOMISAO"), true)}},
        lineHeight(normal));

    w.heading(QStringLiteral("Observação"));
    const QString obs = shown(viagem, QStringLiteral("OBS"));
    w.text(0, pageWidth, obs);
    w.next(lines(obs, normal, pageWidth) + 0.5);

    const RecordSet &adiantamento = data.adiantamento;
    w.heading(QStringLiteral("Adiantamento"));
    // One fifth of the page, matching the five columns below. This lets the advance's note be
    // measured at the width it will wrap to: 40.64 mm less two gaps, or 37.64 mm.
    const double column = pageWidth / 5;
    const QString obsAdiantamento = shown(adiantamento, QStringLiteral("OBS"));
    centredColumns(
        w,
        {{QStringLiteral("Valor Adiantado"),
          moneyOf(adiantamento, QStringLiteral("VALORADIANTAMENTO"), true)},
         {QStringLiteral("Valor Gasto"), moneyOf(adiantamento, QStringLiteral("VLTOTALGASTO"), false)},
         {QStringLiteral("Valor Restante"), moneyOf(adiantamento, QStringLiteral("VLRESTANTE"), false)},
         {QStringLiteral("Observação"), obsAdiantamento},
         {QStringLiteral("Data do acerto"),
          shown(adiantamento, QStringLiteral("DATAACERTO"), ColumnKind::Date)}},
        lines(obsAdiantamento, normal, column - 2 * gap));

    const RecordSet &mov = data.movimentacao;
    w.heading(QStringLiteral("Movimentação de portaria"));
    w.text(0, half - gap, QStringLiteral("Saída"), Qt::AlignHCenter, bold);
    w.text(half, half, QStringLiteral("Entrada"), Qt::AlignHCenter, bold);
    w.next();
    struct Line {
        QString caption;
        QString saida;
        QString entrada;
        ColumnKind kind;
    };
    const QList<Line> movement{
        {QStringLiteral("Portaria:"), QStringLiteral("PORTARIASAIDA"), QStringLiteral("PORTARIAENTRADA"),
         ColumnKind::Text},
        {QStringLiteral("Data:"), QStringLiteral("DATASAIDA"), QStringLiteral("DATAENTRADA"),
         ColumnKind::Date},
        {QStringLiteral("Hodômetro:"), QStringLiteral("KMSAIDA"), QStringLiteral("KMENTRADA"),
         ColumnKind::Number},
    };
    // Each line puts the departure value on the left half and the return value on the right, both
    // under the same caption.
    for (const Line &line : movement) {
        w.pair(w.labelled(0, 22, half - gap, line.caption, shown(mov, line.saida, line.kind)),
               w.labelled(half, 22, half, line.caption, shown(mov, line.entrada, line.kind)));
    }
    w.next(1);
    w.labelled(0, 37, half, QStringLiteral("Distância percorrida:"),
               shown(mov, QStringLiteral("DISTANCIA"), ColumnKind::Number));
    w.next();
    w.finish(2);
}

// Widths are in millimetres. The named columns of each list add up to 180, and the check box takes
// the rest, so every list spans exactly the page width.
struct Column {
    QString title;
    QString field; // empty: the "paid from the advance" check box
    double width;
    ColumnKind kind = ColumnKind::Text;
};

Qt::Alignment alignmentOf(const Column &c)
{
    // The check box is centred, text and dates are left-aligned, and numbers are right-aligned.
    if (c.field.isEmpty())
        return Qt::AlignHCenter;
    return c.kind == ColumnKind::Text || c.kind == ColumnKind::Date ? Qt::AlignLeft : Qt::AlignRight;
}

// The list's heading over its column heads.
Band listHead(const QString &heading, const QList<Column> &columns)
{
    Band band;
    Writer w(band);
    w.y = 2;
    w.heading(heading);
    double x = 0;
    for (const Column &c : columns) {
        band.elements << Element::caption(x + gap, w.y, c.width - 2 * gap, c.title, alignmentOf(c), bold);
        x += c.width;
    }
    // The head is two bold lines tall because the check box's title breaks onto a second line.
    w.next(2 * lineHeight(bold) + 0.3); // the two-line head of the check box
    band.elements << Element::hline(0, w.y, pageWidth);
    w.next(1.0);
    w.finish();
    return band;
}

// A list under a heading, one line per row. Its rows form one group whose head stays with the
// first line and comes again on every page the list goes on to; an empty list shows the head alone.
Section list(const RecordSet &rows, const QString &heading, const QList<Column> &columns)
{
    Section section;
    section.data = rows;
    // Every row gets the same LISTA value, so the group never breaks. Its head prints before the
    // first line and, through repeatHeader, again on each page the list continues onto.
    section.computed.insert(QStringLiteral("LISTA"), [](const RecordSet &, int) { return QVariant(1); });
    Group all;
    all.breakField = QStringLiteral("LISTA");
    all.header = listHead(heading, columns);
    all.repeatHeader = true;
    section.groups << all;
    section.title = listHead(heading, columns);
    // The title carries the same head, but prints only when the count is zero. This way a list
    // with rows does not show its head twice.
    section.title.printWhen = [](const BandContext &c) {
        return c.count() == 0;
    };

    double x = 0;
    for (const Column &c : columns) {
        if (c.field.isEmpty()) {
            constexpr double box = 3;
            // A 3 mm box centred in its column, ticked when the row's PAGOADIANTAMENTO is "S". In
            // the fuelings list its column is 23.2 mm wide, which puts the box 10.1 mm in.
            section.detail.elements << Element::checkBox(
                x + (c.width - box) / 2, 0.4, box, [](const BandContext &ctx) {
                    return ctx.value(QStringLiteral("PAGOADIANTAMENTO")).toString() == QLatin1String("S");
                });
        } else {
            Element field = Element::field(x + gap, 0.4, c.width - 2 * gap, c.field, c.kind, alignmentOf(c));
            // A long name goes on under itself rather than into the next column.
            field.wrap = c.kind == ColumnKind::Text;
            section.detail.elements << field;
        }
        x += c.width;
    }
    // The 0.8 mm is the 0.4 mm top offset of each field plus the same space below.
    section.detail.height = lineHeight(normal) + 0.8;
    return section;
}

void totals(Band &band, const TripStatementData &data)
{
    const RecordSet &t = data.totais;
    Writer w(band);
    w.y = 3;
    w.heading(QStringLiteral("Totais"));
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("R$ Frete:"), QStringLiteral("VLFRETE")},
        {QStringLiteral("R$ Comissão:"), QStringLiteral("VLCOMISSAO")},
        {QStringLiteral("R$ Abastecimento:"), QStringLiteral("VLABASTECIMENTO")},
        {QStringLiteral("R$ Despesa:"), QStringLiteral("VLDESPESA")},
        {QStringLiteral("R$ Troco Adiantamento:"), QStringLiteral("RESTOADIANTAMENTO")},
        {QStringLiteral("R$ Saldo:"), QStringLiteral("SALDO")},
    };
    for (const auto &[caption, field] : rows) {
        const ReportFont &font = field == QLatin1String("SALDO") ? bold : normal;
        // Captions end at pageWidth - 40 and amounts fill the last 38 mm, leaving a 2 mm gap
        // between them. Only SALDO's amount is bold.
        w.text(pageWidth - 95, 55, caption, Qt::AlignRight, bold);
        w.text(pageWidth - 38, 38, moneyOf(t, field, false), Qt::AlignRight, font);
        w.next();
    }
    // 16 mm of blank space for the signature, then a 90 mm line centred on the page with the
    // driver's name beneath it.
    w.next(16);
    band.elements << Element::hline(pageWidth / 2 - 45, w.y, 90);
    w.next(1);
    w.text(0, pageWidth, shown(data.viagem, QStringLiteral("NOME")), Qt::AlignHCenter);
    w.next();
    w.finish();
}

} // namespace

ReportDefinition tripStatement(const TripStatementData &data, const QDateTime &printedAt)
{
    ReportDefinition def;
    def.title = QStringLiteral("Viagem - ") + shown(data.viagem, QStringLiteral("IDVIAGEMFORMATADO"));
    def.pageSize = QPageSize::Letter;
    def.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    def.printedAt = printedAt;
    // The trip's detail goes in the page header, so it is drawn again on every page the lists run
    // onto.
    header(def.pageHeader, data);

    // One row, the trip: the two lists print once after it, the totals once at the very end.
    def.body.data = data.viagem;
    Section fuelings =
        list(data.abastecimentos, QStringLiteral("Controle de abastecimentos"),
             {{QStringLiteral("Data"), QStringLiteral("DATA"), 20, ColumnKind::Date},
              {QStringLiteral("Hodômetro"), QStringLiteral("HODOMETRO"), 26, ColumnKind::Number},
              {QStringLiteral("Combustível"), QStringLiteral("COMBUSTIVAL"), 36},
              {QStringLiteral("Qtde"), QStringLiteral("QTDE"), 20, ColumnKind::Number},
              {QStringLiteral("Valor Total"), QStringLiteral("VALORTOTAL"), 26, ColumnKind::Number},
              {QStringLiteral("Fornecedor"), QStringLiteral("FANTASIA"), 52},
              {QStringLiteral("Pago com\nAdiantamento"), QString(), pageWidth - 180}});
    // The consumption text goes into the fuelings list's summary band rather than onto each
    // fueling line.
    Writer consumption(fuelings.summary);
    consumption.y = 1;
    consumption.text(0, pageWidth, data.consumo);
    consumption.next();
    consumption.finish();
    def.body.subReports << fuelings;
    def.body.subReports << list(
        data.despesas, QStringLiteral("Controle de despesa"),
        {{QStringLiteral("Data"), QStringLiteral("DATA"), 20, ColumnKind::Date},
         {QStringLiteral("Item"), QStringLiteral("ITEM"), 62},
         {QStringLiteral("Qtde"), QStringLiteral("QTDE"), 22, ColumnKind::Number},
         {QStringLiteral("Valor Total"), QStringLiteral("VALOR"), 26, ColumnKind::Number},
         {QStringLiteral("Fornecedor"), QStringLiteral("FANTASIA"), 50},
         {QStringLiteral("Pago com\nAdiantamento"), QString(), pageWidth - 180}});
    totals(def.body.summary, data);
    return def;
}

std::optional<ReportDocument> tripStatementDocument(const TConexao &conexao, qint64 idViagem,
                                                    const QDateTime &printedAt)
{
    const std::optional<TripStatementData> data = TripStatementStore(conexao).read(idViagem);
    if (!data)
        return std::nullopt;
    // read gives nullopt when no trip has the id, and that is passed on before anything is laid
    // out.
    return layOut(tripStatement(*data, printedAt));
}

} // namespace report
