/*
 * Turns a laid-out ReportDocument into drawing calls. paintPage draws the items of one page,
 * printDocument runs it over every page of a paged device, and writePdf sends the same pages
 * through a PDF writer into a save file. printDocument sets the page layout before the painter
 * begins, so the first page already has the document's size and orientation. When the device
 * cannot be started or the file cannot be written, the caller gets a UserError.
 */
#include "ReportPainter.h"

#include "common/UserError.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

void paintPage(QPainter &painter, const ReportDocument &document, int page)
{
    const QPaintDevice *device = painter.device();
    // An inch is 25.4 mm, so this converts millimetres to device pixels: at 300 dpi the factor is
    // about 11.81, and a 10 mm box becomes about 118 pixels wide.
    const double kx = device->logicalDpiX() / 25.4;
    const double ky = device->logicalDpiY() / 25.4;
    const auto scaled = [&](const QRectF &box) {
        return QRectF(box.left() * kx, box.top() * ky, box.width() * kx, box.height() * ky);
    };
    // Saving and restoring keeps the pen, brush, font and render hints set here out of the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ReportItem &item : document.pages.at(page).items) {
        QPen pen(Qt::black);
        // Every stroke, horizontal or vertical, takes its width from the horizontal factor alone.
        pen.setWidthF(item.penWidth * kx);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF box = scaled(item.box);
        switch (item.kind) {
        case ReportItem::Kind::Text:
            // The font's point size already follows the device's resolution.
            painter.setFont(toQFont(item.font));
            // The text is centred vertically in its one-line box, and TextDontClip lets text wider
            // than the box print whole instead of being cut off.
            painter.drawText(box, int(item.alignment) | Qt::AlignVCenter | Qt::TextDontClip, item.text);
            break;
        case ReportItem::Kind::Line:
            // A line runs from corner to corner of its box, so a box of zero height draws a
            // horizontal rule and one of zero width draws a vertical rule.
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case ReportItem::Kind::Rect:
            painter.drawRect(box);
            break;
        case ReportItem::Kind::CheckBox:
            painter.drawRect(box);
            if (item.checked) {
                // The cross sits inside a 20% inset on every side, so a 4 mm box gets a cross over
                // its middle 2.4 mm.
                const QRectF inner = box.adjusted(box.width() * 0.2, box.height() * 0.2, -box.width() * 0.2,
                                                  -box.height() * 0.2);
                painter.drawLine(inner.topLeft(), inner.bottomRight());
                painter.drawLine(inner.bottomLeft(), inner.topRight());
            }
            break;
        }
    }
    painter.restore();
}

void printDocument(const ReportDocument &document, QPagedPaintDevice &device)
{
    device.setPageLayout(document.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw UserError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    for (int page = 0; page < document.pages.size(); ++page) {
        // A new page is started only between pages, so no blank page follows the last one.
        if (page > 0)
            device.newPage();
        paintPage(painter, document, page);
    }
    painter.end();
}

void writePdf(const ReportDocument &document, const QString &path)
{
    const QString failed = QStringLiteral("Não foi possível salvar o PDF em %1.").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UserError(failed);
    {
        // The writer lives in its own scope so that it is destroyed, finishing the PDF into the
        // file, before the commit.
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Vantrel"));
        printDocument(document, writer);
    }
    // Only the commit replaces the file at path; if printDocument throws first, the save file is
    // dropped uncommitted and any existing file stays as it was.
    if (!file.commit())
        throw UserError(failed);
}

} // namespace report
