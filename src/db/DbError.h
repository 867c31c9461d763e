#pragma once

#include <QString>

#include <stdexcept>

// A failed statement or connection. text() is what the user may read: the database's own
// message, shaped so that a broken named unique constraint reads "(OWNER.NAME)" whichever
// back end reported it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &databaseText, const QString &constraintName = {});

    // A statement that did not run because the connection is gone: lost under it, or lost earlier
    // and not reopened. text() says so in words for the user; databaseText() keeps the driver's own.
    static DbError lostConnection(const QString &databaseText, const QString &text = lostConnectionText());
    static QString lostConnectionText();

    QString text() const { return m_text; }
    QString databaseText() const { return m_databaseText; }
    QString constraintName() const { return m_constraintName; }
    bool connectionLost() const { return m_connectionLost; }

private:
    DbError(const QString &databaseText, const QString &constraintName, const QString &text,
            bool connectionLost);

    QString m_databaseText;
    QString m_constraintName;
    QString m_text;
    bool m_connectionLost = false;
};
