/*
 * Turns a ReportDefinition into a ReportDocument of pages whose items sit at absolute millimetre
 * positions. Text is measured with font metrics at 1200 dpi, and wrapText breaks it to a column
 * width. BandContext hands each element either the value of one row or sums over a range of rows.
 * Layouter walks the body section row by row, placing group headers, detail bands, sub-reports and
 * group footers. It starts a new page when a band would pass the room kept for the page footer,
 * and repeats the headers of groups still open. layOut runs a first pass without a page count,
 * then lays out again until the count stays the same, reporting progress and stopping when the
 * callback answers false.
 */
#include "ReportDefinition.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace report {

namespace {

// Text sizes are taken in dots at 1200 per inch and turned into millimetres with mmPerDot, which
// is 25.4 / 1200, about 0.0212 mm per dot.
constexpr double dotsPerInch = 1200;
constexpr double mmPerDot = 25.4 / dotsPerInch;

// Text is measured at a printer's resolution, not the screen's, so that wrapping agrees with print.
const QPaintDevice *measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage stores its resolution per metre: 1200 / 0.0254 rounds to 47244 dots per metre,
        // which is read back as about 1200 dpi.
        const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// A report measures the same few fonts for every line it lays out, and building metrics costs far
// more than measuring with them. Per thread, as fonts are.
const QFontMetricsF &metrics(const ReportFont &font)
{
    // Found by a linear search, which stays short because a report uses few fonts; the metrics for
    // a new font are built once and appended.
    thread_local std::vector<std::pair<ReportFont, QFontMetricsF>> known;
    for (const auto &[known_font, fm] : known)
        if (known_font == font)
            return fm;
    // emplace_back returns the new entry, so no second search is needed; adding a font can move
    // the vector's entries, so callers use a returned reference only until their next call here.
    return known.emplace_back(font, QFontMetricsF(toQFont(font), measuringDevice())).second;
}

} // namespace

double lineHeight(const ReportFont &font)
{
    // Line spacing comes in dots of the measuring device; for example, 100 dots times 25.4 / 1200
    // gives about 2.12 mm.
    return metrics(font).lineSpacing() * mmPerDot;
}

QStringList wrapText(const QString &text, const ReportFont &font, double widthMm)
{
    const QFontMetricsF &fm = metrics(font);
    const auto fits = [&](const QString &line) {
        return fm.horizontalAdvance(line) * mmPerDot <= widthMm;
    };
    QStringList lines;
    // Each newline starts a paragraph, and every paragraph yields at least one line, so an empty
    // text or an empty paragraph gives one empty line that still takes height.
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Runs of spaces collapse because empty words are skipped; words are added greedily while
        // the joined line still fits the width.
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            // The line is empty here only when the paragraph's first word did not fit, and then
            // nothing is emitted before that word.
            if (!line.isEmpty())
                lines << line;
            line = word;
            // A word wider than the column is cut where it stops fitting.
            while (!fits(line) && line.size() > 1) {
                // The longest prefix that fits is found by dropping one character at a time, and
                // cut never goes below 1, so each pass emits at least one character and the loop
                // ends even when a single character is too wide; if three letters of ABCDEFG fit,
                // ABC and DEF are emitted and G stays as the current line, where the next word may
                // join it.
                qsizetype cut = line.size() - 1;
                while (cut > 1 && !fits(line.left(cut)))
                    --cut;
                lines << line.left(cut);
                line = line.mid(cut);
            }
        }
        // The last line of each paragraph is always kept, even when it is only part of a line.
        lines << line;
    }
    return lines;
}

QVariant BandContext::valueAt(int atRow, const QString &field) const
{
    // A context without a section, or a row outside the data, reads as a null QVariant.
    if (!section || atRow < 0 || atRow >= section->data.rowCount())
        return {};
    // A computed field of the section takes precedence over a data column of the same name, and it
    // is evaluated on the row asked for.
    const auto computed = section->computed.constFind(field);
    if (computed != section->computed.constEnd())
        return (*computed)(section->data, atRow);
    return section->data.value(atRow, section->data.requireField(field));
}

QVariant BandContext::value(const QString &field) const
{
    // Header and footer contexts carry row -1, so their fields show the first row of their range;
    // a branch header's FILIAL therefore comes from its group's first row.
    return valueAt(row >= 0 ? row : firstRow, field);
}

