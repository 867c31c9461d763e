#include "Query.h"

#include "Database.h"
#include "DbError.h"
#include "Dialect.h"
#include "Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

Query::Query(const QSqlDatabase &db) : m_query(db), m_connectionName(db.connectionName())
{
    m_query.setForwardOnly(true);
}

void Query::clear()
{
    close();
    m_sql.clear();
    m_bindings.clear();
    m_columns.clear();
    m_columnIndex.clear();
}

Query &Query::add(const QString &line)
{
    if (!m_sql.isEmpty())
        m_sql += QLatin1Char('\n');
    m_sql += line;
    return *this;
}

Query &Query::setSql(const QString &sql)
{
    clear();
    m_sql = sql;
    return *this;
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    // An empty field is no value: store null, never an empty text or an empty date, as the
    // office's data has always had it.
    const bool empty = (value.typeId() == QMetaType::QString && value.toString().isEmpty()) ||
                       (value.typeId() == QMetaType::QDate && !value.toDate().isValid()) ||
                       (value.typeId() == QMetaType::QDateTime && !value.toDateTime().isValid());
    m_bindings.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name,
                      empty ? QVariant(value.metaType()) : value);
    return *this;
}

Query &Query::bindAll(const QVariantHash &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bind(it.key(), it.value());
    return *this;
}

namespace {

// A connection found lost was closed; the next statement opens it again. Not while a transaction
// was running on it: that transaction died with the old session, and its remaining statements
// must fail rather than run on a new one.
void reopenIfLost(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isValid() || db.isOpen())
        return;
    if (Transaction::isActive(TConexao(connectionName)))
        throw DbError::lostConnection(QStringLiteral("connection lost during a transaction"));
    Database::reopen(connectionName);
}

// The column each named parameter of an INSERT or UPDATE is written to, for the failures where the
// back end does not name the column itself.
QHash<QString, QString> columnsOfParameters(const QString &sql)
{
    QHash<QString, QString> columns;
    static const QRegularExpression insert(
        QStringLiteral("INSERT\\s+INTO\\s+\\w+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto inserted = insert.match(sql);
    if (inserted.hasMatch()) {
        const QStringList names = inserted.captured(1).split(QLatin1Char(','));
        const QStringList values = inserted.captured(2).split(QLatin1Char(','));
        for (qsizetype i = 0; i < names.size() && i < values.size(); ++i)
            if (values.at(i).trimmed().startsWith(QLatin1Char(':')))
                columns.insert(values.at(i).trimmed(), names.at(i).trimmed());
        return columns;
    }
    static const QRegularExpression assignment(QStringLiteral("(\\w+)\\s*=\\s*(:\\w+)"));
    if (sql.trimmed().startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive))
        for (auto it = assignment.globalMatch(sql); it.hasNext();) {
            const auto match = it.next();
            columns.insert(match.captured(2), match.captured(1));
        }
    return columns;
}

// PostgreSQL says how long a text may be but not which column refused it; the bound text that
// exceeds the limit tells.
QString tooLongColumn(const QString &sql, const QVariantHash &bindings, int limit)
{
    if (limit <= 0)
        return {};
    const QHash<QString, QString> columns = columnsOfParameters(sql);
    for (auto it = bindings.cbegin(); it != bindings.cend(); ++it)
        if (it.value().typeId() == QMetaType::QString && it.value().toString().size() > limit &&
            columns.contains(it.key()))
            return columns.value(it.key());
    return {};
}

} // namespace

void Query::run()
{
    close();
    m_columns.clear();
    m_columnIndex.clear();
    reopenIfLost(m_connectionName);
    const auto fail = [this](const QSqlError &error) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        const Dialect dialect = Dialect::of(db);
        if (dialect.connectionLost(db, error)) {
            m_query.finish();
            db.close();
            throw DbError::lostConnection(error.text());
        }
        const QString text = error.text();
        DbError::Failure failure = dialect.failure(error);
        if (failure.kind == DbError::Kind::TextTooLong && failure.column.isEmpty())
            failure.column = tooLongColumn(m_sql, m_bindings, failure.limit);
        throw DbError(text, failure, dialect.brokenUniqueConstraint(text));
    };
    // Statements without parameters run directly: PostgreSQL cannot prepare BEGIN, LOCK and the like.
    if (m_bindings.isEmpty()) {
        if (!m_query.exec(m_sql))
            fail(m_query.lastError());
        readColumns();
        return;
    }
    if (!m_query.prepare(m_sql))
        fail(m_query.lastError());
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
        m_query.bindValue(it.key(), it.value());
    if (!m_query.exec())
        fail(m_query.lastError());
    readColumns();
}

void Query::readColumns()
{
    const QSqlRecord record = m_query.record();
    m_columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        m_columns << record.fieldName(i);
        // The first of two columns of the same name wins, as QSqlRecord::indexOf has it.
        const QString key = m_columns.constLast().toLower();
        if (!m_columnIndex.contains(key))
            m_columnIndex.insert(key, i);
    }
}

void Query::open()
{
    run();
    m_onRow = m_query.next();
}

void Query::exec()
{
    run();
}

void Query::close()
{
    m_query.finish();
    m_onRow = false;
}

int Query::columnIndex(const QString &column) const
{
    const auto found = m_columnIndex.constFind(column.toLower());
    if (found != m_columnIndex.cend())
        return found.value();
    // A name the plain table does not hold ("table.column" forms and the like): ask the driver.
    return m_columns.isEmpty() ? -1 : m_query.record().indexOf(column);
}

bool Query::next()
{
    m_onRow = m_onRow && m_query.next();
    return m_onRow;
}

QVariant Query::value(const QString &column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("Campo '%1' não encontrado no resultado da consulta.").arg(column));
    return value(index);
}

QString Query::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}
