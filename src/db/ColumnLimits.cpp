/*
 * Reads the column types of the schema once, on the first call of either lookup, by parsing the
 * listed scripts from the application's resources into one function-local static that both lookups
 * read. Parsing is line based: a CREATE TABLE line opens a table, each column line after it is
 * stored under "TABLE.COLUMN" in upper case, and a line starting with ")" closes it.
 */
#include "ColumnLimits.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace {

struct Described {
    QHash<QString, ColumnLimit> limits; // "TABLE.COLUMN"
    QList<Column> numeric;
};

// The scripts that create tables; later migrations only add constraints.
const char *const scripts[] = {":/src/db/sql/postgresql/001_schema.sql", ":/src/db/sql/002_trip_drafts.sql",
                               ":/src/db/sql/003_draft_key_counter.sql"};

// Example: "price NUMERIC(10,2)" gives precision 10 and scale 2, and "name VARCHAR(60)" gives
// length 60. A bare NUMERIC gets precision 0, and any other type is still recorded as Other.
void parse(const QString &script, Described &into)
{
    static const QRegularExpression table(QStringLiteral("^\\s*CREATE TABLE (\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(
        QStringLiteral("^\\s*(\\w+)\\s+(NUMERIC|VARCHAR|\\w+)\\s*(?:\\((\\d+)\\s*(?:,\\s*(\\d+))?\\))?"),
        QRegularExpression::CaseInsensitiveOption);
    QString current;
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        if (const auto m = table.match(line); m.hasMatch()) {
            current = m.captured(1).toUpper();
            continue;
        }
        if (current.isEmpty())
            continue;
        if (line.trimmed().startsWith(QLatin1Char(')'))) {
            current.clear();
            continue;
        }
        const auto m = column.match(line);
        // Table-level CONSTRAINT lines match the column pattern too, so they are skipped here.
        if (!m.hasMatch() || m.captured(1).compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
            continue;
        ColumnLimit limit;
        const QString type = m.captured(2).toUpper();
        if (type == QLatin1String("NUMERIC")) {
            limit.kind = ColumnLimit::Numeric;
            limit.precision = m.captured(3).toInt();
            limit.scale = m.captured(4).toInt();
        } else if (type == QLatin1String("VARCHAR")) {
            limit.kind = ColumnLimit::Text;
            limit.length = m.captured(3).toInt();
        }
        const Column c{current, m.captured(1).toUpper()};
        into.limits.insert(c.table + QLatin1Char('.') + c.column, limit);
        if (limit.kind == ColumnLimit::Numeric)
            into.numeric.append(c);
    }
}

const Described &described()
{
    // If a script is missing, the exception leaves the static uninitialized, and the next call
    // reads the scripts again.
    static const Described all = [] {
        Described d;
        for (const char *path : scripts) {
            QFile file(QString::fromLatin1(path));
            if (!file.open(QIODevice::ReadOnly))
                throw std::logic_error(std::string("schema script missing: ") + path);
            parse(QString::fromUtf8(file.readAll()), d);
        }
        return d;
    }();
    return all;
}

} // namespace

namespace ColumnLimits {

ColumnLimit of(const Column &column)
{
    const auto &limits = described().limits;
    // Both names are upper-cased, so lookups ignore case.
    const auto found = limits.constFind(column.table.toUpper() + QLatin1Char('.') + column.column.toUpper());
    if (found == limits.constEnd())
        throw std::logic_error("unknown column " +
                               (column.table + QLatin1Char('.') + column.column).toStdString());
    return *found;
}

QList<Column> numericColumns()
{
    return described().numeric;
}

} // namespace ColumnLimits
