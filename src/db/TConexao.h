#pragma once

#include "Dialect.h"
#include "Query.h"

#include <QSqlDatabase>
#include <QString>

// A light handle on one of the program's open connections (normally the only one);
// hands out queries on it. Copying it shares the connection.
class TConexao {
public:
    TConexao();
    explicit TConexao(const QString &connectionName);

    Query CriarQuery() const;
    // One statement with its named values: a read comes back positioned on its first row.
    Query open(const QString &sql, const QVariantHash &bindings = {}) const;
    void execute(const QString &sql, const QVariantHash &bindings = {}) const;
    QSqlDatabase GetCon() const;
    Dialect dialect() const;
    QString connectionName() const { return m_connectionName; }

private:
    QString m_connectionName;
};
