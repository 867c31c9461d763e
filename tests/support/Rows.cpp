#include "Rows.h"

#include <QStringList>

namespace testsupport {

namespace {

void bindAll(Query &q, const QVariantHash &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
}

} // namespace

void insertRow(const QString &table, const QVariantHash &columns, const TConexao &conexao)
{
    const QStringList names = columns.keys();
    QStringList placeholders;
    for (const QString &name : names)
        placeholders << QLatin1Char(':') + name;
    Query q = conexao.CriarQuery();
    q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(table, names.join(QLatin1String(", ")), placeholders.join(QLatin1String(", "))));
    bindAll(q, columns);
    q.exec();
}

QVariant scalar(const QString &sql, const QVariantHash &bindings, const TConexao &conexao)
{
    Query q = conexao.CriarQuery();
    q.setSql(sql);
    bindAll(q, bindings);
    q.open();
    return q.eof() ? QVariant() : q.value(q.columns().constFirst());
}

qint64 countRows(const QString &table, const TConexao &conexao)
{
    return scalar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM %1").arg(table), {}, conexao).toLongLong();
}

} // namespace testsupport
