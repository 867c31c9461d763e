/*
 * Writes a Table as CSV or XLSX. write picks the writer, and each writer pulls cells through
 * Table::value row by row, asks keepGoing every 500 rows so that the caller can cancel, and ends
 * with a row of footer sums held in cents. CSV goes through QSaveFile, whose commit puts the
 * finished file in place. XLSX is written to a temporary file beside the target and renamed once
 * libxlsxwriter has closed it. A file that cannot be opened or finished throws UserError; a cancel
 * returns false.
 */
#include "GridExport.h"

#include "UserError.h"
#include "db/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <xlsxwriter.h>

namespace gridexport {

namespace {

// How often the progress is told, in rows.
constexpr int ProgressEvery = 500;
// Rows measured to fit the column widths.
constexpr int FitSampleRows = 1000;

UserError cannotSave(const QString &path)
{
    return UserError(
        QStringLiteral("Não foi possível salvar o arquivo em %1.").arg(QDir::toNativeSeparators(path)));
}

// Progress is asked on rows 0, 500, 1000 and so on, and a false answer stops the writer. Row 500
// of 2000 is told as 0.25.
bool keepGoing(const Progress &progress, int row, int rows)
{
    if (!progress || row % ProgressEvery != 0)
        return true;
    return progress(rows > 0 ? double(row) / rows : 1.0);
}

// --- CSV ---

QString csvField(const QString &text)
{
    // A field is quoted only when it holds the separator, a quote or a line break. Inner quotes
    // are doubled, so a"b becomes "a""b".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvCents(qint64 cents)
{
    // The point in Decimal's text becomes a comma, the CSV's decimal separator.
    return Decimal::fromCents(cents).text().replace(QLatin1Char('.'), QLatin1Char(','));
}

// Drops the noise of binary sums (1093.5700000000002) that the grid never shows.
double significant(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

// Money goes through whole cents so that it matches the grid. Numbers get a decimal comma and no
// grouping. Integers and distances become rounded whole numbers. Text and dates take their edit
// form, and these are the only values that may be quoted.
QString csvValue(ColumnKind kind, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Money:
        return csvCents(cellformat::toCents(value));
    case ColumnKind::Number: {
        QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        brazil.setNumberOptions(QLocale::OmitGroupSeparator);
        return brazil.toString(significant(value.toDouble()), 'f', QLocale::FloatingPointShortest);
    }
    case ColumnKind::Integer:
    case ColumnKind::Distance:
        return QString::number(qRound64(value.toDouble()));
    default:
        return csvField(cellformat::edit(kind, value));
    }
}

bool writeCsv(const Table &table, const QString &path, const Progress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotSave(path);
    auto line = [&file](const QStringList &fields) {
        file.write((fields.join(QLatin1Char(';')) + QStringLiteral("\r\n")).toUtf8());
    };
    // The UTF-8 byte order mark goes before the title row.
    file.write("\xEF\xBB\xBF");
    QStringList fields;
    for (const GridColumn &column : table.columns)
        fields << csvField(column.caption());
    line(fields);
    for (int row = 0; row < table.rowCount; ++row) {
        // cancelWriting makes QSaveFile discard what it wrote, so the target stays as it was.
        if (!keepGoing(progress, row, table.rowCount)) {
            file.cancelWriting();
            return false;
        }
        fields.clear();
        for (int c = 0; c < table.columns.size(); ++c)
            fields << csvValue(table.columns.at(c).kind, table.value(row, c));
        line(fields);
    }
    if (!table.footerCents.isEmpty()) {
        fields.clear();
        // Each footer cell follows its column. Money and Number keep their cents with a comma;
        // other sums round to whole units (12345 cents gives 123). A column without a sum stays
        // blank.
        for (int c = 0; c < table.columns.size(); ++c) {
            const auto sum = table.footerCents.constFind(c);
            if (sum == table.footerCents.cend())
                fields << QString();
            else if (table.columns.at(c).kind == ColumnKind::Money ||
                     table.columns.at(c).kind == ColumnKind::Number)
                fields << csvCents(*sum);
            else
                fields << QString::number(qRound64(*sum / 100.0));
        }
        line(fields);
    }
    // commit puts the written data in place of the target; when it fails, any earlier file there
    // is left untouched.
    if (!file.commit())
        throw cannotSave(path);
    return true;
}

// --- XLSX ---

lxw_datetime toLxw(const QDateTime &stamp)
{
    const QDate d = stamp.date();
    const QTime t = stamp.time();
    // Milliseconds fold into fractional seconds: 12 s and 500 ms become 12.5.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

double widthOf(const QString &text)
{
    // A rough width in spreadsheet character units: a 10-character text gives 13.
    return text.size() * 1.1 + 2;
}

// Closes the workbook however the export ends; libxlsxwriter writes the file on close.
struct Workbook {
    lxw_workbook *book = nullptr;
    ~Workbook()
    {
        if (book)
            workbook_close(book);
    }
    // Sets book to null so that the destructor does not close the workbook a second time. A throw
    // or a cancel leaves closing to the destructor.
    lxw_error close()
    {
        lxw_error error = workbook_close(book);
        book = nullptr;
        return error;
    }
};

bool writeXlsx(const Table &table, const QString &path, const Progress &rowsProgress)
{
    // Zipping the workbook at the end takes its share of the time too.
    const Progress progress =
        rowsProgress ? Progress([&rowsProgress](double done) { return rowsProgress(done * 0.9); })
                     : Progress();
    const QFileInfo target(path);
    // The temporary file sits beside the target so that the rename stays on one file system.
    QTemporaryFile temporary(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open())
        throw cannotSave(path);
    // Only the file's unique name is needed, since libxlsxwriter opens that path itself. The
    // QTemporaryFile still removes the file on destruction unless autoRemove is turned off.
    temporary.close();
    // Readable by others as a file saved any other way would be, not private as a temporary one.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
    // Encoded in the local 8-bit form that the C library's file calls take.
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    Workbook workbook;
    // Rows go to disk as they are written: a year's export would otherwise hold every cell in memory.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook.book = workbook_new_opt(temporaryName.constData(), &options);
    if (!workbook.book)
        throw cannotSave(path);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.book, nullptr);

    auto numberFormat = [&](const char *text, bool bold = false) {
        lxw_format *format = workbook_add_format(workbook.book);
        if (text)
            format_set_num_format(format, text);
        if (bold)
            format_set_bold(format);
        return format;
    };
    // Each call adds a new format to the workbook, so body and footer formats are made once per
    // column before the rows. A text column has no body format, and its footer format is only
    // bold.
    auto formatOf = [&](ColumnKind kind, bool bold) -> lxw_format * {
        switch (kind) {
        case ColumnKind::Money:
            return numberFormat("\"R$ \"#,##0.00;-\"R$ \"#,##0.00", bold);
        case ColumnKind::Number:
            return numberFormat("#,##0.00", bold);
        case ColumnKind::Distance:
            return numberFormat("#,##0", bold);
        case ColumnKind::Date:
            return numberFormat("dd/mm/yyyy", bold);
        case ColumnKind::DateTime:
            return numberFormat("dd/mm/yyyy hh:mm:ss", bold);
        default:
            return bold ? numberFormat(nullptr, true) : nullptr;
        }
    };
    QList<lxw_format *> formats, footerFormats;
    QList<double> widths;
    lxw_format *titleFormat = numberFormat(nullptr, true);
    for (int c = 0; c < table.columns.size(); ++c) {
        const GridColumn &column = table.columns.at(c);
        formats << formatOf(column.kind, false);
        footerFormats << formatOf(column.kind, true);
        widths << widthOf(column.caption());
        // Row 0 holds the titles in bold; data starts at row 1, which is why sheet rows are the
        // table row plus one.
        worksheet_write_string(sheet, 0, lxw_col_t(c), column.caption().toUtf8().constData(), titleFormat);
    }

    for (int row = 0; row < table.rowCount; ++row) {
        if (!keepGoing(progress, row, table.rowCount))
            return false; // the workbook closes into the temporary file, which is removed
        const lxw_row_t sheetRow = lxw_row_t(row + 1);
        for (int c = 0; c < table.columns.size(); ++c) {
            const GridColumn &column = table.columns.at(c);
            const QVariant value = table.value(row, c);
            // A null value leaves the cell empty and does not count toward the column's width.
            if (!value.isValid() || value.isNull())
                continue;
            const lxw_col_t sheetColumn = lxw_col_t(c);
            switch (column.kind) {
            case ColumnKind::Money:
                // Whole cents, so that the cell holds the amount the grid shows.
                worksheet_write_number(sheet, sheetRow, sheetColumn, cellformat::toCents(value) / 100.0,
                                       formats.at(c));
                break;
            case ColumnKind::Integer:
            case ColumnKind::Number:
            case ColumnKind::Distance:
                worksheet_write_number(sheet, sheetRow, sheetColumn, significant(value.toDouble()),
                                       formats.at(c));
                break;
            case ColumnKind::Date: {
                // A date is written as midnight of its day.
                lxw_datetime date = toLxw(QDateTime(value.toDate(), QTime(0, 0)));
                worksheet_write_datetime(sheet, sheetRow, sheetColumn, &date, formats.at(c));
                break;
            }
            case ColumnKind::DateTime: {
                lxw_datetime stamp = toLxw(value.toDateTime());
                worksheet_write_datetime(sheet, sheetRow, sheetColumn, &stamp, formats.at(c));
                break;
            }
            case ColumnKind::Text:
                worksheet_write_string(sheet, sheetRow, sheetColumn, value.toString().toUtf8().constData(),
                                       nullptr);
                break;
            }
            // Widths are measured on the first 1000 rows only, using the grid's display text so
            // that formatted money fits.
            if (row < FitSampleRows)
                widths[c] = std::max(widths[c], widthOf(cellformat::display(column.kind, value)));
        }
    }
    if (!table.footerCents.isEmpty()) {
        // The footer goes right under the last row: with 3 rows it lands on sheet row 4.
        const lxw_row_t sheetRow = lxw_row_t(table.rowCount + 1);
        for (auto sum = table.footerCents.cbegin(); sum != table.footerCents.cend(); ++sum) {
            const int c = sum.key();
            // As in the CSV, money and numbers keep their cents while other sums round to whole
            // units.
            const double amount = table.columns.at(c).kind == ColumnKind::Money ||
                                          table.columns.at(c).kind == ColumnKind::Number
                                      ? *sum / 100.0
                                      : double(qRound64(*sum / 100.0));
            worksheet_write_number(sheet, sheetRow, lxw_col_t(c), amount, footerFormats.at(c));
            widths[c] = std::max(widths[c], widthOf(cellformat::cents(table.columns.at(c).kind, *sum)));
        }
    }
    // Widths are capped at 80 characters so that a long text cannot widen its column without
    // limit.
    for (int c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(widths.at(c), 80.0), nullptr);
    // Freezing one row keeps the titles in view while the sheet scrolls.
    worksheet_freeze_panes(sheet, 1, 0);

    // Closing writes the whole file; only after it succeeds is the temporary file renamed to the
    // target.
    if (workbook.close() != LXW_NO_ERROR)
        throw cannotSave(path);
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0)
        throw cannotSave(path);
    // The file is now the target's; the temporary object must not remove it.
    temporary.setAutoRemove(false);
    return true;
}

} // namespace

bool write(const Table &table, Format format, const QString &path, const Progress &progress)
{
    // Any format other than Xlsx is written as CSV.
    const bool done =
        format == Format::Xlsx ? writeXlsx(table, path, progress) : writeCsv(table, path, progress);
    // 1.0 is told only on success; a cancelled export reports nothing further.
    if (done && progress)
        progress(1.0);
    return done;
}

} // namespace gridexport
