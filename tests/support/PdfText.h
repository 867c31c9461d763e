#pragma once

#include <QString>

namespace testsupport {

// What pdftotext reads from the file (layout kept), pages apart by form feeds; a text that says
// why when the tool is missing or fails, so that a comparison shows the reason.
QString pdfText(const QString &path);
// What pdfinfo says of the file (page count, page size...), or why it failed.
QString pdfInfo(const QString &path);
// The number of pages pdfinfo reports; -1 when it cannot read the file.
int pdfPageCount(const QString &path);

} // namespace testsupport
