#pragma once

#include "GridColumn.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// Writes a grid's rows to a spreadsheet file: the columns in order with their titles, values
// typed after their column's kind, and the footer sums as a last row.
//
// The file is written under a temporary name beside the chosen one and renamed only once
// complete, so a failure or a cancel never leaves a half-written file under the chosen name
// (nor touches a file already there).
namespace gridexport {

enum class Format {
    Xlsx, // numbers as numbers with their formats, dates as dates, header frozen
    Csv,  // UTF-8 with BOM, ';' between fields, decimal comma
};

struct Table {
    QList<GridColumn> columns;
    int rowCount = 0;
    // The typed value of a row's column (as DataGrid::value gives it); invalid for null.
    std::function<QVariant(int row, int column)> value;
    // Sums in whole cents by column index; only columns with a sum appear.
    QHash<int, qint64> footerCents;
};

// Told the share done (0..1) now and then; false cancels the export.
using Progress = std::function<bool(double done)>;

// True when written, false when cancelled (nothing is left behind then). A file that cannot be
// written throws UserError naming it.
bool write(const Table &table, Format format, const QString &path, const Progress &progress = {});

} // namespace gridexport
