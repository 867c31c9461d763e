/*
 * Backs the vehicle form. Seven List pairs give each combo box its query and display column, and
 * the cod* look-ups turn a shown text back into its code. nextCode previews the next vehicle code.
 * insert and update write every Vehicle field through one shared parameter map, each in its own
 * transaction.
 */
#include "VehicleStore.h"

#include "db/Keys.h"
#include "db/Transaction.h"

#include <utility>

namespace {

// One map serves both statements. Its keys match the placeholders in the INSERT and the UPDATE,
// and codveiculo is the new key in one and the WHERE key in the other.
QVariantHash values(qint64 codveiculo, const Vehicle &v)
{
    return {
        {QStringLiteral("codveiculo"), codveiculo},
        {QStringLiteral("veiculo"), v.veiculo},
        {QStringLiteral("codmodelo"), v.codmodelo},
        {QStringLiteral("codgrupo"), v.codgrupo},
        {QStringLiteral("codfilial"), v.codfilial},
        {QStringLiteral("codcentrodecusto"), v.codcentrodecusto},
        {QStringLiteral("situacao"), v.situacao},
        {QStringLiteral("codmedida"), v.codmedida},
        {QStringLiteral("codcombustivel1"), v.codcombustivel1},
        {QStringLiteral("capacidade1"), QVariant(v.capacidade1)},
        {QStringLiteral("codcombustivel2"), v.codcombustivel2},
        {QStringLiteral("capacidade2"), QVariant(v.capacidade2)},
        {QStringLiteral("codtipoproprietario"), v.codtipoproprietario},
        {QStringLiteral("nomeproprietario"), v.nomeproprietario},
        {QStringLiteral("placa"), v.placa},
        {QStringLiteral("cidade"), v.cidade},
        {QStringLiteral("uf"), v.uf},
        {QStringLiteral("rntrcantt"), v.rntrcantt},
        {QStringLiteral("anofabricado"), v.anofabricado},
        {QStringLiteral("anomodelo"), v.anomodelo},
        {QStringLiteral("renavam"), v.renavam},
        {QStringLiteral("chassi"), v.chassi},
        {QStringLiteral("codtipo"), v.codtipo},
        {QStringLiteral("cor"), v.cor},
        {QStringLiteral("motorizado"), v.motorizado},
    };
}

// Returns the named column of the first row whose text equals :nome, or 0 when none does. If names
// repeat, the first row returned decides the code.
qint64 lookUp(const TConexao &conexao, const QString &sql, const QString &column, const QString &name)
{
    const Query q = conexao.open(sql, {{QStringLiteral("nome"), name}});
    return q.eof() ? 0 : q.value(column).toLongLong();
}

} // namespace

// The label is built as "code - name" in SQL, so code 3 with name MATRIZ gives "3 - MATRIZ", which
// codFilial matches again.
const VehicleStore::List VehicleStore::filiais{
    QStringLiteral("SELECT codigo || ' - ' || Fantasia AS Fantasia FROM FILIAL"), QStringLiteral("Fantasia")};
const VehicleStore::List VehicleStore::centrosDeCusto{
    QStringLiteral("SELECT A.CENTRODECUSTO FROM CENTRODECUSTO A"), QStringLiteral("CENTRODECUSTO")};
const VehicleStore::List VehicleStore::grupos{QStringLiteral("SELECT A.GRUPO FROM GRUPODEVEICULO A"),
                                              QStringLiteral("GRUPO")};
const VehicleStore::List VehicleStore::medidas{QStringLiteral("SELECT A.UNIDADEDEMEDIDA FROM MEDIDA A"),
                                               QStringLiteral("UNIDADEDEMEDIDA")};
const VehicleStore::List VehicleStore::combustiveis{QStringLiteral("SELECT A.COMBUSTIVAL FROM COMBUSTIVEL A"),
                                                    QStringLiteral("COMBUSTIVAL")};
const VehicleStore::List VehicleStore::tiposProprietario{
    QStringLiteral("SELECT A.PROPRIETARIO FROM TIPOPROPRIETARIO A"), QStringLiteral("PROPRIETARIO")};
const VehicleStore::List VehicleStore::tiposVeiculo{QStringLiteral("SELECT A.TIPOVEICULO FROM TIPOVEICULO A"),
                                                    QStringLiteral("TIPOVEICULO")};

VehicleStore::VehicleStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

qint64 VehicleStore::codModelo(const QString &modelo) const
{
    return lookUp(m_conexao, QStringLiteral("SELECT A.CODMODELO FROM MODELO A WHERE A.MODELO = :nome"),
                  QStringLiteral("CODMODELO"), modelo);
}

qint64 VehicleStore::codGrupo(const QString &grupo) const
{
    return lookUp(m_conexao,
                  QStringLiteral("SELECT A.CODGRUPOVEICULO FROM GRUPODEVEICULO A WHERE A.GRUPO = :nome"),
                  QStringLiteral("CODGRUPOVEICULO"), grupo);
}

qint64 VehicleStore::codFilial(const QString &rotulo) const
{
    // The label is built by the database, as in the list, so it leads back to its branch.
    return lookUp(m_conexao,
                  QStringLiteral("SELECT CODIGO FROM FILIAL WHERE CODIGO || ' - ' || FANTASIA = :nome"),
                  QStringLiteral("CODIGO"), rotulo);
}

