#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Query;

// A copy of a query's whole result: its column names and every row's values. Grids and
// panel lists show one; screens read a row's fields from it by name.
//
// Values are kept column by column in compact stores chosen from what the driver returned
// (whole numbers, decimals, dates, date-times; texts each kept once per column with small
// codes), and read back as the very QVariant the driver gave, type included. The stores are
// shared and never change once built, so a copy is cheap and may cross threads.
class RecordSet {
public:
    RecordSet();
    RecordSet(const QStringList &fields, const QList<QVariantList> &rows);

    // Reads every remaining row of an opened query.
    static RecordSet read(Query &query);

    const QStringList &fields() const;
    int rowCount() const;
    // Field position matched without regard to case; -1 when the result has no such field.
    int fieldIndex(const QString &field) const { return fieldIndex(fields(), field); }
    static int fieldIndex(const QStringList &fields, const QString &field);
    // The same, but a field the result does not have throws DbError, as a query would.
    int requireField(const QString &field) const { return requireField(fields(), field); }
    static int requireField(const QStringList &fields, const QString &field);
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int field) const;
    bool isNull(int row, int field) const;
    QVariantList row(int row) const;

    // The texts of a field, each kept once (unless the field's texts hardly repeat): work that
    // depends only on the text (sort keys, parsed dates) is done per kept text instead of per row.
    int textCount(int field) const;
    QString textAt(int field, int code) const;
    // The code of the row's text in textAt(); -1 when the value is null or not a text.
    int textCode(int row, int field) const;

    // Bytes held by the stores, for measuring.
    qsizetype storedBytes() const;

    struct Data;

private:
    explicit RecordSet(std::shared_ptr<const Data> data);

    std::shared_ptr<const Data> m_data;
};

Q_DECLARE_METATYPE(RecordSet)
