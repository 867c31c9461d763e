/*
 * Fills an empty database with one fixed small demonstration company: branches, vehicle models and
 * vehicles, employees with their licences, gates, expense items, suppliers, banks and accounts,
 * taken partly from the catalogue and partly from the tables here. Writer inserts each row under a
 * key from nextKey and tallies rows per table. Its codeOf finds reference rows such as fuels,
 * groups and owner kinds by exact name, and throws UserError when one is missing. DemoData::fill
 * runs refuseFilledDatabase and then the write steps in a fixed order inside one Transaction, and
 * hands back Writer's tally.
 */
#include "DemoData.h"

#include "DemoCatalog.h"
#include "common/UserError.h"
#include "db/Keys.h"
#include "db/Transaction.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using namespace demo;

// Reference rows (fuels, groups, brands...) are named, not numbered, and looked up by their
// exact name, as the screens do.

struct Owner {
    // kind is resolved through codeOf against the PROPRIETARIO column of TIPOPROPRIETARIO. name
    // and rntrc are written unchanged into NOMEPROPRIETARIO and RNTRCANTT of every vehicle that
    // uses this owner.
    const char *kind, *name, *rntrc;
};

// Owner of the company's own vehicles: the company's name and RNTRC from the catalogue, under the
// PROPRIO kind. All but one vehicle below use it.
const Owner ownFleet{"PROPRIO", companyName, companyRntrc};
// Owner under the AGREGADO kind, with its own name and RNTRC; only vehicle 09 below uses it.
const Owner aggregated{"AGREGADO", "JOSE CARLOS BRANDT", "051738420"};

// One VEICULO row. grupo, centroDeCusto, tipo, the fuels and owner.kind are names that writeFleet
// turns into codes with codeOf, so each must match a reference row exactly or fill throws
// UserError. modelo must match a model of the catalogue, whose key writeFleet stores by name just
// before.
struct Vehicle {
    const char *veiculo, *modelo;
    // Index both into the catalogue's branches and into the keys that writeBranches returns in the
    // same order.
    Site site;
    const char *grupo, *centroDeCusto, *situacao, *tipo;
    // A missing second fuel is stored as code 0, as the vehicle screen stores it.
    const char *combustivel1;
    double capacidade1;
    // Left nullptr on the trailers and on the pick-up, which have no second tank; their
    // capacidade2 is 0 as well.
    const char *combustivel2;
    double capacidade2;
    Owner owner;
    const char *placa, *cidade, *uf;
    // Only the year is kept: writeFleet stores each as 1 January of that year in ANOFABRICADO and
    // ANOMODELO.
    int anoFabricado, anoModelo;
    const char *renavam, *chassi, *cor;
    // Written as 1 or 0 in MOTORIZADO: true for the tractors, the truck and the pick-up, false for
    // every trailer.
    bool motorizado;
};

