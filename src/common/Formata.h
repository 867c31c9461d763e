#pragma once

#include <QString>

// Decimal-separator swaps for values moving between the screen and a statement, and the
// letter-case rule of the bank screens.
class TFormatacao {
public:
    // The letters a to z in upper case; every other character (accented letters too) as typed.
    static QString maiusculasAZ(const QString &texto);
    // Only the first "." becomes ","; later points stay.
    static QString trocaPontoPorVirgula(const QString &p_Valor);
    // Only the first "," becomes "."; later commas stay.
    static QString trocaVirgulaPorPonto(const QString &p_Valor);
};
