#pragma once

#include <QList>
#include <QString>

// What a column holds, read once from the PostgreSQL schema scripts (the one description of the
// schema; the SQLite script declares the same types): NUMERIC(p,s), VARCHAR(n) or anything else.
struct ColumnLimit {
    enum Kind { Numeric, Text, Other };
    Kind kind = Other;
    int precision = 0; // NUMERIC digits in all; 0 for a NUMERIC declared without them
    int scale = 0;     // NUMERIC digits after the point
    int length = 0;    // VARCHAR characters
};

// A column a screen fills, named as the schema names it.
struct Column {
    QString table;
    QString column;
};

namespace ColumnLimits {
// Throws std::logic_error for a column the schema does not have: a typo in code, not user input.
ColumnLimit of(const Column &column);
// Every NUMERIC column of the schema, in script order.
QList<Column> numericColumns();
} // namespace ColumnLimits