// Trailers carry no fuel of their own; their tank capacity is 0 so that the vehicle screen,
// which requires a fuel, saves them unchanged.
// clang-format off
const Vehicle vehicles[] = {
    // veiculo, modelo, branch, grupo, centro de custo, situacao;
    // tipo, fuel and capacity 1 and 2, owner, placa, cidade, uf;
    // ano fabricado, ano modelo, renavam, chassi, cor, motorizado
    {"CAVALO SCANIA R 450 - 01", "SCANIA R 450 6X2", Curitiba, "CAVALO MECANICO", "OPERACAO", "ATIVO",
     "CAMINHAO TRATOR", "DIESEL S10", 600, "ARLA 32", 80, ownFleet, "RHX4B21", "CURITIBA", "PR",
     2021, 2022, "01234567897", "9BSR6X200M3982451", "BRANCA", true},
    {"CAVALO SCANIA R 450 - 02", "SCANIA R 450 6X2", Curitiba, "CAVALO MECANICO", "OPERACAO", "ATIVO",
     "CAMINHAO TRATOR", "DIESEL S10", 600, "ARLA 32", 80, ownFleet, "RHX7C35", "CURITIBA", "PR",
     2021, 2022, "01198345729", "9BSR6X200M3982877", "VERMELHA", true},
    {"CAVALO VOLVO FH 540 - 03", "VOLVO FH 540 6X4", Curitiba, "CAVALO MECANICO", "OPERACAO", "ATIVO",
     "CAMINHAO TRATOR", "DIESEL S10", 690, "ARLA 32", 75, ownFleet, "RHZ2D48", "CURITIBA", "PR",
     2022, 2023, "01220478153", "9BVRG40D3NE912345", "BRANCA", true},
    {"CARRETA GRANELEIRA - 04", "RANDON SR GRANELEIRO 3 EIXOS", Curitiba, "CARRETA", "OPERACAO", "ATIVO",
     "SEMIRREBOQUE", "DIESEL S10", 0, nullptr, 0, ownFleet, "AYK5J47", "CURITIBA", "PR",
     2020, 2020, "01266033987", "9ADG1243LLM402115", "PRATA", false},
    {"CARRETA GRANELEIRA - 05", "RANDON SR GRANELEIRO 3 EIXOS", Curitiba, "CARRETA", "OPERACAO", "ATIVO",
     "SEMIRREBOQUE", "DIESEL S10", 0, nullptr, 0, ownFleet, "BBL3F62", "CURITIBA", "PR",
     2020, 2021, "01177205642", "9ADG1243MLM408870", "PRATA", false},
    {"CARRETA BAU - 06", "LIBRELATO SR BAU 3 EIXOS", Curitiba, "CARRETA", "MANUTENCAO", "INATIVO",
     "SEMIRREBOQUE", "DIESEL S10", 0, nullptr, 0, ownFleet, "BCQ8H19", "ARAUCARIA", "PR",
     2016, 2016, "01188402312", "9EP0711GSGC031947", "BRANCA", false},
    {"PICAPE FORD RANGER - 07", "FORD RANGER XLS 2.2 4X2", Curitiba, "UTILITARIO", "ADMINISTRATIVO", "ATIVO",
     "UTILITARIO", "DIESEL S10", 80, nullptr, 0, ownFleet, "RHW1A09", "CURITIBA", "PR",
     2022, 2023, "01209381769", "8AFAR23L0NJ204512", "PRETA", true},
    {"CAVALO MB ACTROS 2651 - 08", "MERCEDES-BENZ ACTROS 2651 6X4", Joinville, "CAVALO MECANICO", "OPERACAO",
     "ATIVO", "CAMINHAO TRATOR", "DIESEL S10", 700, "ARLA 32", 70, ownFleet, "QJH3A82", "JOINVILLE", "SC",
     2019, 2020, "01244159023", "9BM963403LB118204", "BRANCA", true},
    {"CAVALO VOLVO FH 540 - 09", "VOLVO FH 540 6X4", Joinville, "CAVALO MECANICO", "OPERACAO", "ATIVO",
     "CAMINHAO TRATOR", "DIESEL S10", 690, "ARLA 32", 75, aggregated, "RLD6E14", "SAO BENTO DO SUL", "SC",
     2018, 2019, "01255073419", "9BVRG40D1KE884310", "VERMELHA", true},
    {"CARRETA SIDER - 10", "FACCHINI SR SIDER 3 EIXOS", Joinville, "CARRETA", "OPERACAO", "ATIVO",
     "SEMIRREBOQUE", "DIESEL S10", 0, nullptr, 0, ownFleet, "QJH5C27", "JOINVILLE", "SC",
     2019, 2019, "01133982074", "9A9SR3E35KA172066", "AZUL", false},
    {"CARRETA BAU - 11", "LIBRELATO SR BAU 3 EIXOS", Joinville, "CARRETA", "OPERACAO", "ATIVO",
     "SEMIRREBOQUE", "DIESEL S10", 0, nullptr, 0, ownFleet, "RLE0B33", "JOINVILLE", "SC",
     2021, 2021, "01217764507", "9EP0711GSMC052318", "BRANCA", false},
    {"CAMINHAO TRUCK VW 24.280 - 12", "VW CONSTELLATION 24.280 6X2", Joinville, "TRUCK", "OPERACAO", "ATIVO",
     "CAMINHAO", "DIESEL S10", 275, "ARLA 32", 40, ownFleet, "QJI7D51", "JOINVILLE", "SC",
     2020, 2020, "01272399815", "9536E8243LR027731", "BRANCA", true},
};
// clang-format on

