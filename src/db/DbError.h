#pragma once

#include <QString>

#include <stdexcept>

// A failed statement or connection. text() is what the user may read: for a broken named unique
// constraint the shaped "(OWNER.NAME)" text that TFuncoes::retornaMessagemBanco recognises, whichever
// back end reported it; for anything else the cause in Portuguese. cause() is always the Portuguese
// sentence, the same on both back ends; databaseText() keeps the driver's own words.
class DbError : public std::runtime_error {
public:
    // What went wrong, as far as the back end told us; Dialect sorts its codes into these.
    enum class Kind {
        Other,
        TextTooLong,
        NumberOutOfRange,
        Duplicate,
        MissingReference,
        Required,
        InvalidValue,
        ConnectionLost,
        Busy,
        DiskFull,
        ReadOnly,
        Corrupt,
        NoPermission,
        FileError,
    };

    // A failure the back end reported, sorted by Dialect. column is empty where the back end does not
    // name it; limit is the maximum length of a text too long, 0 when unknown.
    struct Failure {
        Kind kind = Kind::Other;
        QString column;
        int limit = 0;
        QString message; // the back end's own primary message, told when the kind is Other
    };

    // Text written by us, already fit for the user (or a driver's text we could not sort).
    explicit DbError(const QString &databaseText, const QString &constraintName = {});
    DbError(const QString &databaseText, const Failure &failure, const QString &constraintName = {});

    // A statement that did not run because the connection is gone: lost under it, or lost earlier
    // and not reopened. text() says so in words for the user; databaseText() keeps the driver's own.
    static DbError lostConnection(const QString &databaseText, const QString &text = lostConnectionText());
    static QString lostConnectionText();

    QString text() const { return m_text; }
    QString cause() const { return m_cause; }
    QString databaseText() const { return m_databaseText; }
    QString constraintName() const { return m_constraintName; }
    Kind kind() const { return m_kind; }
    bool connectionLost() const { return m_kind == Kind::ConnectionLost; }

    // The same failure told in other words, for callers that know more than the statement did.
    DbError reworded(const QString &text) const;

    // What a screen shows for a failed operation: its own message, then the cause on the next line.
    QString after(const QString &message) const;

private:
    DbError(const QString &databaseText, const QString &constraintName, const QString &cause, Kind kind);

    QString m_databaseText;
    QString m_constraintName;
    QString m_cause;
    QString m_text;
    Kind m_kind = Kind::Other;
};
