#include "Decimal.h"

#include <cmath>

Decimal::Decimal(double value) : m_text(QString::number(value, 'g', 15))
{
    // NUMERIC wants plain digits, never "1e+15" or "1e-05".
    if (std::isfinite(value) && m_text.contains(QLatin1Char('e'))) {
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
