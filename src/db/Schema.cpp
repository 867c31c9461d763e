#include "Schema.h"

#include "ColumnLimits.h"
#include "DbError.h"
#include "Locks.h"
#include "Transaction.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

void run(const TConexao &conexao, const QString &statement);
void finiteNumbers(const TConexao &conexao);

struct Migration {
    int version;
    // Resource files run in order; a name without a folder is shared by both back ends.
    QStringList scripts;
    // Run after the scripts, for a change no script can say for both back ends.
    void (*step)(const TConexao &) = nullptr;
};

const std::vector<Migration> &migrations()
{
    static const std::vector<Migration> all{
        {1, {QStringLiteral("001_schema.sql"), QStringLiteral("/reference_data.sql")}},
        {2, {QStringLiteral("/002_trip_drafts.sql")}},
        {3, {QStringLiteral("/003_draft_key_counter.sql")}},
        {4, {}, finiteNumbers},
        {5, {QStringLiteral("/005_key_counter.sql")}},
        {6, {QStringLiteral("/006_search_indexes.sql")}},
        {7, {QStringLiteral("/007_analytics_indexes.sql")}},
    };
    return all;
}

const QString versionTable = QStringLiteral("SCHEMA_VERSION");

QString scriptPath(const Dialect &dialect, const QString &script)
{
    if (script.startsWith(QLatin1Char('/')))
        return QStringLiteral(":/src/db/sql") + script;
    return QStringLiteral(":/src/db/sql/%1/%2").arg(dialect.scriptFolder(), script);
}

QStringList statementsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Script de banco de dados ausente: %1").arg(path));
    QStringList statements;
    QString current;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current.chop(current.size() - current.lastIndexOf(QLatin1Char(';')));
            statements << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

bool hasVersionTable(const TConexao &conexao)
{
    const QStringList tables = conexao.GetCon().tables();
    return tables.contains(versionTable, Qt::CaseInsensitive);
}

void run(const TConexao &conexao, const QString &statement)
{
    Query q = conexao.CriarQuery();
    q.setSql(statement);
    q.exec();
}

QStringList texts(Query &q, const QString &column)
{
    QStringList all;
    for (q.open(); !q.eof(); q.next())
        all << q.text(column);
    return all;
}

struct Check {
    QString name;
    QString condition;
    QString definition() const { return QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(name, condition); }
};

// SQLite's way to change a table's constraints: a new table with them, the rows copied, the old
// table dropped, the new one renamed and the indexes made again; all inside the caller's
// transaction, so a row that breaks a new constraint leaves the database as it was.
void rebuildWithChecks(const TConexao &conexao, const QString &table, const QList<Check> &wanted)
{
    const QVariantHash name{{QStringLiteral("t"), table}};
    const QString create =
        conexao.open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"), name)
            .text(QStringLiteral("sql"));
    // Run again over a table that has them (a version number set back by hand), it changes nothing.
    QStringList checks;
    for (const Check &check : wanted)
        if (!create.contains(check.name, Qt::CaseInsensitive))
            checks << check.definition();
    if (checks.isEmpty())
        return;
    const QString indexes = QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = :t AND sql IS NOT NULL");
    Query q = conexao.CriarQuery();
    q.setSql(indexes).bindAll(name);
    const QStringList indexSql = texts(q, QStringLiteral("sql"));

    const QString rebuilt = table + QStringLiteral("_NOVO");
    static const QRegularExpression header(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"?\\w+\"?"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString sql = create;
    sql.replace(header, QStringLiteral("CREATE TABLE ") + rebuilt);
    sql.insert(sql.lastIndexOf(QLatin1Char(')')),
               QLatin1String(",\n    ") + checks.join(QLatin1String(",\n    ")));
    run(conexao, sql);
    run(conexao, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(rebuilt, table));
    run(conexao, QStringLiteral("DROP TABLE %1").arg(table));
    run(conexao, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, table));
    for (const QString &index : indexSql)
        run(conexao, index);
}

// Every NUMERIC column refuses infinity and NaN, whatever writes it.
void finiteNumbers(const TConexao &conexao)
{
    const Dialect dialect = conexao.dialect();
    QStringList tables;
    QHash<QString, QList<Check>> checks;
    for (const Column &c : ColumnLimits::numericColumns()) {
        if (!checks.contains(c.table))
            tables << c.table;
        const QString condition = dialect.finiteNumberCheck(c.column);
        checks[c.table] << Check{QStringLiteral("CK_%1_%2").arg(c.table, c.column), condition};
        // Whatever a column may not hold any more (infinity that SQLite stored before) becomes no
        // value rather than keeping the database from opening.
        run(conexao,
            QStringLiteral("UPDATE %1 SET %2 = NULL WHERE NOT (%3)").arg(c.table, c.column, condition));
    }
    for (const QString &table : tables) {
        if (dialect.addsCheckByRebuild()) {
            rebuildWithChecks(conexao, table, checks.value(table));
            continue;
        }
        for (const Check &check : checks.value(table)) {
            run(conexao,
                QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(table, check.name));
            run(conexao, QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, check.definition()));
        }
    }
}

} // namespace

int Schema::latestVersion()
{
    return migrations().back().version;
}

int Schema::currentVersion(const TConexao &conexao)
{
    if (!hasVersionTable(conexao))
        return 0;
    Query q = conexao.CriarQuery();
    q.setSql(QStringLiteral("SELECT MAX(VERSAO) AS VERSAO FROM %1").arg(versionTable));
    q.open();
    return q.value(QStringLiteral("VERSAO")).toInt();
}

void Schema::upgrade(const TConexao &conexao)
{
    upgrade(conexao, latestVersion());
}

void Schema::upgrade(const TConexao &conexao, int target)
{
    if (currentVersion(conexao) >= target)
        return;
    Transaction transaction(conexao);
    // Two copies starting at once must not both create or migrate the schema: the second waits
    // here and then finds the version the first one wrote.
    serialize(conexao, Serialized::SchemaChange);
    int version = currentVersion(conexao);
    if (version == 0)
        run(conexao, QStringLiteral("CREATE TABLE %1 (VERSAO NUMERIC(38) NOT NULL)").arg(versionTable));
    const Dialect dialect = conexao.dialect();
    for (const Migration &migration : migrations()) {
        if (migration.version <= version || migration.version > target)
            continue;
        for (const QString &script : migration.scripts)
            for (const QString &statement : statementsOf(scriptPath(dialect, script)))
                run(conexao, statement);
        if (migration.step)
            migration.step(conexao);
        version = migration.version;
    }
    run(conexao, QStringLiteral("DELETE FROM %1").arg(versionTable));
    Query record = conexao.CriarQuery();
    record.setSql(QStringLiteral("INSERT INTO %1 (VERSAO) VALUES (:versao)").arg(versionTable));
    record.bind(QStringLiteral("versao"), version);
    record.exec();
    transaction.commit();
    for (const QString &statement : dialect.afterSchemaChange())
        run(conexao, statement);
}