qint64 BandContext::sumCents(const QString &field) const
{
    qint64 sum = 0;
    // The range is inclusive; when lastRow is below firstRow, as for a section with no rows, the
    // sum is 0.
    for (int r = firstRow; r <= lastRow; ++r)
        sum += cellformat::toCents(valueAt(r, field));
    return sum;
}

qint64 BandContext::averageCents(const QString &field) const
{
    // An empty range averages to 0 rather than dividing by zero.
    const qint64 n = count();
    if (n == 0)
        return 0;
    const qint64 sum = sumCents(field);
    qint64 quotient = sum / n;
    const qint64 remainder = sum % n;
    // C++ division truncates toward zero, so halves are rounded away from zero here: 7 over 2
    // gives 3 remainder 1, and 2 >= 2 makes it 4; -7 over 2 gives -3 remainder -1, which becomes
    // -4.
    if (2 * std::llabs(remainder) >= n)
        quotient += sum < 0 ? -1 : 1;
    return quotient;
}

Element Element::caption(double x, double y, double width, const QString &text, Qt::Alignment alignment,
                         ReportFont font)
{
    // A caption is a computed element whose text ignores the context, so it is measured and drawn
    // like any other computed text.
    return computed(
        x, y, width, [text](const BandContext &) { return text; }, alignment, font);
}

Element Element::field(double x, double y, double width, const QString &field, ColumnKind kind,
                       Qt::Alignment alignment, ReportFont font)
{
    return computed(
        x, y, width,
        [field, kind](const BandContext &c) { return cellformat::display(kind, c.value(field)); }, alignment,
        font);
}

Element Element::computed(double x, double y, double width, TextOf text, Qt::Alignment alignment,
                          ReportFont font)
{
    Element element;
    element.x = x;
    element.y = y;
    element.width = width;
    element.text = std::move(text);
    element.alignment = alignment;
    element.font = font;
    return element;
}

Element Element::sum(double x, double y, double width, const QString &field, ColumnKind kind,
                     Qt::Alignment alignment, ReportFont font)
{
    return computed(
        x, y, width,
        [field, kind](const BandContext &c) { return cellformat::cents(kind, c.sumCents(field)); }, alignment,
        font);
}

Element Element::average(double x, double y, double width, const QString &field, ColumnKind kind,
                         Qt::Alignment alignment, ReportFont font)
{
    return computed(
        x, y, width,
        [field, kind](const BandContext &c) { return cellformat::cents(kind, c.averageCents(field)); },
        alignment, font);
}

Element Element::pageNumber(double x, double y, double width, Qt::Alignment alignment, ReportFont font)
{
    return computed(
        x, y, width,
        [](const BandContext &c) {
            // In the first layout pass pageCount is 0, so the total shows as ?; later passes use
            // the count found by the pass before.
            return QStringLiteral("Pagina: %1 de %2")
                .arg(c.page)
                .arg(c.pageCount > 0 ? QString::number(c.pageCount) : QStringLiteral("?"));
        },
        alignment, font);
}

Element Element::hline(double x, double y, double width, double penWidth)
{
    Element element;
    element.kind = Kind::Line;
    element.x = x;
    element.y = y;
    element.width = width;
    element.penWidth = penWidth;
    return element;
}

Element Element::rect(double x, double y, double width, double height, double penWidth)
{
    // A rectangle is a line element given a height, and its box spans the full width and height.
    Element element = hline(x, y, width, penWidth);
    element.kind = Kind::Rect;
    element.height = height;
    return element;
}

Element Element::checkBox(double x, double y, double size, std::function<bool(const BandContext &)> checked)
{
    Element element;
    element.kind = Kind::CheckBox;
    element.x = x;
    element.y = y;
    element.width = size;
    element.height = size;
    element.checked = std::move(checked);
    return element;
}

