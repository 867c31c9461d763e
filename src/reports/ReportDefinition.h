#pragma once

#include "ReportDocument.h"
#include "common/GridColumn.h"
#include "common/RecordSet.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <optional>

// What a banded report prints: bands of elements over the rows of a RecordSet. layOut() turns a
// definition into a ReportDocument. All positions and sizes are millimetres; an element's x is
// measured from the left margin, its y from the top of its band.
namespace report {

struct Section;

// What an element sees while its band is printed: the current row, the rows its totals run over
// (the group's for a group band, every row for the title and summary) and the page.
class BandContext {
public:
    const Section *section = nullptr;
    int row = -1;     // -1 outside the detail rows (a title before any row, page bands)
    int firstRow = 0; // the rows totals run over, both inclusive
    int lastRow = -1;
    int page = 0;      // 1-based
    int pageCount = 0; // 0 in the first pass, when it is not yet known
    QDateTime printedAt;

    // A field of the current row (or of the first row of the range outside the detail), the
    // section's computed fields included; null when there is no row.
    QVariant value(const QString &field) const;
    QVariant valueAt(int row, const QString &field) const;
    // Over the range, in whole cents (nulls count as 0): exact, whatever the number of rows.
    qint64 sumCents(const QString &field) const;
    // The sum divided by the number of rows, nulls included, rounded half away from zero.
    qint64 averageCents(const QString &field) const;
    int count() const { return lastRow >= firstRow ? lastRow - firstRow + 1 : 0; }
};

using TextOf = std::function<QString(const BandContext &)>;

struct Element {
    enum class Kind { Text, Line, Rect, CheckBox };

    Kind kind = Kind::Text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0; // text: the least height; rules and frames: as given
    TextOf text;
    std::function<bool(const BandContext &)> checked;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wrap = false; // wrapped text makes its band grow

    // A fixed caption.
    static Element caption(double x, double y, double width, const QString &text,
                           Qt::Alignment alignment = Qt::AlignLeft, ReportFont font = {});
    // A field of the row, shown as a grid shows that kind of value (a null prints empty).
    static Element field(double x, double y, double width, const QString &field,
                         ColumnKind kind = ColumnKind::Text, Qt::Alignment alignment = Qt::AlignLeft,
                         ReportFont font = {});
    static Element computed(double x, double y, double width, TextOf text,
                            Qt::Alignment alignment = Qt::AlignLeft, ReportFont font = {});
    // Sum or average of a field over the band's rows, shown like its kind.
    static Element sum(double x, double y, double width, const QString &field, ColumnKind kind,
                       Qt::Alignment alignment = Qt::AlignRight, ReportFont font = {});
    static Element average(double x, double y, double width, const QString &field, ColumnKind kind,
                           Qt::Alignment alignment = Qt::AlignRight, ReportFont font = {});
    // "Pagina: X de Y".
    static Element pageNumber(double x, double y, double width, Qt::Alignment alignment = Qt::AlignRight,
                              ReportFont font = {});
    static Element hline(double x, double y, double width, double penWidth = 0.2);
    static Element rect(double x, double y, double width, double height, double penWidth = 0.2);
    static Element checkBox(double x, double y, double size,
                            std::function<bool(const BandContext &)> checked);

    double penWidth = 0.2;
};

struct Band {
    double height = 0; // the least height; wrapped text can make it taller
    QList<Element> elements;
    // Printed only when it answers true (unset: always).
    std::function<bool(const BandContext &)> printWhen;

    bool isEmpty() const { return height <= 0 && elements.isEmpty(); }
};

struct Group {
    QString breakField; // a new group starts whenever this field differs from the previous row's
    Band header;
    Band footer;
    // The header printed again at the top of each page the group goes on to (its column titles).
    bool repeatHeader = false;
};

// The body of a report, or a sub-report printed inside it.
struct Section {
    RecordSet data;
    // Fields computed from a row, read by name like the data's own (totals over them too).
    QHash<QString, std::function<QVariant(const RecordSet &, int row)>> computed;
    Band title;
    QList<Group> groups; // outermost first
    Band detail;
    // Printed one after another after each detail row.
    QList<Section> subReports;
    Band summary;
};

struct ReportDefinition {
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};
    Band pageHeader;
    Band pageFooter; // its height is kept free at the bottom of every page
    Section body;
    QDateTime printedAt = QDateTime::currentDateTime();
};

// Lays the report out in two passes, so that "Pagina: X de Y" knows Y.
ReportDocument layOut(const ReportDefinition &definition);
// Told now and then how much of the layout is done, from 0 to 1; answering false stops it.
using LayoutProgress = std::function<bool(double done)>;
// The same, for reports long enough to show their progress; nullopt when stopped.
std::optional<ReportDocument> layOut(const ReportDefinition &definition, const LayoutProgress &progress);

// Splits a text into the lines it prints as in the given width (newlines kept).
QStringList wrapText(const QString &text, const ReportFont &font, double widthMm);
// The height of one printed line of the font.
double lineHeight(const ReportFont &font);

} // namespace report