struct Licence {
    const char *categoria;
    // Expiry relative to today, so that the demo does not age into expired licences.
    int expiresInMonths;
    // Issuing body and licence number, written unchanged into OE and HABILITACAO. The same number
    // may appear on two licences of one person, as it does for the third employee.
    const char *oe, *numero;
};

// Becomes one FUNCIONARIO row and one HABILITACAO row per licence. The municipality and UF are not
// held here: writeStaff takes them from the branch at site. The person's OE is always written as
// SSP.
struct Employee {
    Site site;
    const char *nome, *funcao;
    // Commission in per cent, written as a number into COMISAO; every non-driver below has 0.
    double comisao;
    const char *cpf, *rg;
    QDate nascimento;
    const char *endereco;
    int numero;
    const char *bairro, *fone, *email;
    // The first licence is the current one; a second is an earlier, expired one.
    std::vector<Licence> licences;
};

// Function text shared by every driver, so a driver is any employee whose funcao is this string.
const char *const driver = "MOTORISTA";

// clang-format off
const std::vector<Employee> &employees()
{
    // branch, nome, funcao, comissao %, cpf, rg, nascimento; endereco, numero, bairro, fone, e-mail; licences
    static const std::vector<Employee> all{
        {Curitiba, "JOAO CARLOS DE OLIVEIRA", driver, 8, "031.482.557-63", "7.412.385-2", QDate(1978, 3, 14),
         "RUA ANNE FRANK", 1820, "BOQUEIRAO", "41-998127734", "joao.oliveira@gmail.com",
         {{"E", 26, "DETPR", "04518723690"}, {"D", -34, "DETPR", "02236615478"}}},
        {Curitiba, "MARCOS ANTONIO PEREIRA", driver, 7.5, "058.190.334-00", "8.903.114-7", QDate(1985, 11, 2),
         "RUA EDUARDO SPRADA", 455, "CIDADE INDUSTRIAL", "41-996541208", "marcos.pereira@hotmail.com",
         {{"E", 41, "DETPR", "05127390814"}}},
        {Curitiba, "ADEMIR SCHULZ", driver, 10, "072.645.118-55", "5.318.772-0", QDate(1969, 7, 23),
         "RUA THEODORO MAKIOLKA", 3010, "SANTA CANDIDA", "41-991237766", "",
         {{"E", 1, "DETPR", "01893442067"}, {"E", -59, "DETPR", "01893442067"}}},
        {Curitiba, "LUIZ FERNANDO KOWALSKI", driver, 7.5, "013.377.429-53", "9.114.603-5", QDate(1990, 1, 30),
         "RUA JOSE RIETMEYER", 88, "XAXIM", "41-988452301", "luiz.kowalski@gmail.com",
         {{"D", 33, "DETPR", "06234817750"}}},
        {Curitiba, "PATRICIA MENDES RIBEIRO", "GERENTE DE FROTA", 0, "046.208.971-16", "6.627.418-3",
         QDate(1982, 5, 9), "RUA BRIGADEIRO FRANCO", 2244, "REBOUCAS", "41-999014455",
         "patricia.ribeiro@serraazul.com.br", {{"B", 52, "DETPR", "03311958402"}}},
        {Curitiba, "ROBERTO NASCIMENTO", "MECANICO", 0, "081.532.640-87", "4.980.231-6", QDate(1975, 9, 18),
         "RUA PEDRO GUSSO", 1177, "CIDADE INDUSTRIAL", "41-987760012", "",
         {{"D", 14, "DETPR", "02745530918"}}},
        {Curitiba, "CAMILA ANDRADE SOUZA", "AUXILIAR ADMINISTRATIVO", 0, "025.714.863-90", "10.245.871-4",
         QDate(1996, 12, 5), "AVENIDA REPUBLICA ARGENTINA", 3930, "PORTAO", "41-995548820",
         "camila.souza@serraazul.com.br", {{"B", 38, "DETPR", "07512204366"}}},
        {Joinville, "VALDIR HOFFMANN", driver, 10, "067.390.215-38", "3.874.119-8", QDate(1971, 4, 27),
         "RUA XV DE NOVEMBRO", 4210, "GLORIA", "47-999631187", "valdir.hoffmann@gmail.com",
         {{"E", 19, "DETSC", "01574406329"}}},
        {Joinville, "EDSON LUIS BECKER", driver, 8, "039.941.572-69", "4.512.667-1", QDate(1980, 8, 11),
         "RUA TUIUTI", 1560, "AVENTUREIRO", "47-988014562", "edson.becker@hotmail.com",
         {{"E", 30, "DETSC", "04461189273"}, {"D", -30, "DETSC", "03018857246"}}},
        {Joinville, "SANDRA REGINA KLEIN", "ASSISTENTE FINANCEIRO", 0, "054.126.789-20", "5.093.348-2",
         QDate(1988, 2, 16), "RUA ORESTES GUIMARAES", 640, "AMERICA", "47-996628814",
         "sandra.klein@serraazul.com.br", {{"B", 45, "DETSC", "05880312794"}}},
    };
    // all is a function-local static: it is built on the first call, licence vectors included, and
    // the same vector is returned on every later call.
    return all;
}
// clang-format on