namespace {

// Thrown through the layout when its progress answers that it should stop.
struct LayoutStopped {};

// Performs one layout pass with a fixed page count, a cursor measured in millimetres from the top
// of the page, and m_bottom as the lowest point a body band may reach.
class Layouter {
public:
    // `progress` is told the share done, from `share.first` at the start to `share.second` at the end.
    Layouter(const ReportDefinition &definition, int pageCount, const LayoutProgress &progress = {},
             std::pair<double, double> share = {0, 1})
        : m_def(definition), m_pageCount(pageCount), m_progress(progress), m_share(share)
    {
        m_doc.title = definition.title;
        m_doc.pageSize = definition.pageSize;
        m_doc.orientation = definition.orientation;
        m_doc.margins = definition.margins;
        m_pageHeight = m_doc.pageSizeMm().height();
        // Kept free on every page, also those that leave the footer out.
        m_footerHeight = contentHeight(m_def.pageFooter, pageContext());
        // For example, a 210 mm page with a 10 mm bottom margin and a 6 mm footer stops body bands
        // at 194 mm, which is also where the footer is drawn.
        m_bottom = m_pageHeight - m_def.margins.bottom() - m_footerHeight;
    }

    ReportDocument run()
    {
        // The first page is opened before any band, so the cursor already sits below the page
        // header.
        newPage();
        runSection(m_def.body);
        // The last page's footer is drawn here, because newPage finishes only the pages before it.
        finishPage();
        return m_doc;
    }

private:
    BandContext context(const Section &section, int row, int first, int last) const
    {
        BandContext c;
        c.section = &section;
        c.row = row;
        c.firstRow = first;
        c.lastRow = last;
        // Pages are appended before anything is drawn on them, so this count is the 1-based number
        // of the current page.
        c.page = int(m_doc.pages.size());
        c.pageCount = m_pageCount;
        c.printedAt = m_def.printedAt;
        return c;
    }

    BandContext pageContext() const { return context(m_def.body, -1, 0, m_def.body.data.rowCount() - 1); }

    static bool prints(const Band &band, const BandContext &c)
    {
        return !band.printWhen || band.printWhen(c);
    }

    // Unwrapped text still breaks at its own newlines.
    static QStringList textLines(const Element &e, const QString &text)
    {
        return e.wrap ? wrapText(text, e.font, e.width) : text.split(QLatin1Char('\n'));
    }

    static double elementHeight(const Element &e, const BandContext &c)
    {
        if (e.kind != Element::Kind::Text)
            return e.height;
        // A text element is at least its declared height, and it grows by one line height for each
        // wrapped or newline-separated line.
        return std::max(e.height, textLines(e, e.text(c)).size() * lineHeight(e.font));
    }

    static double measure(const Band &band, const BandContext &c)
    {
        return prints(band, c) ? contentHeight(band, c) : 0;
    }

    static double contentHeight(const Band &band, const BandContext &c)
    {
        // The band's height is a minimum: an element that reaches lower, such as a wrapped label,
        // stretches the band down to its bottom.
        double height = band.height;
        for (const Element &e : band.elements)
            height = std::max(height, e.y + elementHeight(e, c));
        return height;
    }

    void draw(const Band &band, const BandContext &c, double top)
    {
        QList<ReportItem> &items = m_doc.pages.last().items;
        const double left = m_def.margins.left();
        for (const Element &e : band.elements) {
            const double x = left + e.x;
            const double y = top + e.y;
            ReportItem item;
            item.penWidth = e.penWidth;
            switch (e.kind) {
            case Element::Kind::Text: {
                const QString text = e.text(c);
                const QStringList lines = textLines(e, text);
                const double step = lineHeight(e.font);
                for (int i = 0; i < lines.size(); ++i) {
                    // An empty line draws nothing but keeps its slot, since i still advances the
                    // top of the next line.
                    if (lines.at(i).isEmpty())
                        continue;
                    item.kind = ReportItem::Kind::Text;
                    item.box = QRectF(x, y + i * step, e.width, step);
                    item.text = lines.at(i);
                    item.font = e.font;
                    // Only the horizontal part of the alignment is kept, and each line's box is
                    // exactly one line high.
                    item.alignment = e.alignment & Qt::AlignHorizontal_Mask;
                    items << item;
                }
                break;
            }
            case Element::Kind::Line:
                item.kind = ReportItem::Kind::Line;
                item.box = QRectF(x, y, e.width, e.height);
                items << item;
                break;
            case Element::Kind::Rect:
                item.kind = ReportItem::Kind::Rect;
                item.box = QRectF(x, y, e.width, e.height);
                items << item;
                break;
            case Element::Kind::CheckBox:
                item.kind = ReportItem::Kind::CheckBox;
                item.box = QRectF(x, y, e.width, e.height);
                // A check box without a predicate is drawn unchecked.
                item.checked = e.checked && e.checked(c);
                items << item;
                break;
            }
        }
    }

