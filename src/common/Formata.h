#pragma once

#include <QString>

// Decimal-separator swaps for values moving between the screen and a statement.
class TFormatacao {
public:
    // Only the first "." becomes ","; later points stay.
    static QString trocaPontoPorVirgula(const QString &p_Valor);
    // Only the first "," becomes "."; later commas stay.
    static QString trocaVirgulaPorPonto(const QString &p_Valor);
};
