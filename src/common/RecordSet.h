#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>

class Query;

// A copy of a query's whole result: its column names and every row's values. Grids and
// panel lists show one; screens read a row's fields from it by name.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(const QStringList &fields, const QList<QVariantList> &rows);

    // Reads every remaining row of an opened query; stops early, with the rows read so far, once
    // `stop` turns true.
    static RecordSet read(Query &query, const std::atomic<bool> *stop = nullptr);

    const QStringList &fields() const { return m_fields; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // Field position matched without regard to case; -1 when the result has no such field.
    int fieldIndex(const QString &field) const { return fieldIndex(m_fields, field); }
    static int fieldIndex(const QStringList &fields, const QString &field);
    // The same, but a field the result does not have throws DbError, as a query would.
    int requireField(const QString &field) const { return requireField(m_fields, field); }
    static int requireField(const QStringList &fields, const QString &field);
    QVariant value(int row, const QString &field) const;
    const QVariantList &row(int row) const { return m_rows.at(row); }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};
