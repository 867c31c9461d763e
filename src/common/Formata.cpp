/*
 * Swaps one decimal separator for the other, touching only the first occurrence, and upper-cases
 * the ASCII letters; each function returns a new string and leaves its argument as it was.
 */
#include "Formata.h"

namespace {

QString replaceFirst(const QString &text, QChar from, QChar to)
{
    QString result = text;
    const qsizetype at = result.indexOf(from);
    if (at >= 0)
        result[at] = to;
    return result;
}

} // namespace

QString TFormatacao::trocaPontoPorVirgula(const QString &p_Valor)
{
    return replaceFirst(p_Valor, QLatin1Char('.'), QLatin1Char(','));
}

QString TFormatacao::trocaVirgulaPorPonto(const QString &p_Valor)
{
    return replaceFirst(p_Valor, QLatin1Char(','), QLatin1Char('.'));
}

QString TFormatacao::maiusculasAZ(const QString &texto)
{
    QString result = texto;
    // Shifting by 'A' - 'a' works because a to z and A to Z are contiguous runs; 'ç' is outside
    // the test and stays as typed.
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}