    void newPage()
    {
        // Closing the previous page draws its footer at m_bottom before the next page begins.
        if (!m_doc.pages.isEmpty())
            finishPage();
        m_doc.pages.append(ReportPage{});
        m_cursor = m_def.margins.top();
        const BandContext c = pageContext();
        if (prints(m_def.pageHeader, c)) {
            draw(m_def.pageHeader, c, m_cursor);
            m_cursor += measure(m_def.pageHeader, c);
        }
        // A fresh page has no body yet, which lets place draw the first band even when it is
        // taller than the room left.
        m_pageHasBody = false;
    }

    void finishPage()
    {
        const BandContext c = pageContext();
        if (prints(m_def.pageFooter, c))
            draw(m_def.pageFooter, c, m_bottom);
    }

    // Starts a new page first when the band (and what must stay with it) does not fit; a band
    // taller than a whole page is printed anyway rather than lost.
    void place(const Band &band, BandContext c, double keepWithNext = 0)
    {
        if (!prints(band, c))
            return;
        // The 1e-6 tolerance absorbs rounding in summed millimetres; when m_pageHasBody is false,
        // a new page would give no more room, so the band is drawn where it is.
        if (m_cursor + measure(band, c) + keepWithNext > m_bottom + 1e-6 && m_pageHasBody) {
            newPage();
            // The context was built before the break, so its page number is updated to the new
            // page.
            c.page = int(m_doc.pages.size());
            repeatHeaders();
        }
        draw(band, c, m_cursor);
        m_cursor += measure(band, c);
        m_pageHasBody = true;
    }

    // The headers of the groups that go on from an earlier page, outermost first.
    void repeatHeaders()
    {
        // The contexts are copied, so the stored ones keep their page while the drawn copy gets
        // the current one.
        for (auto [band, c] : m_repeated) {
            c.page = int(m_doc.pages.size());
            draw(*band, c, m_cursor);
            m_cursor += measure(*band, c);
        }
    }

    void runSection(const Section &section)
    {
        // A sub-report's groups are its own; the outer ones come back once it is done.
        const QList<std::pair<const Band *, BandContext>> outerRepeated = std::exchange(m_repeated, {});
        const int rows = section.data.rowCount();
        const int levels = int(section.groups.size());
        const auto all = [&](int row) {
            return context(section, row, 0, rows - 1);
        };
        place(section.title, all(-1));

        // breaksAt[r]: the outermost group level that starts a new group at row r.
        QList<int> breaksAt(rows, levels);
        // With groups on FILIAL and rows A, A, B this gives 0, 1, 0: row 0 always breaks at level
        // 0, and a row that equals the previous one on every break field keeps the value levels,
        // meaning no group starts there.
        for (int r = 0; r < rows; ++r) {
            for (int g = 0; g < levels; ++g) {
                const QString &field = section.groups.at(g).breakField;
                // The first level whose value differs, searching from the outermost, is the one
                // recorded.
                if (r == 0 || all(r).valueAt(r, field) != all(r).valueAt(r - 1, field)) {
                    breaksAt[r] = g;
                    break;
                }
            }
        }
        // The first and last row of the group at each level that a row belongs to, found once: looking
        // them up row by row made a long group's layout take time in the square of its rows.
        QList<QList<int>> starts(levels, QList<int>(rows)), ends(levels, QList<int>(rows));
        for (int g = 0; g < levels; ++g) {
            for (int r = 0; r < rows; ++r)
                starts[g][r] = r > 0 && breaksAt[r] > g ? starts[g][r - 1] : r;
            for (int r = rows - 1; r >= 0; --r)
                ends[g][r] = r + 1 < rows && breaksAt[r + 1] > g ? ends[g][r + 1] : r;
        }
        const auto groupEnd = [&](int row, int level) {
            return ends[level][row];
        };

        // The header's context of the group at `level` that row r belongs to.
        const auto openHeader = [&](int r, int level) {
            return context(section, -1, starts[level][r], ends[level][r]);
        };

        for (int r = 0; r < rows; ++r) {
            tellProgress(section, r, rows);
            // A group header stays with the first detail line under it.
            double headers = 0;
            // The headers opening at this row run from its break level inward, and each gets the
            // row range of its new group so that its sums are right.
            for (int g = breaksAt[r]; g < levels; ++g)
                headers += measure(section.groups.at(g).header, context(section, -1, r, groupEnd(r, g)));
            const double detail = measure(section.detail, all(r));
            // Only the groups that go on from the previous row are repeated over a page break here.
            const auto continuing = [&](int level) {
                // m_repeated is rebuilt for every row, so the stored headers always belong to the
                // groups open at this point.
                m_repeated.clear();
                for (int g = 0; g < level; ++g)
                    if (section.groups.at(g).repeatHeader)
                        m_repeated.append({&section.groups.at(g).header, openHeader(r, g)});
            };
            // Before the new headers are placed, only the outer groups that continue are listed,
            // so a page break here does not repeat a header that is about to be printed fresh.
            continuing(breaksAt[r]);
            // The opening headers move to the next page together with the first detail line; when
            // this row opens no header, place alone decides the break.
            if (headers > 0 && m_cursor + headers + detail > m_bottom + 1e-6 && m_pageHasBody) {
                newPage();
                repeatHeaders();
            }
            for (int g = breaksAt[r]; g < levels; ++g)
                place(section.groups.at(g).header, context(section, -1, r, groupEnd(r, g)));
            // From here on every open group is continuing, so a break inside the detail or a
            // sub-report repeats all of their repeating headers.
            continuing(levels);

            place(section.detail, all(r));
            for (const Section &sub : section.subReports)
                runSection(sub);

            for (int g = levels - 1; g >= 0; --g) {
                // Footers close innermost first: group g ends at row r on the last row, or when
                // the next row breaks at level g or further out.
                const bool closes = r + 1 == rows || breaksAt[r + 1] <= g;
                if (!closes)
                    continue;
                // The footer's range runs from its group's first row to this row, so its sums
                // cover the whole group and its fields read the group's first row.
                place(section.groups.at(g).footer, context(section, -1, starts[g][r], r));
            }
        }
        // Group headers are not repeated over the summary.
        m_repeated.clear();
        place(section.summary, all(-1));
        m_repeated = outerRepeated;
    }

