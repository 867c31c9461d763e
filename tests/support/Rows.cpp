/*
 * Small SQL helpers for test fixtures and checks. insertRow builds an INSERT whose columns and
 * named placeholders both come from the hash's keys. The values are bound from the same hash.
 */
#include "Rows.h"

#include <QStringList>

namespace testsupport {

void insertRow(const QString &table, const QVariantHash &columns, const TConexao &conexao)
{
    const QStringList names = columns.keys();
    QStringList placeholders;
    for (const QString &name : names)
        placeholders << QLatin1Char(':') + name;
    conexao.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, names.join(QLatin1String(", ")), placeholders.join(QLatin1String(", "))),
                    columns);
}

QVariant scalar(const QString &sql, const QVariantHash &bindings, const TConexao &conexao)
{
    const Query q = conexao.open(sql, bindings);
    // Returns the first column of the first row, or an invalid QVariant when the query returns no
    // rows.
    return q.eof() ? QVariant() : q.value(q.columns().constFirst());
}

qint64 countRows(const QString &table, const TConexao &conexao)
{
    return scalar(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM %1").arg(table), {}, conexao).toLongLong();
}

} // namespace testsupport
