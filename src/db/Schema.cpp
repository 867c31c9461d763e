#include "Schema.h"

#include "DbError.h"
#include "Transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

struct Migration {
    int version;
    // Resource files run in order; a name without a folder is shared by both back ends.
    QStringList scripts;
};

const std::vector<Migration> &migrations()
{
    static const std::vector<Migration> all{
        {1, {QStringLiteral("001_schema.sql"), QStringLiteral("/reference_data.sql")}},
        {2, {QStringLiteral("/002_trip_drafts.sql")}},
        {3, {QStringLiteral("/003_draft_key_counter.sql")}},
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
    if (currentVersion(conexao) == latestVersion())
        return;
    // The writer lock also keeps two copies starting at once from both creating the schema.
    Transaction transaction(conexao);
    int version = currentVersion(conexao);
    if (version == 0)
        run(conexao, QStringLiteral("CREATE TABLE %1 (VERSAO NUMERIC(38) NOT NULL)").arg(versionTable));
    const Dialect dialect = conexao.dialect();
    for (const Migration &migration : migrations()) {
        if (migration.version <= version)
            continue;
        for (const QString &script : migration.scripts)
            for (const QString &statement : statementsOf(scriptPath(dialect, script)))
                run(conexao, statement);
        version = migration.version;
    }
    run(conexao, QStringLiteral("DELETE FROM %1").arg(versionTable));
    Query record = conexao.CriarQuery();
    record.setSql(QStringLiteral("INSERT INTO %1 (VERSAO) VALUES (:versao)").arg(versionTable));
    record.bind(QStringLiteral("versao"), version);
    record.exec();
    transaction.commit();
}
