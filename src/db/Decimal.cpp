/*
 * Produces the plain decimal text a Decimal keeps. A double is printed with 15 significant digits
 * and rewritten without an exponent. fromPlainText stores the text as given. fromCents formats
 * whole cents using only integer arithmetic.
 */
#include "Decimal.h"

#include <cmath>

Decimal::Decimal(double value) : m_text(QString::number(value, 'g', 15))
{
    // NUMERIC wants plain digits, never "1e+15" or "1e-05".
    if (std::isfinite(value) && m_text.contains(QLatin1Char('e'))) {
        // For 1e15, this gives "1000000000000000". For 1e-05, it gives "0.000010000000000", which
        // the loop trims to "0.00001". Zeros are chopped only after a point, so "1000" keeps its
        // zeros.
        m_text = QString::number(value, 'f', std::abs(value) >= 1 ? 0 : 15);
        if (m_text.contains(QLatin1Char('.'))) {
            while (m_text.endsWith(QLatin1Char('0')))
                m_text.chop(1);
            if (m_text.endsWith(QLatin1Char('.')))
                m_text.chop(1);
        }
    }
}

Decimal Decimal::fromPlainText(const QString &text)
{
    Decimal d;
    d.m_text = text;
    return d;
}

Decimal Decimal::fromCents(qint64 cents)
{
    // The sign is removed in unsigned arithmetic, so even the lowest qint64 does not overflow. For
    // example, -150050 becomes "-1500.50" and 5 becomes "0.05".
    const quint64 whole = cents < 0 ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    return fromPlainText(QStringLiteral("%1%2.%3")
                             .arg(cents < 0 ? QStringLiteral("-") : QString())
                             .arg(whole / 100)
                             .arg(whole % 100, 2, 10, QLatin1Char('0')));
}
