#include "Dialect.h"

#include "LibPq.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>

#include <array>

namespace {

struct UniqueConstraint {
    const char *name;
    const char *tableColumn; // as SQLite reports it
};

constexpr std::array<UniqueConstraint, 4> uniqueConstraints{{
    {"PK_VEICULOPLACA", "VEICULO.PLACA"},
    {"PK_VEICULOCHASSI", "VEICULO.CHASSI"},
    {"PK_VEICULORENAVAM", "VEICULO.RENAVAM"},
    {"UQ_USUARIO_LOGIN", "USUARIO.USUARIO"},
}};

// Any number, the same in every running copy: the first half of every lock of ours, so that
// another program's advisory locks on the same database cannot clash with them.
constexpr int lockSpace = 72061;

} // namespace

Dialect Dialect::of(const QSqlDatabase &db)
{
    return Dialect(db.driverName() == QLatin1String("QPSQL") ? Backend::Postgres : Backend::Sqlite);
}

QString Dialect::driverName(Backend backend)
{
    return backend == Backend::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

QString Dialect::beginWriteTransaction() const
{
    return m_backend == Backend::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString Dialect::serializeWork() const
{
    if (m_backend == Backend::Sqlite)
        return {};
    return QStringLiteral("SELECT pg_advisory_xact_lock(%1, :work)").arg(lockSpace);
}

QString Dialect::lockRows() const
{
    // NO KEY: nothing here changes a key, so it need not wait for readers that only protect keys.
    return m_backend == Backend::Sqlite ? QString() : QStringLiteral(" FOR NO KEY UPDATE");
}

QString Dialect::scriptFolder() const
{
    return m_backend == Backend::Postgres ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

QString Dialect::finiteNumberCheck(const QString &column) const
{
    // PostgreSQL's NUMERIC takes 'NaN' (and 'Infinity' where no precision is declared). SQLite
    // reads 9e999 as infinity; a NaN bound there is already stored as NULL, and a text that is no
    // number (such as 'NaN') keeps its text type even in a NUMERIC column.
    if (m_backend == Backend::Postgres)
        return QStringLiteral("%1 NOT IN ('NaN', 'Infinity', '-Infinity')").arg(column);
    return QStringLiteral("typeof(%1) IN ('integer', 'real', 'null') AND %1 NOT IN (9e999, -9e999)")
        .arg(column);
}

QString Dialect::dayNumber(const QString &date) const
{
    // SQLite keeps dates as ISO text; julianday() of a day is a whole number plus one half.
    if (m_backend == Backend::Postgres)
        return QStringLiteral("(%1 - DATE '2000-01-01')").arg(date);
    return QStringLiteral("julianday(%1)").arg(date);
}

QString Dialect::monthOf(const QString &date) const
{
    if (m_backend == Backend::Postgres)
        return QStringLiteral("to_char(%1, 'YYYY-MM')").arg(date);
    return QStringLiteral("substr(%1, 1, 7)").arg(date);
}

QString Dialect::joinPerRow(const QString &alias, const QString &values, const QString &table,
                            const QString &key, const QString &keys) const
{
    if (m_backend == Backend::Postgres)
        return QStringLiteral("LEFT JOIN LATERAL (SELECT %1) %2 ON TRUE ").arg(values, alias);
    // Grouped, the derived table is worked out on its own: folded into the outer query, each value
    // would be computed again for every column that uses it.
    return QStringLiteral(
               "LEFT JOIN (SELECT %1 AS CHAVE, %2 FROM %3 WHERE %1 IN (%4) GROUP BY %1) %5 ON %5.CHAVE = %1 ")
        .arg(key, values, table, keys, alias);
}

QList<Dialect::SessionStatement> Dialect::sessionSetUp() const
{
    if (m_backend == Backend::Sqlite)
        return {{QStringLiteral("PRAGMA journal_mode=WAL"), {}, false},
                {QStringLiteral("PRAGMA synchronous=NORMAL"), {}, false}};
    // Qt sends a date-time to the server in UTC but reads a stored one as local time: with the
    // session in the computer's own zone, a date-time comes back as it was written and is kept as
    // the office's wall-clock time, as in SQLite. A zone the server does not know leaves its own.
    return {{QStringLiteral("SELECT set_config('TimeZone', :zone, false)"),
             {{QStringLiteral("zone"), QString::fromUtf8(QTimeZone::systemTimeZoneId())}},
             true},
            // Compiling a search's plan costs more than running it at this program's sizes. A server
            // older than the setting, or built without JIT, keeps its own.
            {QStringLiteral("SELECT set_config('jit', 'off', false)"), {}, true},
            // Notices (such as "does not exist, skipping" of a schema upgrade) are for nobody here;
            // libpq would print each on standard error.
            {QStringLiteral("SELECT set_config('client_min_messages', 'warning', false)"), {}, true}};
}

QStringList Dialect::beforeClose() const
{
    if (m_backend == Backend::Postgres)
        return {};
    // Statistics for the tables this connection searched, where they are missing or stale. A sample
    // of each index keeps it short; another copy holding the write lock makes it give up at once
    // rather than wait the connection's minute.
    return {QStringLiteral("PRAGMA busy_timeout = 0"), QStringLiteral("PRAGMA analysis_limit = 1000"),
            QStringLiteral("PRAGMA optimize")};
}

QStringList Dialect::afterSchemaChange() const
{
    // PostgreSQL's autovacuum analyses changed tables by itself.
    if (m_backend == Backend::Postgres)
        return {};
    return {QStringLiteral("ANALYZE")};
}

bool Dialect::connectionLost(const QSqlDatabase &db, const QSqlError &error) const
{
    if (m_backend == Backend::Sqlite)
        return false;
    // The driver marks the connection closed itself when libpq reports it broken.
    if (!db.isOpen())
        return true;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0) {
        const auto *connection = *static_cast<PGconn *const *>(handle.constData());
        if (connection == nullptr || libpq::status(connection) == CONNECTION_BAD)
            return true;
    }
    // Class 08 (connection exception), and the server shutting down or not yet accepting sessions.
    const QString state = error.nativeErrorCode();
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

namespace {

using Kind = DbError::Kind;

QString captured(const QString &pattern, const QString &text, int group = 1)
{
    const QRegularExpression expression(pattern);
    return expression.match(text).captured(group);
}

// A single column after "T.", as SQLite names it ("VIAGEM.PLACA"); empty for several columns.
QString sqliteColumn(const QString &text)
{
    return captured(QStringLiteral("failed: [A-Za-z_0-9]+\\.([A-Za-z_0-9]+)$"), text.trimmed());
}

DbError::Failure sqliteFailure(const QSqlError &error)
{
    const QString text = error.databaseText();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    switch (numeric ? code & 0xff : -1) {
    case 19: // SQLITE_CONSTRAINT
        if (text.contains(QLatin1String("UNIQUE constraint failed")))
            return {Kind::Duplicate, sqliteColumn(text), 0, {}};
        if (text.contains(QLatin1String("NOT NULL constraint failed")))
            return {Kind::Required, sqliteColumn(text), 0, {}};
        if (text.contains(QLatin1String("FOREIGN KEY constraint failed")))
            return {Kind::MissingReference, {}, 0, {}};
        if (text.contains(QLatin1String("CHECK constraint failed"))) {
            // Text lengths are checked as CHECK (length(COLUMN) <= n).
            static const QRegularExpression length(
                QStringLiteral("length\\(\\s*([A-Za-z_0-9]+)\\s*\\)\\s*<=\\s*([0-9]+)"));
            const auto match = length.match(text);
            if (match.hasMatch())
                return {Kind::TextTooLong, match.captured(1), match.captured(2).toInt(), {}};
            return {Kind::InvalidValue, {}, 0, {}};
        }
        // A trigger's RAISE: its own words are the reason.
        return {Kind::Other, {}, 0, text.trimmed()};
    case 18: // SQLITE_TOOBIG
        return {Kind::TextTooLong, {}, 0, {}};
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return {Kind::Busy, {}, 0, {}};
    case 13: // SQLITE_FULL
        return {Kind::DiskFull, {}, 0, {}};
    case 8: // SQLITE_READONLY
        return {Kind::ReadOnly, {}, 0, {}};
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return {Kind::Corrupt, {}, 0, {}};
    case 3:  // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return {Kind::NoPermission, {}, 0, {}};
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
        return {Kind::FileError, {}, 0, {}};
    default:
        break;
    }
    // Arithmetic on whole numbers that leaves 64 bits fails as a plain SQLITE_ERROR.
    if (text.contains(QLatin1String("integer overflow")))
        return {Kind::NumberOutOfRange, {}, 0, {}};
    return {Kind::Other, {}, 0, text.trimmed()};
}

DbError::Failure postgresFailure(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    const QString text = error.databaseText();
    const auto is = [&state](const char *code) {
        return state == QLatin1String(code);
    };
    if (is("22001")) {
        // "value too long for type character varying(20)": the limit, never the column.
        const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
        return {Kind::TextTooLong, {}, captured(QStringLiteral("\\(([0-9]+)\\)"), firstLine).toInt(), {}};
    }
    if (is("22003"))
        return {Kind::NumberOutOfRange, {}, 0, {}};
    if (is("23505")) // the detail reads "Key (COLUMN)=(value) already exists."
        return {Kind::Duplicate, captured(QStringLiteral("\\(([A-Za-z_0-9]+)\\)=\\("), text), 0, {}};
    if (is("23503"))
        return {Kind::MissingReference, {}, 0, {}};
    if (is("23502")) // null value in column "COLUMN" ...
        return {Kind::Required, captured(QStringLiteral("\"([A-Za-z_0-9]+)\""), text), 0, {}};
    if (state.startsWith(QLatin1String("23")) || state.startsWith(QLatin1String("22")))
        return {Kind::InvalidValue, {}, 0, {}};
    if (state.startsWith(QLatin1String("08")) || is("57P01") || is("57P02") || is("57P03"))
        return {Kind::ConnectionLost, {}, 0, {}};
    if (is("55P03") || is("55006") || is("57014") || state.startsWith(QLatin1String("40")))
        return {Kind::Busy, {}, 0, {}};
    if (is("53100"))
        return {Kind::DiskFull, {}, 0, {}};
    if (state.startsWith(QLatin1String("53")))
        return {Kind::Busy, {}, 0, {}};
    if (is("25006"))
        return {Kind::ReadOnly, {}, 0, {}};
    if (is("42501") || state.startsWith(QLatin1String("28")))
        return {Kind::NoPermission, {}, 0, {}};
    if (state.startsWith(QLatin1String("XX")) || state.startsWith(QLatin1String("58")))
        return {Kind::Corrupt, {}, 0, {}};
    // The primary message alone, without its severity ("ERROR:  "), detail lines and code.
    static const QRegularExpression severity(QStringLiteral("^[^\\s:]+:\\s+"));
    QString primary = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    primary.remove(severity);
    if (!state.isEmpty())
        primary.remove(QStringLiteral("(%1)").arg(state));
    return {Kind::Other, {}, 0, primary.trimmed()};
}

} // namespace

DbError::Failure Dialect::failure(const QSqlError &error) const
{
    return m_backend == Backend::Sqlite ? sqliteFailure(error) : postgresFailure(error);
}

QString Dialect::brokenUniqueConstraint(const QString &errorText) const
{
    if (m_backend == Backend::Sqlite) {
        static const QRegularExpression failed(
            QStringLiteral("UNIQUE constraint failed: ([A-Za-z_]+\\.[A-Za-z_]+)"));
        const auto match = failed.match(errorText);
        if (!match.hasMatch())
            return {};
        for (const auto &c : uniqueConstraints)
            if (match.captured(1).compare(QLatin1String(c.tableColumn), Qt::CaseInsensitive) == 0)
                return QLatin1String(c.name);
        return {};
    }
    static const QRegularExpression violates(QStringLiteral("unique constraint \"([A-Za-z_0-9]+)\""));
    const auto match = violates.match(errorText);
    if (!match.hasMatch())
        return {};
    for (const auto &c : uniqueConstraints)
        if (match.captured(1).compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(c.name);
    return {};
}