struct Column {
    // Pasted into the SQL text both as the column and as the parameter name, so it must be a plain
    // identifier.
    const char *name;
    // Bound to the parameter of the same name, with no conversion by Writer.
    QVariant value;
};

// Writes rows under fresh keys and counts them per table. Table and column names are this
// file's constants; every value is bound.
class Writer {
public:
    explicit Writer(const TConexao &conexao) : m_conexao(conexao) {}

    // Takes a new key for keyColumn from nextKey before writing, puts it first in the column list,
    // binds every value by its column name, executes the statement and counts the row. The key is
    // returned so that later rows can refer to this one.
    qint64 insert(const char *table, const char *keyColumn, std::initializer_list<Column> columns)
    {
        const QString tableName = QString::fromLatin1(table);
        const qint64 key = nextKey(m_conexao, tableName, QString::fromLatin1(keyColumn));
        QStringList names{QString::fromLatin1(keyColumn)};
        for (const Column &column : columns)
            names << QString::fromLatin1(column.name);
        Query q = m_conexao.CriarQuery();
        // Example: table T, key K and columns A, B give INSERT INTO T (K, A, B) VALUES (:K, :A,
        // :B). The names joined with ", :" give "K, :A, :B", and the template's leading colon
        // completes the first parameter.
        q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                     .arg(tableName, names.join(QLatin1String(", ")), names.join(QLatin1String(", :"))));
        q.bind(QString::fromLatin1(keyColumn), key);
        for (const Column &column : columns)
            q.bind(QString::fromLatin1(column.name), column.value);
        q.exec();
        // Counted only after exec has returned, so the tally holds only rows whose statement ran.
        count(tableName);
        return key;
    }

    // The code of a reference row found by its exact name.
    qint64 codeOf(const char *table, const char *codeColumn, const char *nameColumn, const char *name) const
    {
        Query q = m_conexao.CriarQuery();
        // With several rows of the same name, ORDER BY puts the lowest code first, and that row is
        // the one read. The alias CODIGO lets one read serve every code column name.
        q.setSql(QStringLiteral("SELECT %1 AS CODIGO FROM %2 WHERE %3 = :nome ORDER BY %1")
                     .arg(QString::fromLatin1(codeColumn), QString::fromLatin1(table),
                          QString::fromLatin1(nameColumn)));
        q.bind(QStringLiteral("nome"), QString::fromUtf8(name));
        q.open();
        // An empty result means the reference row is missing. The UserError names the table and
        // the row, and fill stops before its commit.
        if (q.eof())
            throw UserError(
                QStringLiteral("A tabela %1 não tem a linha %2, de que os dados de demonstração precisam.")
                    .arg(QString::fromLatin1(table), QString::fromUtf8(name)));
        return q.value(QStringLiteral("CODIGO")).toLongLong();
    }

    // Returns the running tally by value; fill calls it last, after every insert.
    DemoData::Summary summary() const { return m_summary; }

