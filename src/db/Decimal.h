#pragma once

#include <QString>
#include <QVariant>

// A number as the user typed it, kept as plain decimal text ("-1500.50") so that the database
// stores every digit its NUMERIC column keeps; a double would round 16 digits and more.
// Bound as text: PostgreSQL reads it as an exact numeric, SQLite's NUMERIC affinity converts it.
class Decimal {
public:
    Decimal() = default;
    // For values computed in code; 15 significant digits, the most a double holds exactly.
    Decimal(double value); // NOLINT(google-explicit-constructor): a drop-in for double fields
    // Text already checked by the number reader: optional sign, digits, optional point and digits.
    static Decimal fromPlainText(const QString &text);
    // Whole cents as "-1500.50", exact at any size.
    static Decimal fromCents(qint64 cents);

    QString text() const { return m_text; }
    double toDouble() const { return m_text.toDouble(); }
    operator QVariant() const { return m_text; } // NOLINT(google-explicit-constructor)

    friend bool operator==(const Decimal &a, const Decimal &b) { return a.m_text == b.m_text; }

private:
    QString m_text = QStringLiteral("0");
};
