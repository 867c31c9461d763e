/*
 * Builds the printed bank ledger as a report definition and then lays it out. ledgerReport
 * receives rows already sorted by bank and then account. It adds a page header, an account header
 * that carries the column captions, one detail band per row, a bank footer with cent-exact sums of
 * the money columns, and a page footer with the print time and page number. Each element's x and
 * width are derived from the column table, so changing one width moves every column to its right.
 */
#include "LedgerReport.h"

#include "common/GridColumn.h"

namespace report {

namespace {

struct LedgerColumn {
    QString caption;
    QString field;
    ColumnKind kind;
    double width; // mm, the gap to the next column included
};

// Left to right; together they fill an A4 landscape page inside its margins, with room in the
// money columns for a bank's totals up to a billion.
const QList<LedgerColumn> &columns()
{
    // The widths sum to 16+30+62+60+36+26+26+26 = 282mm, inside the 284.3mm that an A4 landscape
    // page leaves between 6.35mm margins.
    static const QList<LedgerColumn> list{
        {QStringLiteral("ID"), QStringLiteral("IDTRANSACOES"), ColumnKind::Text, 16},
        {QStringLiteral("Data"), QStringLiteral("DATA"), ColumnKind::DateTime, 30},
        {QStringLiteral("Historico"), QStringLiteral("DESCRICAO"), ColumnKind::Text, 62},
        {QStringLiteral("Destinatario"), QStringLiteral("DESTINATARIO"), ColumnKind::Text, 60},
        {QStringLiteral("Operação"), QStringLiteral("TIPOOPERACAO"), ColumnKind::Text, 36},
        {QStringLiteral("Credito"), QStringLiteral("CREDITO"), ColumnKind::Number, 26},
        {QStringLiteral("Debito"), QStringLiteral("DEBITO"), ColumnKind::Number, 26},
        {QStringLiteral("Cred/Deb"), QStringLiteral("VALOR"), ColumnKind::Number, 26},
    };
    return list;
}

// Subtracted from each column's width to leave white space before the next column: a 26mm money
// column prints 24.5mm wide.
constexpr double gap = 1.5;
const ReportFont body{7};
const ReportFont bold{7, true};

Qt::Alignment alignmentOf(const LedgerColumn &column)
{
    return column.kind == ColumnKind::Number ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

ReportDefinition ledgerReport(const RecordSet &rows, const QDateTime &printedAt)
{
    ReportDefinition def;
    def.title = QStringLiteral("Transações Bancária");
    def.orientation = QPageLayout::Landscape;
    def.margins = {6.35, 6.35, 6.35, 6.35};
    def.printedAt = printedAt;
    def.body.data = rows;
    // BANCOCONTA is used only by the account header: the bank name and the account description
    // joined by " / ", worked out per row from the record set.
    def.body.computed.insert(QStringLiteral("BANCOCONTA"), [](const RecordSet &data, int row) {
        return QVariant(data.value(row, QStringLiteral("BANCO")).toString() + QStringLiteral(" / ") +
                        data.value(row, QStringLiteral("CONTA")).toString());
    });
    // This document is never filled; it only turns the page size and orientation into millimetres,
    // so width is the usable span between the margins.
    ReportDocument page;
    page.pageSize = def.pageSize;
    page.orientation = def.orientation;
    const double width = page.pageSizeMm().width() - def.margins.left() - def.margins.right();

    def.pageHeader.elements << Element::caption(0, 0, 80, QStringLiteral("Vantrel"), Qt::AlignLeft, {9, true})
                            << Element::caption(0, 5, width, def.title, Qt::AlignHCenter, {14, true})
                            << Element::hline(0, 12.5, width, 0.4);
    def.pageHeader.height = 14;

    // bank is appended before account below, so account is the inner group. Both are keyed on a
    // field of the row, and the rows arrive ordered by bank and then account.
    Group account;
    account.breakField = QStringLiteral("IDCONTA");
    account.repeatHeader = true;
    // The captions row sits below the 9pt bank/account line with 2.5mm to spare, and the rule
    // between the two is drawn 1.3mm above the captions.
    const double captionsY = 1 + lineHeight({9, true}) + 2.5;
    account.header.elements << Element::caption(0, 1, 24, QStringLiteral("Banco/Conta:"), Qt::AlignLeft,
                                                {9, true})
                            << Element::field(25, 1, width - 25, QStringLiteral("BANCOCONTA"),
                                              ColumnKind::Text, Qt::AlignLeft, {9, true})
                            << Element::hline(0, captionsY - 1.3, width);

    Group bank;
    bank.breakField = QStringLiteral("IDBANCO");
    bank.footer.elements << Element::hline(0, 0.5, width);

    // x advances by the full widths, so the columns start at 0, 16, 46, 108, 168, 204, 230 and
    // 256mm and each bank total lands under its own column.
    double x = 0;
    for (const LedgerColumn &column : columns()) {
        const double w = column.width - gap;
        account.header.elements << Element::caption(x, captionsY, w, column.caption, alignmentOf(column),
                                                    bold);
        Element cell = Element::field(x, 0.5, w, column.field, column.kind, alignmentOf(column), body);
        // A long name goes on to a second line rather than over the next column.
        cell.wrap = column.kind == ColumnKind::Text;
        def.body.detail.elements << cell;
        if (column.kind == ColumnKind::Number) {
            const QString field = column.field;
            // Summed in whole cents so that a bank's totals come out exact.
            bank.footer.elements << Element::computed(
                x, 1.5, w,
                [field](const BandContext &c) {
                    return cellformat::cents(ColumnKind::Number, c.sumCents(field));
                },
                Qt::AlignRight, bold);
        }
        x += column.width;
    }
    // "Totais:" stands to the left of the first total.
    bank.footer.elements << Element::caption(0, 1.5, 60, QStringLiteral("Totais:"), Qt::AlignLeft, bold);
    account.header.elements << Element::hline(0, captionsY + lineHeight(bold) + 0.3, width);
    account.header.height = captionsY + lineHeight(bold) + 0.8;
    bank.footer.height = 1.5 + lineHeight(bold) + 3;
    def.body.groups << bank << account;
    def.body.detail.height = lineHeight(body) + 1;

    def.pageFooter.elements << Element::hline(0, 0.5, width)
                            << Element::computed(
                                   0, 1, 100,
                                   [](const BandContext &c) {
                                       // The stamp comes from printedAt rather than the clock, so
                                       // every page shows the same time, as day/month/year on a
                                       // 24-hour clock.
                                       return QStringLiteral("Relatório Emitidor: ") +
                                              c.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                                   },
                                   Qt::AlignLeft, body)
                            << Element::pageNumber(width - 40, 1, 40, Qt::AlignRight, body);
    def.pageFooter.height = 1 + lineHeight(body) + 0.5;
    return def;
}

ReportDocument ledgerDocument(const TConexao &conexao, const LedgerFilter &filter, const QDateTime &printedAt)
{
    // The rows must come from printedRows, because the groups in ledgerReport depend on its
    // bank-then-account order.
    return layOut(ledgerReport(LedgerStore(conexao).printedRows(filter), printedAt));
}

} // namespace report
