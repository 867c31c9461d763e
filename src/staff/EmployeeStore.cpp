/*
 * Runs the SQL behind the employee search and the employee record form over one TConexao held for
 * the store's life. Reads return a Query opened with bound named parameters, and both prefix
 * searches go through byPrefix, which turns the typed text into an escaped LIKE pattern. Writes
 * build their parameters from the Employee and Licence helpers, whose keys match the statements'
 * placeholders. Each public write opens a Transaction and commits it only after its last
 * statement. writeLicence opens no transaction of its own, so insertEmployee can write the
 * employee and the first licence under one.
 */
#include "EmployeeStore.h"

#include "db/Keys.h"
#include "db/Transaction.h"

namespace {

// The typed text as a LIKE pattern of itself followed by anything.
QString prefixPattern(const QString &prefixo)
{
    // Each '!', '%' and '_' gets a '!' before it, the character named in byPrefix's ESCAPE clause,
    // and one '%' is added at the end. Example: 50%_A becomes 50!%!_A%, which matches only text
    // that starts with 50%_A. Quotes need no handling because the pattern is bound as a parameter.
    QString pattern;
    pattern.reserve(prefixo.size() + 2);
    for (const QChar c : prefixo) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('!');
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

QVariant optionalNumber(const std::optional<qint64> &value)
{
    // An absent number binds as a null QVariant of the qint64 type, so NUMERO is written as NULL
    // rather than 0.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

QVariantHash employeeValues(qint64 matricula, const Employee &e)
{
    // The keys are the placeholders of both the INSERT and the UPDATE of FUNCIONARIO. Both
    // statements use all 16 of them; the UPDATE uses matricula in its WHERE clause.
    return {{QStringLiteral("matricula"), matricula},
            {QStringLiteral("filial"), e.codFilial},
            {QStringLiteral("nome"), e.nome},
            {QStringLiteral("funcao"), e.funcao},
            {QStringLiteral("cpf"), e.cpf},
            {QStringLiteral("rg"), e.rg},
            {QStringLiteral("oe"), e.oe},
            {QStringLiteral("nascimento"), e.dtNascimento},
            {QStringLiteral("endereco"), e.endereco},
            {QStringLiteral("numero"), optionalNumber(e.numero)},
            {QStringLiteral("bairro"), e.bairro},
            {QStringLiteral("municipio"), e.municipio},
            {QStringLiteral("uf"), e.uf},
            {QStringLiteral("fone"), e.fone},
            {QStringLiteral("email"), e.email},
            {QStringLiteral("comisao"), QVariant(e.comisao)}};
}

QVariantHash licenceValues(const Licence &l)
{
    return {{QStringLiteral("habilitacao"), l.habilitacao},
            {QStringLiteral("categoria"), l.categoria},
            {QStringLiteral("vencimento"), l.dataVencimento},
            {QStringLiteral("oe"), l.oe}};
}

} // namespace

EmployeeStore::EmployeeStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

Query EmployeeStore::employee(qint64 matricula) const
{
    return m_conexao.open(QStringLiteral("SELECT * FROM FUNCIONARIO WHERE MATRICULA = :matricula"),
                          {{QStringLiteral("matricula"), matricula}});
}

Query EmployeeStore::byPrefix(const QString &column, const QString &prefixo) const
{
    // The column is put into the text through %1 because only values can be bound; the two callers
    // pass fixed column names. MATRICULA after the column gives rows with equal names or tax
    // numbers a fixed order.
    return m_conexao.open(QStringLiteral("SELECT * FROM FUNCIONARIO WHERE %1 LIKE :prefixo ESCAPE '!' "
                                         "ORDER BY %1, MATRICULA")
                              .arg(column),
                          {{QStringLiteral("prefixo"), prefixPattern(prefixo)}});
}

Query EmployeeStore::employeesByName(const QString &prefixo) const
{
    return byPrefix(QStringLiteral("NOME"), prefixo);
}

Query EmployeeStore::employeesByCpf(const QString &prefixo) const
{
    return byPrefix(QStringLiteral("CPF"), prefixo);
}

Query EmployeeStore::licences(qint64 matricula) const
{
    // Both back ends put undated licences last, whatever their own default for nulls.
    return m_conexao.open(
        QStringLiteral("SELECT * FROM HABILITACAO WHERE CODFUNCIONARIO = :matricula "
                       "ORDER BY CASE WHEN DATAVENCIMENTO IS NULL THEN 1 ELSE 0 END, DATAVENCIMENTO, "
                       "CODHABILITACAO"),
        {{QStringLiteral("matricula"), matricula}});
}

QString EmployeeStore::branchName(qint64 codFilial) const
{
    const Query q = m_conexao.open(QStringLiteral("SELECT A.FANTASIA FROM FILIAL A WHERE A.CODIGO = :codigo"),
                                   {{QStringLiteral("codigo"), codFilial}});
    return q.text(QStringLiteral("FANTASIA"));
}

qint64 EmployeeStore::insertEmployee(const Employee &employee, const Licence &licence) const
{
    // The key is taken after the transaction opens. Commit is reached only after both INSERTs, so
    // an exception from either leaves the transaction uncommitted.
    Transaction transaction(m_conexao);
    const qint64 matricula = nextKey(m_conexao, QStringLiteral("FUNCIONARIO"), QStringLiteral("MATRICULA"));
    m_conexao.execute(
        QStringLiteral(
            "INSERT INTO FUNCIONARIO (MATRICULA, CODFILIAL, NOME, FUNCAO, CPF, RG, OE, DTNASCIMENTO, "
            "ENDERECO, NUMERO, BAIRRO, MUNICIPIO, UF, FONE, EMAIL, COMISAO) "
            "VALUES (:matricula, :filial, :nome, :funcao, :cpf, :rg, :oe, :nascimento, :endereco, "
            ":numero, :bairro, :municipio, :uf, :fone, :email, :comisao)"),
        employeeValues(matricula, employee));
    // This is the same licence INSERT that insertLicence makes, but it runs inside this
    // transaction instead of one of its own.
    writeLicence(matricula, licence);
    transaction.commit();
    return matricula;
}

void EmployeeStore::updateEmployee(qint64 matricula, const Employee &employee) const
{
    Transaction transaction(m_conexao);
    m_conexao.execute(
        QStringLiteral("UPDATE FUNCIONARIO SET CODFILIAL = :filial, NOME = :nome, CPF = :cpf, RG = :rg, "
                       "OE = :oe, DTNASCIMENTO = :nascimento, ENDERECO = :endereco, NUMERO = :numero, "
                       "BAIRRO = :bairro, MUNICIPIO = :municipio, UF = :uf, FONE = :fone, EMAIL = :email, "
                       "COMISAO = :comisao, FUNCAO = :funcao WHERE MATRICULA = :matricula"),
        employeeValues(matricula, employee));
    transaction.commit();
}

void EmployeeStore::updateLicence(qint64 codHabilitacao, const Licence &licence) const
{
    QVariantHash values = licenceValues(licence);
    // The licence's own key goes under codigo, the placeholder in the WHERE clause.
    values.insert(QStringLiteral("codigo"), codHabilitacao);
    Transaction transaction(m_conexao);
    m_conexao.execute(QStringLiteral("UPDATE HABILITACAO SET CATEGORIA = :categoria, "
                                     "DATAVENCIMENTO = :vencimento, OE = :oe, HABILITACAO = :habilitacao "
                                     "WHERE CODHABILITACAO = :codigo"),
                      values);
    transaction.commit();
}

qint64 EmployeeStore::insertLicence(qint64 matricula, const Licence &licence) const
{
    Transaction transaction(m_conexao);
    const qint64 codigo = writeLicence(matricula, licence);
    transaction.commit();
    return codigo;
}

qint64 EmployeeStore::writeLicence(qint64 matricula, const Licence &licence) const
{
    // No transaction is opened here: both callers already hold one, and it also covers the nextKey
    // read.
    const qint64 codigo = nextKey(m_conexao, QStringLiteral("HABILITACAO"), QStringLiteral("CODHABILITACAO"));
    QVariantHash values = licenceValues(licence);
    values.insert(QStringLiteral("codigo"), codigo);
    values.insert(QStringLiteral("matricula"), matricula);
    m_conexao.execute(
        QStringLiteral("INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, CATEGORIA, "
                       "DATAVENCIMENTO, OE, HABILITACAO) "
                       "VALUES (:codigo, :matricula, :categoria, :vencimento, :oe, :habilitacao)"),
        values);
    return codigo;
}
