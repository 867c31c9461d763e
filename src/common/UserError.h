#pragma once

#include <QString>

#include <stdexcept>

// A fixed Portuguese message the user must read; shown by the default error display.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};
