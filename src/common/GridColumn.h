#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// How a grid column or panel field shows its value.
enum class ColumnKind {
    Text,     // the value as it comes
    Integer,  // a whole number; sorts as a number
    Number,   // 1.234,50
    Money,    // R$ 1.234,50
    Distance, // 150.000: kilometres and odometers, whole, grouped
    Date,     // dd/MM/yyyy
    DateTime, // dd/MM/yyyy HH:mm:ss
};

// One row of the table of values that describes a grid's columns (or a panel's fields).
struct GridColumn {
    QString field;   // result column, matched without regard to case
    QString title;   // empty: the field name is shown, as for an untitled column
    int width = 100; // pixels
    ColumnKind kind = ColumnKind::Text;
    bool hidden = false;
    bool footerSum = false;

    QString caption() const { return title.isEmpty() ? field : title; }
    // Numbers stand to the right.
    bool isNumeric() const
    {
        return kind == ColumnKind::Integer || kind == ColumnKind::Number || kind == ColumnKind::Money ||
               kind == ColumnKind::Distance;
    }
};

// The fields of a table of columns, in order.
QStringList fieldNames(const QList<GridColumn> &columns);

namespace cellformat {

// The value the kind stands for (dates from ISO text, numbers from numeric text); a null
// value stays an invalid QVariant so that it sorts apart and shows empty.
QVariant typed(ColumnKind kind, const QVariant &value);
// What the grid shows.
QString display(ColumnKind kind, const QVariant &value);
// What an edit receives when a screen copies the value into it: numbers with a decimal comma
// and no thousands points, dates as dd/MM/yyyy.
QString edit(ColumnKind kind, const QVariant &value);
// A footer sum held in cents, shown like its column.
QString cents(ColumnKind kind, qint64 cents);
// The value in whole cents, for sums that must come out exact.
qint64 toCents(const QVariant &value);

} // namespace cellformat
