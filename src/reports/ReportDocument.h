#pragma once

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A laid-out report: pages of items placed in millimetres from the page's top left corner.
// Plain data, so that tests read what would be printed without painting anything.
namespace report {

struct ReportFont {
    double pointSize = 8;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const ReportFont &, const ReportFont &) = default;
};

// Every report prints in one family, installed with the program, so that a layout measured here
// prints the same on any computer.
QFont toQFont(const ReportFont &font);

struct ReportItem {
    enum class Kind { Text, Line, Rect, CheckBox };

    Kind kind = Kind::Text;
    // Text: the box of one printed line; Line: from top left to bottom right; CheckBox: the box.
    QRectF box;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool checked = false;
    double penWidth = 0.2; // mm
};

struct ReportPage {
    QList<ReportItem> items;
};

struct ReportDocument {
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35}; // mm
    QList<ReportPage> pages;

    // The page as it lies, orientation applied, in millimetres.
    QSizeF pageSizeMm() const;
    QPageLayout pageLayout() const;
};

// One line per printed line (items within a millimetre of each other's top), top to bottom; the
// texts of a line ordered by x and joined with
// " | "; a check box reads "[x]" or "[ ]", a horizontal rule "----". Pages start with
// "=== pagina N ===". Rectangles (frames) are left out.
QString toPlainText(const ReportDocument &document);

} // namespace report