private:
    // A linear search keeps the tables in first-written order. A table inserted into again adds to
    // its entry instead of making a new one, so FILIAL written twice reads (FILIAL, 2).
    void count(const QString &table)
    {
        const auto row = std::find_if(m_summary.begin(), m_summary.end(),
                                      [&](const auto &written) { return written.first == table; });
        if (row == m_summary.end())
            m_summary.append({table, 1});
        else
            ++row->second;
    }

    TConexao m_conexao;
    DemoData::Summary m_summary;
};

using BranchKeys = std::vector<qint64>;

// Writes one FILIAL row per branch of the catalogue, in catalogue order, so element i of the
// result is the key of branches[i] and a Site value indexes it directly. Every branch carries the
// company's legal name and the country BRASIL.
BranchKeys writeBranches(Writer &w)
{
    BranchKeys branchKeys;
    for (const Branch &b : branches)
        branchKeys.push_back(w.insert("FILIAL", "CODIGO",
                                      {{"RAZAOSOCIAL", companyName},
                                       {"FANTASIA", b.fantasia},
                                       {"CNPJ", b.cnpj},
                                       {"CEP", b.cep},
                                       {"ENDERECO", b.endereco},
                                       {"NUMERO", b.numero},
                                       {"COMPLEMENTO", b.complemento},
                                       {"BAIRRO", b.bairro},
                                       {"UF", b.uf},
                                       {"MUNICIPIO", b.municipio},
                                       {"PAIS", "BRASIL"},
                                       {"EMAIL", b.email},
                                       {"FONE", b.fone}}));
    return branchKeys;
}

