#include "Dialect.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>

#include <array>
#include <libpq-fe.h>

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

// Any number: both back ends only need the same one in every running copy.
constexpr int writerLockKey = 72061;

} // namespace

Dialect Dialect::of(const QSqlDatabase &db)
{
    return Dialect(db.driverName() == QLatin1String("QPSQL") ? Backend::Postgres : Backend::Sqlite);
}

QString Dialect::driverName(Backend backend)
{
    return backend == Backend::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

QStringList Dialect::beginWriteTransaction() const
{
    if (m_backend == Backend::Sqlite)
        return {QStringLiteral("BEGIN IMMEDIATE")};
    return {QStringLiteral("BEGIN"), QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(writerLockKey)};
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
             true}};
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
        if (connection == nullptr || PQstatus(connection) == CONNECTION_BAD)
            return true;
    }
    // Class 08 (connection exception), and the server shutting down or not yet accepting sessions.
    const QString state = error.nativeErrorCode();
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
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
