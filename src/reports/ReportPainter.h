#pragma once

#include "ReportDocument.h"

class QPainter;
class QPagedPaintDevice;

namespace report {

// Draws one page on whatever the painter paints on (printer, PDF, picture), page corner at the
// painter's origin, millimetres scaled to the device's resolution.
void paintPage(QPainter &painter, const ReportDocument &document, int page);
// Every page; the device gets the document's page size and orientation without margins of its own.
void printDocument(const ReportDocument &document, QPagedPaintDevice &device);
// Written to a temporary file that replaces `path` only when whole, so a failed save leaves
// nothing half-written. Throws UserError when the file cannot be written.
void writePdf(const ReportDocument &document, const QString &path);

} // namespace report