// Models go first, and their keys are kept by name so that each vehicle's modelo finds its
// CODMODELO. A model's type, brand and layout, and a vehicle's group, cost centre, owner kind and
// type, are looked up by name again on every row.
void writeFleet(Writer &w, const BranchKeys &branchKeys)
{
    // Key of each model by its name; a name repeated in the catalogue would keep only the last
    // key.
    QHash<QString, qint64> modelKeys;
    for (const Model &m : models)
        modelKeys[QString::fromUtf8(m.modelo)] =
            w.insert("MODELO", "CODMODELO",
                     {{"MODELO", m.modelo},
                      {"QUANTIDADEESTEPE", m.estepes},
                      {"CODTIPOMODELO", w.codeOf("TIPOMODELO", "CODTIPOMODELO", "TIPOMODELO", m.tipoModelo)},
                      {"CODMARCA", w.codeOf("MARCA", "CODMARCA", "MARCA", m.marca)},
                      {"CODLAYOUT", w.codeOf("LAYOUTVEICULO", "CODLAYOUT", "DESCRICAO", m.layout)}});

    // Every vehicle is measured in KM, so this code is read once for all of them.
    const qint64 km = w.codeOf("MEDIDA", "CODMEDIDA", "UNIDADEDEMEDIDA", "KM");
    // Example: a trailer's combustivel2 is nullptr, so CODCOMBUSTIVEL2 gets 0 with no query, while
    // DIESEL S10 is looked up in COMBUSTIVEL each time it is asked for.
    const auto fuel = [&](const char *name) {
        return name ? w.codeOf("COMBUSTIVEL", "CODCOMBUSTIVAL", "COMBUSTIVAL", name) : 0;
    };
    // Each vehicle reaches its branch through branchKeys.at(v.site), which throws if the site has
    // no written branch.
    for (const Vehicle &v : vehicles)
        w.insert("VEICULO", "CODVEICULO",
                 {{"VEICULO", v.veiculo},
                  {"CODMODELO", modelKeys.value(QString::fromUtf8(v.modelo))},
                  {"CODGRUPO", w.codeOf("GRUPODEVEICULO", "CODGRUPOVEICULO", "GRUPO", v.grupo)},
                  {"CODFILIAL", branchKeys.at(v.site)},
                  {"CODCENTRODECUSTO",
                   w.codeOf("CENTRODECUSTO", "CODCENTRODECUSTO", "CENTRODECUSTO", v.centroDeCusto)},
                  {"SITUACAO", v.situacao},
                  {"CODMEDIDA", km},
                  {"CODCOMBUSTIVEL1", fuel(v.combustivel1)},
                  {"CAPACIDADE1", v.capacidade1},
                  {"CODCOMBUSTIVEL2", fuel(v.combustivel2)},
                  {"CAPACIDADE2", v.capacidade2},
                  {"CODTIPOPROPRIETARIO",
                   w.codeOf("TIPOPROPRIETARIO", "CODTIPOPROPRIETARIO", "PROPRIETARIO", v.owner.kind)},
                  {"NOMEPROPRIETARIO", v.owner.name},
                  {"PLACA", v.placa},
                  {"CIDADE", v.cidade},
                  {"UF", v.uf},
                  {"RNTRCANTT", v.owner.rntrc},
                  {"ANOFABRICADO", QDate(v.anoFabricado, 1, 1)},
                  {"ANOMODELO", QDate(v.anoModelo, 1, 1)},
                  {"RENAVAM", v.renavam},
                  {"CHASSI", v.chassi},
                  {"CODTIPO", w.codeOf("TIPOVEICULO", "CODTIPOVEICULO", "TIPOVEICULO", v.tipo)},
                  {"COR", v.cor},
                  {"MOTORIZADO", v.motorizado ? 1 : 0}});
}

// Each employee is written first, and its MATRICULA key then goes into each of its licence rows,
// in the order the licences are listed. Municipality and UF come from the employee's branch in the
// catalogue.
void writeStaff(Writer &w, const BranchKeys &branchKeys)
{
    // A single reading of today serves every licence. Example: expiresInMonths 26 gives a date 26
    // months ahead and -34 one 34 months ago, so each listed second licence is expired.
    const QDate today = QDate::currentDate();
    for (const Employee &e : employees()) {
        const Branch &b = branches[e.site];
        const qint64 matricula = w.insert("FUNCIONARIO", "MATRICULA",
                                          {{"CODFILIAL", branchKeys.at(e.site)},
                                           {"NOME", e.nome},
                                           {"CPF", e.cpf},
                                           {"RG", e.rg},
                                           {"OE", "SSP"},
                                           {"DTNASCIMENTO", e.nascimento},
                                           {"ENDERECO", e.endereco},
                                           {"NUMERO", e.numero},
                                           {"BAIRRO", e.bairro},
                                           {"MUNICIPIO", b.municipio},
                                           {"UF", b.uf},
                                           {"FONE", e.fone},
                                           {"EMAIL", e.email},
                                           {"FUNCAO", e.funcao},
                                           {"COMISAO", e.comisao}});
        for (const Licence &l : e.licences)
            w.insert("HABILITACAO", "CODHABILITACAO",
                     {{"CODFUNCIONARIO", matricula},
                      {"CATEGORIA", l.categoria},
                      {"DATAVENCIMENTO", today.addMonths(l.expiresInMonths)},
                      {"OE", l.oe},
                      {"HABILITACAO", l.numero}});
    }
}