qint64 VehicleStore::codCentroDeCusto(const QString &centro) const
{
    return lookUp(
        m_conexao,
        QStringLiteral("SELECT A.CODCENTRODECUSTO FROM CENTRODECUSTO A WHERE A.CENTRODECUSTO = :nome"),
        QStringLiteral("CODCENTRODECUSTO"), centro);
}

qint64 VehicleStore::codMedida(const QString &medida) const
{
    return lookUp(m_conexao,
                  QStringLiteral("SELECT A.CODMEDIDA FROM MEDIDA A WHERE UPPER(A.UNIDADEDEMEDIDA) = :nome"),
                  QStringLiteral("CODMEDIDA"), medida);
}

qint64 VehicleStore::codCombustivel(const QString &combustivel) const
{
    return lookUp(m_conexao,
                  QStringLiteral("SELECT A.CODCOMBUSTIVAL FROM COMBUSTIVEL A WHERE A.COMBUSTIVAL = :nome"),
                  QStringLiteral("CODCOMBUSTIVAL"), combustivel);
}

qint64 VehicleStore::codTipoProprietario(const QString &proprietario) const
{
    return lookUp(
        m_conexao,
        QStringLiteral("SELECT A.CODTIPOPROPRIETARIO FROM TIPOPROPRIETARIO A WHERE A.PROPRIETARIO = :nome"),
        QStringLiteral("CODTIPOPROPRIETARIO"), proprietario);
}

qint64 VehicleStore::codTipoVeiculo(const QString &tipo) const
{
    return lookUp(m_conexao,
                  QStringLiteral("SELECT A.CODTIPOVEICULO FROM TIPOVEICULO A WHERE A.TIPOVEICULO = :nome"),
                  QStringLiteral("CODTIPOVEICULO"), tipo);
}

qint64 VehicleStore::nextCode() const
{
    // MAX over no rows is null, so COALESCE gives 1 for an empty table. With codes 1, 2 and 7 it
    // returns 8.
    return m_conexao
        .open(QStringLiteral("SELECT COALESCE(MAX(A.CODVEICULO) + 1, 1) AS CODIGO FROM VEICULO A"))
        .value(QStringLiteral("CODIGO"))
        .toLongLong();
}

qint64 VehicleStore::insert(const Vehicle &vehicle) const
{
    Transaction transaction(m_conexao);
    // The key comes from nextKey inside this transaction, not from nextCode, so it may differ from
    // the form's preview.
    const qint64 code = nextKey(m_conexao, QStringLiteral("VEICULO"), QStringLiteral("CODVEICULO"));
    m_conexao.execute(
        QStringLiteral(
            "INSERT INTO VEICULO (CODVEICULO, VEICULO, CODMODELO, CODGRUPO, CODFILIAL, "
            "CODCENTRODECUSTO, SITUACAO, CODMEDIDA, CODCOMBUSTIVEL1, CAPACIDADE1, CODCOMBUSTIVEL2, "
            "CAPACIDADE2, CODTIPOPROPRIETARIO, NOMEPROPRIETARIO, PLACA, CIDADE, UF, RNTRCANTT, "
            "ANOFABRICADO, ANOMODELO, RENAVAM, CHASSI, CODTIPO, COR, MOTORIZADO) "
            "VALUES (:codveiculo, :veiculo, :codmodelo, :codgrupo, :codfilial, :codcentrodecusto, "
            ":situacao, :codmedida, :codcombustivel1, :capacidade1, :codcombustivel2, :capacidade2, "
            ":codtipoproprietario, :nomeproprietario, :placa, :cidade, :uf, :rntrcantt, "
            ":anofabricado, :anomodelo, :renavam, :chassi, :codtipo, :cor, :motorizado)"),
        values(code, vehicle));
    transaction.commit();
    // Returned only after commit, so callers get a code only for a stored row.
    return code;
}

bool VehicleStore::update(qint64 codveiculo, const Vehicle &vehicle) const
{
    Transaction transaction(m_conexao);
    // Built as a query object rather than through execute, so rowsAffected can be read after exec.
    Query q = m_conexao.CriarQuery();
    q.setSql(QStringLiteral(
                 "UPDATE VEICULO SET VEICULO = :veiculo, CODMODELO = :codmodelo, CODGRUPO = :codgrupo, "
                 "CODFILIAL = :codfilial, CODCENTRODECUSTO = :codcentrodecusto, SITUACAO = :situacao, "
                 "CODMEDIDA = :codmedida, CODCOMBUSTIVEL1 = :codcombustivel1, "
                 "CAPACIDADE1 = :capacidade1, CODCOMBUSTIVEL2 = :codcombustivel2, "
                 "CAPACIDADE2 = :capacidade2, CODTIPOPROPRIETARIO = :codtipoproprietario, "
                 "NOMEPROPRIETARIO = :nomeproprietario, PLACA = :placa, CIDADE = :cidade, UF = :uf, "
                 "RNTRCANTT = :rntrcantt, ANOFABRICADO = :anofabricado, ANOMODELO = :anomodelo, "
                 "RENAVAM = :renavam, CHASSI = :chassi, CODTIPO = :codtipo, COR = :cor, "
                 "MOTORIZADO = :motorizado WHERE CODVEICULO = :codveiculo"))
        .bindAll(values(codveiculo, vehicle))
        .exec();
    // No matched row gives false. The transaction still commits, having changed nothing.
    const bool found = q.rowsAffected() > 0;
    transaction.commit();
    return found;
}
