#include "GridColumn.h"

#include "uFuncoes.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

QStringList fieldNames(const QList<GridColumn> &columns)
{
    QStringList fields;
    for (const GridColumn &column : columns)
        fields << column.field;
    return fields;
}

namespace cellformat {

namespace {

const QLocale &brazilUngrouped()
{
    static const QLocale locale = [] {
        QLocale plain(QLocale::Portuguese, QLocale::Brazil);
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain;
    }();
    return locale;
}

// SQLite hands dates back as the ISO text they were stored as, with or without a time.
QDateTime toDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    QString text = value.toString().trimmed();
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
    return stamp.isValid() ? stamp : QDate::fromString(text.left(10), Qt::ISODate).startOfDay();
}

QVariant validOrNull(const QVariant &value, bool valid)
{
    return valid ? value : QVariant();
}

// Numbers and money look as everywhere else in the program.
QString formatted(ColumnKind kind, double value)
{
    switch (kind) {
    case ColumnKind::Money:
        return uFuncoes::TFuncoes::FormataMoeda(value);
    case ColumnKind::Distance:
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qRound64(value));
    default:
        return uFuncoes::TFuncoes::FormataNumeros(value);
    }
}

QString naturalText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return brazilUngrouped().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default:
        return value.toString();
    }
}

} // namespace

QVariant typed(ColumnKind kind, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    switch (kind) {
    case ColumnKind::Text:
        return value;
    case ColumnKind::Integer: {
        const double number = value.toDouble(&ok);
        return validOrNull(qRound64(number), ok);
    }
    case ColumnKind::Number:
    case ColumnKind::Money:
    case ColumnKind::Distance: {
        const double number = value.toDouble(&ok);
        return validOrNull(number, ok);
    }
    case ColumnKind::Date: {
        const QDate date = toDateTime(value).date();
        return validOrNull(date, date.isValid());
    }
    case ColumnKind::DateTime: {
        const QDateTime stamp = toDateTime(value);
        return validOrNull(stamp, stamp.isValid());
    }
    }
    return {};
}

QString display(ColumnKind kind, const QVariant &value)
{
    const QVariant v = typed(kind, value);
    if (!v.isValid())
        return {};
    switch (kind) {
    case ColumnKind::Number:
    case ColumnKind::Money:
    case ColumnKind::Distance:
        return formatted(kind, v.toDouble());
    default:
        return naturalText(v);
    }
}

QString edit(ColumnKind kind, const QVariant &value)
{
    const QVariant v = typed(kind, value);
    if (!v.isValid())
        return {};
    // A plain number shows the decimals it has; money at least two (a zero reads 0,00), and any
    // further ones it holds, so that saving the edit unchanged writes back what was stored.
    const QString text = naturalText(v);
    if (kind != ColumnKind::Money)
        return text;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const int decimals = comma < 0 ? 0 : int(text.size() - comma - 1);
    return brazilUngrouped().toString(v.toDouble(), 'f', std::max(2, decimals));
}

QString cents(ColumnKind kind, qint64 cents)
{
    return formatted(kind, static_cast<double>(cents) / 100.0);
}

qint64 toCents(const QVariant &value)
{
    // Rounded as FormataNumeros rounds (at 15 significant digits, then half away from zero), so
    // that a sum agrees with the amounts shown above it. Only an amount within rounding noise of
    // half a cent can round otherwise than directly; only those go through the text.
    const double hundredfold = value.toDouble() * 100.0;
    const double fraction = std::abs(hundredfold - std::trunc(hundredfold));
    if (std::abs(hundredfold) < 1e13 &&
        std::abs(fraction - 0.5) > 1e-9 * std::max(1.0, std::abs(hundredfold)))
        return qRound64(hundredfold);
    return qRound64(QString::number(hundredfold, 'g', 15).toDouble());
}

} // namespace cellformat