    void tellProgress(const Section &section, int row, int rows) const
    {
        constexpr int rowsBetweenReports = 64;
        // Only the top section reports progress, on rows 0, 64, 128 and so on, so rows of a
        // sub-report do not move the share.
        if (!m_progress || &section != &m_def.body || row % rowsBetweenReports != 0)
            return;
        // The share is interpolated across the pass: within the first pass's range of 0 to 0.5,
        // row 128 of 256 reports 0.25; a false answer unwinds the whole layout.
        if (!m_progress(m_share.first + (m_share.second - m_share.first) * row / rows))
            throw LayoutStopped{};
    }

    const ReportDefinition &m_def;
    int m_pageCount;
    const LayoutProgress m_progress;
    const std::pair<double, double> m_share;
    QList<std::pair<const Band *, BandContext>> m_repeated;
    ReportDocument m_doc;
    double m_pageHeight = 0;
    double m_footerHeight = 0;
    double m_bottom = 0;
    double m_cursor = 0;
    bool m_pageHasBody = false;
};

} // namespace

ReportDocument layOut(const ReportDefinition &definition)
{
    // Without a callback nothing can stop the layout, so the optional always holds a document.
    return *layOut(definition, LayoutProgress());
}

std::optional<ReportDocument> layOut(const ReportDefinition &definition, const LayoutProgress &progress)
{
    try {
        // The first pass has no page count and shows ? where the total goes; it reports the first
        // half of the progress.
        ReportDocument document = Layouter(definition, 0, progress, {0, 0.5}).run();
        // A page count in the text could change the layout; a few rounds settle it.
        for (int round = 0; round < 3; ++round) {
            const int pages = int(document.pages.size());
            // Each further pass uses the page count of the pass before it; only the first of these
            // moves progress from 0.5 to 1, and later ones report 1 throughout, while the loop
            // stops once a pass ends with the count it was given.
            document = Layouter(definition, pages, progress, {round == 0 ? 0.5 : 1, 1}).run();
            if (document.pages.size() == pages)
                break;
        }
        // The callback can still refuse at completion, which discards the finished document.
        if (progress && !progress(1))
            return std::nullopt;
        return document;
    } catch (const LayoutStopped &) {
        return std::nullopt;
    }
}

} // namespace report
