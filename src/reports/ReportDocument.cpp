#include "ReportDocument.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace report {

QFont toQFont(const ReportFont &font)
{
    QFont qfont(QStringLiteral("DejaVu Sans"));
    qfont.setPointSizeF(font.pointSize);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

QSizeF ReportDocument::pageSizeMm() const
{
    const QSizeF portrait = QPageSize(pageSize).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QPageLayout ReportDocument::pageLayout() const
{
    // The painter places every item itself, so the device keeps no margins of its own.
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString toPlainText(const ReportDocument &document)
{
    QStringList out;
    for (int p = 0; p < document.pages.size(); ++p) {
        out << QStringLiteral("=== pagina %1 ===").arg(p + 1);
        // Items whose tops lie within a millimetre of a line's first item print on that line, so
        // that a check box set a little lower than its text still reads beside it.
        QList<const ReportItem *> items;
        for (const ReportItem &item : document.pages.at(p).items) {
            if (item.kind == ReportItem::Kind::Rect)
                continue;
            if (item.kind == ReportItem::Kind::Line && std::abs(item.box.height()) > 0.01)
                continue; // vertical rules are frames too
            items << &item;
        }
        std::stable_sort(items.begin(), items.end(), [](const ReportItem *a, const ReportItem *b) {
            return a->box.top() < b->box.top();
        });
        QList<QList<const ReportItem *>> lines;
        for (const ReportItem *item : items) {
            if (lines.isEmpty() || item->box.top() - lines.last().first()->box.top() >= 1.0)
                lines.append(QList<const ReportItem *>{});
            lines.last().append(item);
        }
        for (auto &line : lines) {
            std::stable_sort(line.begin(), line.end(), [](const ReportItem *a, const ReportItem *b) {
                return a->box.left() < b->box.left();
            });
            QStringList texts;
            for (const ReportItem *item : line) {
                switch (item->kind) {
                case ReportItem::Kind::Text:
                    texts << item->text;
                    break;
                case ReportItem::Kind::CheckBox:
                    texts << (item->checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
                    break;
                case ReportItem::Kind::Line:
                    texts << QStringLiteral("----");
                    break;
                case ReportItem::Kind::Rect:
                    break;
                }
            }
            out << texts.join(QStringLiteral(" | "));
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace report
