#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

// One statement on the program's connection: text, named parameters, open or execute.
// Every failure throws DbError with its cause in words and the database's own text.
class Query {
public:
    explicit Query(const QSqlDatabase &db);

    void clear();
    Query &add(const QString &line);
    Query &setSql(const QString &sql);
    // Named parameters are written ":name" in the text; bind them with or without the colon.
    Query &bind(const QString &name, const QVariant &value);
    Query &bindAll(const QVariantHash &values);

    void open(); // a SELECT; positions on the first row
    void exec(); // INSERT, UPDATE, DELETE and other changes
    void close();

    bool eof() const { return !m_onRow; }
    bool next();
    // Column of the current row, matched by name without regard to case.
    QVariant value(const QString &column) const;
    // Column of the current row by its position in columns().
    QVariant value(int column) const { return m_onRow ? m_query.value(column) : QVariant(); }
    QString text(const QString &column) const;
    // Result columns in their order, as the back end names them.
    const QStringList &columns() const { return m_columns; }
    // Position of a result column matched without regard to case; -1 when there is none.
    int columnIndex(const QString &column) const;
    int rowsAffected() const { return m_query.numRowsAffected(); }

private:
    void run();
    void readColumns();

    QSqlQuery m_query;
    QString m_sql;
    QVariantHash m_bindings;
    QString m_connectionName;
    bool m_onRow = false;
    // The result's columns, read once per statement: asking the driver for its record on every
    // cell costs a walk over all columns (and on PostgreSQL much more).
    QStringList m_columns;
    QHash<QString, int> m_columnIndex; // keys in lower case
};
