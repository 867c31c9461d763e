#pragma once

#include <QString>

#include <stdexcept>

// A failed statement or connection. text() is what the user may read: the database's own
// message, shaped so that a broken named unique constraint reads "(OWNER.NAME)" whichever
// back end reported it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &databaseText, const QString &constraintName = {});

    QString text() const { return m_text; }
    QString databaseText() const { return m_databaseText; }
    QString constraintName() const { return m_constraintName; }

private:
    QString m_databaseText;
    QString m_constraintName;
    QString m_text;
};
