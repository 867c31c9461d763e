/*
 * Splits a stored telephone at its first hyphen, so later hyphens stay in the number, and joins
 * the parts with one hyphen.
 */
#include "Telephone.h"

Telephone Telephone::split(const QString &stored)
{
    const qsizetype hyphen = stored.indexOf(QLatin1Char('-'));
    if (hyphen < 0)
        return {QString(), stored};
    return {stored.left(hyphen), stored.mid(hyphen + 1)};
}

QString Telephone::joined() const
{
    return ddd + QLatin1Char('-') + numero;
}
