#pragma once

#include <QString>

// A telephone as the registers keep it: one text, the area code, a hyphen, the number.
struct Telephone {
    QString ddd;
    QString numero;

    // Splits at the first hyphen; a stored text without one is all number, so that opening and
    // saving a record again loses no digit.
    static Telephone split(const QString &stored);
    QString joined() const;
};
