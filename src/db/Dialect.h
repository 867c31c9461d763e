#pragma once

#include "ConnectionSettings.h"
#include "DbError.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>

class QSqlDatabase;
class QSqlError;

// Everything that differs between the two back ends, so that no other code asks which one it runs on.
class Dialect {
public:
    using Backend = ConnectionSettings::Backend;

    explicit Dialect(Backend backend) : m_backend(backend) {}
    static Dialect of(const QSqlDatabase &db);
    static QString driverName(Backend backend);

    Backend backend() const { return m_backend; }
    // The statement that opens a write transaction. SQLite takes its one writer lock at once, so that
    // "highest key plus one" is never computed twice; PostgreSQL writers run side by side.
    QString beginWriteTransaction() const;
    // Whether keys come from the counter table on a connection of their own (see Keys.h) instead of
    // "highest key plus one" read inside the writer's transaction.
    bool keysFromCounter() const { return m_backend == Backend::Postgres; }
    // The statement that waits for, and holds to the end of the transaction, the lock of one kind of
    // work (bound as :work); empty where the writer lock already holds every other writer off.
    QString serializeWork() const;
    // Appended to a SELECT of rows the transaction is about to change on their account, so that
    // others doing the same wait for it; empty where there is only one writer anyway.
    QString lockRows() const;
    QString scriptFolder() const;
    struct SessionStatement {
        QString sql;
        QVariantHash values;
        bool optional = false; // a failure leaves the session as the server made it
    };
    // Run on every opening of a connection, the first and each reopening after a loss.
    QList<SessionStatement> sessionSetUp() const;
    // Run before a connection closes, each allowed to fail: the close goes ahead whatever they say.
    QStringList beforeClose() const;
    // Run after the schema was created or changed, so that the planner knows the tables from the start.
    QStringList afterSchemaChange() const;
    // Whether a failed statement found its connection gone (server restarted, session ended), so
    // that the connection must be opened again. A SQLite file is never lost in this sense.
    bool connectionLost(const QSqlDatabase &db, const QSqlError &error) const;
    // What kind of failure the back end reported (SQLSTATE class or SQLite result code), and the
    // column and length limit where its message names them.
    DbError::Failure failure(const QSqlError &error) const;
    // A CHECK condition that keeps infinity and NaN (and, on SQLite, text) out of a NUMERIC column.
    QString finiteNumberCheck(const QString &column) const;
    // SQLite cannot add a CHECK to a table: the table is built again with it.
    bool addsCheckByRebuild() const { return m_backend == Backend::Sqlite; }
    // Values worked out once for each row of a query (sums over its child rows, say), joined to it
    // under `alias`. `values` are select-list items over the row's columns, `table` is the row's
    // table with its alias, `key` its key column, and `keys` a statement listing the keys the query
    // reaches (repeats allowed): PostgreSQL joins laterally, row by row; SQLite, which cannot,
    // works the values out for those keys first and joins them back on the key.
    QString joinPerRow(const QString &alias, const QString &values, const QString &table, const QString &key,
                       const QString &keys) const;
    // A DATE expression as a whole number of days, so that the difference of two is the days between them.
    QString dayNumber(const QString &date) const;
    // A DATE expression as the text "yyyy-MM" of its month.
    QString monthOf(const QString &date) const;
    // The documented name of a broken unique constraint named in an error text, or empty.
    QString brokenUniqueConstraint(const QString &errorText) const;

private:
    Backend m_backend;
};