// Gates belong to a branch through branchKeys. Expense items carry only their name, and suppliers
// refer to nothing else written here.
void writeRegisters(Writer &w, const BranchKeys &branchKeys)
{
    for (const Gate &g : gates)
        w.insert("PORTARIA", "CODIGOPORTARIA",
                 {{"CODFILIAL", branchKeys.at(g.site)}, {"PORTARIA", g.portaria}});

    for (const char *item : items)
        w.insert("ITEM", "IDITEM", {{"ITEM", item}});

    for (const Supplier &s : suppliers)
        w.insert("FORNECEDOR", "IDFORNEC",
                 {{"RAZAOSOCIAL", s.razaoSocial},
                  {"FANTASIA", s.fantasia},
                  {"CNPJ", s.cnpj},
                  {"SITUACAO", s.situacao},
                  {"CEP", s.cep},
                  {"ENDERECO", s.endereco},
                  {"CIDADE", s.cidade},
                  {"PAIS", "BRASIL"},
                  {"UF", s.uf}});
}

// Banks are written first and kept by name so that each account finds its IDBANCO. DESCRICAO is
// built as AG:<agencia> CONTA:<conta>, and the company is the holder of every account.
void writeBanks(Writer &w)
{
    QHash<QString, qint64> bankKeys;
    for (const char *bank : banks)
        bankKeys[QString::fromUtf8(bank)] = w.insert("BANCO", "IDBANCO", {{"BANCO", bank}});

    for (const Account &a : accounts)
        w.insert(
            "CONTA", "IDCONTA",
            {{"IDBANCO", bankKeys.value(QString::fromUtf8(a.banco))},
             {"AGENCIA", a.agencia},
             {"CONTA", a.conta},
             {"DESCRICAO",
              QStringLiteral("AG:%1 CONTA:%2").arg(QString::fromUtf8(a.agencia), QString::fromUtf8(a.conta))},
             {"TITULAR", companyName}});
}

} // namespace

// Counts the rows of FILIAL, VEICULO and VIAGEM in that order and throws at the first table that
// has any; other tables may hold rows and still pass. FleetGenerator::fill calls it as well.
void DemoData::refuseFilledDatabase(const TConexao &conexao)
{
    for (const char *table : {"FILIAL", "VEICULO", "VIAGEM"})
        if (conexao.open(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM %1").arg(QString::fromLatin1(table)))
                .value(QStringLiteral("TOTAL"))
                .toLongLong() > 0)
            throw UserError(
                QStringLiteral("O banco de dados já tem filiais, veículos ou viagens: os dados de "
                               "demonstração só são gravados num banco vazio."));
}

DemoData::DemoData(TConexao conexao) : m_conexao(std::move(conexao)) {}

DemoData::Summary DemoData::fill() const
{
    // The transaction starts before the check, so the check and all the writes run inside it.
    Transaction transaction(m_conexao);
    refuseFilledDatabase(m_conexao);
    Writer w(m_conexao);

    // Branches come first because fleet, staff and gates need their keys; banks come last because
    // nothing written here refers to them.
    const BranchKeys branchKeys = writeBranches(w);
    writeFleet(w, branchKeys);
    writeStaff(w, branchKeys);
    writeRegisters(w, branchKeys);
    writeBanks(w);
    // Reached only when every step has returned; an exception from any step leaves commit
    // uncalled.
    transaction.commit();
    // Lists each table in the order it was first written, with its row count.
    return w.summary();
}
