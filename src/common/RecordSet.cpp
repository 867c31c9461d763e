#include "RecordSet.h"

#include "db/DbError.h"
#include "db/Query.h"

RecordSet::RecordSet(const QStringList &fields, const QList<QVariantList> &rows)
    : m_fields(fields), m_rows(rows)
{
}

RecordSet RecordSet::read(Query &query, const std::atomic<bool> *stop)
{
    const QStringList fields = query.columns();
    QList<QVariantList> rows;
    for (; !query.eof() && !(stop && stop->load(std::memory_order_relaxed)); query.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (const QString &field : fields)
            row << query.value(field);
        rows << row;
    }
    return RecordSet(fields, rows);
}

int RecordSet::fieldIndex(const QStringList &fields, const QString &field)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RecordSet::requireField(const QStringList &fields, const QString &field)
{
    const int index = fieldIndex(fields, field);
    if (index < 0)
        throw DbError(QStringLiteral("Campo '%1' não encontrado no resultado da consulta.").arg(field));
    return index;
}

QVariant RecordSet::value(int row, const QString &field) const
{
    return m_rows.at(row).at(requireField(field));
}
