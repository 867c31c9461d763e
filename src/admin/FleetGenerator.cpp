/*
 * Generates a large, repeatable company history from a seed and writes it in bulk. It covers the
 * catalogue's branches plus three more, models, vehicles, staff and licences, gates, items,
 * suppliers, banks and accounts, then trips over options.years ending on options.today, with their
 * gate movements, advances, fuelings, expenses and bank postings. Random numbers come from a
 * splitmix64 generator seeded per row by seed, stream and index, so a row depends only on those
 * and not on the rows drawn before it. Generator::run calls the write steps in a fixed order; each
 * fills member vectors of codes that later steps read, and keys are positions plus one rather than
 * values taken from the database. FleetGenerator::fill runs everything in one transaction after
 * refuseFilledDatabase, then runs ANALYZE on each written table.
 */
#include "FleetGenerator.h"

#include "BulkInsert.h"
#include "DemoCatalog.h"
#include "common/UserError.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace demo;

// Values bound per multi-row statement (about a hundred rows). Measured on both back ends: 13 (one
// row) is slowest; far more than this loses again, because Qt's SQLite driver looks every parameter
// up by name in a list as long as the statement's parameters.
constexpr int valuesPerStatement = 1300;

// splitmix64: small, fast and the same on every platform and compiler, unlike the standard
// distributions, so that a seed always gives the same database.
class Random {
public:
    // Plain seeded state; every row uses the three-argument form below instead.
    explicit Random(quint64 seed) : m_state(seed) {}
    // Mixes stream and index into the seed, so row index of a stream gets its own sequence without
    // drawing the rows before it. Vehicle 7 of VehicleStream therefore draws the same numbers
    // whatever the fleet size.
    Random(quint64 seed, quint64 stream, quint64 index)
        : m_state(mix(seed ^ mix(stream * 0x9E3779B97F4A7C15ULL + index)))
    {
    }

    // Each call advances the state by a fixed step and returns the mixed state, so the sequence is
    // a pure function of the starting state.
    quint64 next()
    {
        m_state += 0x9E3779B97F4A7C15ULL;
        return mix(m_state);
    }
    // A whole number from lo to hi, both included.
    qint64 between(qint64 lo, qint64 hi) { return lo + qint64(next() % quint64(hi - lo + 1)); }
    // True for percent of the 100 equally likely values 1 to 100. chance(0) is never true and
    // chance(100) always is, and each call draws one number whatever the result.
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename T>
    const T &pick(const std::vector<T> &from)
    {
        // Draws an index from 0 to size - 1 and returns that element by reference.
        return from.at(size_t(between(0, qint64(from.size()) - 1)));
    }

private:
    // Scrambles the bits of z with shifts, xors and multiplications, so that neighbouring states
    // give unrelated outputs.
    static quint64 mix(quint64 z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_state;
};

// Separate streams, so that a change in one kind of row leaves the others as they were.
enum Stream : quint64 {
    // A stream's value is fixed by its position in this list. Inserting a stream before another
    // renumbers it and changes every row drawn from it for the same seed.
    StaffStream = 1,
    VehicleStream,
    TimelineStream,
    DetailStream,
    PostingStream,
    SupplierStream,
    TripStream
};

// Hundredths (cents, centilitres) as the plain decimal text that NUMERIC columns take exactly.
QString hundredths(qint64 value)
{
    // Example: 12345 gives 123.45, -5 gives -0.05 and 0 gives 0.00. The sign is written apart from
    // the magnitude, and the remainder is padded to two digits.
    const qint64 magnitude = value < 0 ? -value : value;
    return QStringLiteral("%1%2.%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QVariant nullValue()
{
    // A QString-typed QVariant holding no value. It is bound where a row leaves a column empty,
    // such as a branch without a complement, an employee without e-mail or a trip without a note.
    return QVariant(QMetaType::fromType<QString>());
}

// One draw per digit, so leading zeros occur and the text is always count characters long.
QString digits(Random &random, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + int(random.between(0, 9)));
    return text;
}

// A check digit of CPF and CNPJ: weighted sum modulo 11.
int checkDigit(const QString &number, const std::vector<int> &weights)
{
    // Reads only the first weights.size() characters, each as its digit value. Example: 123456789
    // with weights 10 down to 2 sums to 210, which leaves 1 modulo 11, so the digit is 0; a rest
    // of 5 would give 6.
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += number.at(qsizetype(i)).digitValue() * weights.at(i);
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// Nine random digits, then a first check digit over them with weights 10 to 2 and a second over
// those ten with weights 11 to 2, formatted as ddd.ddd.ddd-dd.
QString cpf(Random &random)
{
    QString number = digits(random, 9);
    number += QString::number(checkDigit(number, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    number += QString::number(checkDigit(number, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return QStringLiteral("%1.%2.%3-%4")
        .arg(number.mid(0, 3), number.mid(3, 3), number.mid(6, 3), number.mid(9));
}

// The registration of a company's establishment: eight digits of the company, four of the branch.
QString cnpj(const QString &company, int establishment)
{
    // The establishment is zero-padded to four digits, so 3 becomes 0003. The two check digits use
    // twelve and then thirteen weights. The slices format the fourteen digits as
    // dd.ddd.ddd/dddd-dd, which needs company to hold exactly eight digits.
    QString number = company + QStringLiteral("%1").arg(establishment, 4, 10, QLatin1Char('0'));
    number += QString::number(checkDigit(number, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    number += QString::number(checkDigit(number, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(number.mid(0, 2), number.mid(2, 3), number.mid(5, 3), number.mid(8, 4), number.mid(12));
}

// Branches opened after the two of the small demo.
const Branch moreBranches[] = {
    {"FILIAL PONTA GROSSA", "", "84043-450", "AVENIDA SOUZA NAVES", 2100, "", "CHAPADA", "PR", "PONTA GROSSA",
     "pontagrossa@serraazul.com.br", "42-32241900"},
    {"FILIAL MARINGA", "", "87065-000", "AVENIDA COLOMBO", 9800, "GALPAO 3", "PARQUE INDUSTRIAL", "PR",
     "MARINGA", "maringa@serraazul.com.br", "44-32615500"},
    {"FILIAL CHAPECO", "", "89809-000", "RODOVIA SC-283", 1450, "", "ENGENHO BRAUN", "SC", "CHAPECO",
     "chapeco@serraazul.com.br", "49-33227000"},
};
// Share of the fleet based at each branch, in per cent.
const int branchShare[] = {35, 25, 15, 15, 10};

struct City {
    const char *name, *uf;
};

// Thirty destinations, used for trip routes and for the towns of generated suppliers; their order
// decides which city a given seed and index picks.
const std::vector<City> cities{
    {"SAO PAULO", "SP"},      {"CAMPINAS", "SP"},      {"SANTOS", "SP"},         {"SOROCABA", "SP"},
    {"RIBEIRAO PRETO", "SP"}, {"PORTO ALEGRE", "RS"},  {"CAXIAS DO SUL", "RS"},  {"PASSO FUNDO", "RS"},
    {"FLORIANOPOLIS", "SC"},  {"ITAJAI", "SC"},        {"BLUMENAU", "SC"},       {"LAGES", "SC"},
    {"JOINVILLE", "SC"},      {"CHAPECO", "SC"},       {"CURITIBA", "PR"},       {"LONDRINA", "PR"},
    {"MARINGA", "PR"},        {"CASCAVEL", "PR"},      {"PARANAGUA", "PR"},      {"PONTA GROSSA", "PR"},
    {"GUARAPUAVA", "PR"},     {"FOZ DO IGUACU", "PR"}, {"RIO DE JANEIRO", "RJ"}, {"BELO HORIZONTE", "MG"},
    {"CAMPO GRANDE", "MS"},   {"DOURADOS", "MS"},      {"CUIABA", "MT"},         {"RONDONOPOLIS", "MT"},
    {"GOIANIA", "GO"},        {"RIO VERDE", "GO"},
};

// The name lists are read only through personName, whose uniqueness bound rests on their sizes.
const char *const firstNames[] = {
    "JOAO",     "JOSE",      "ANTONIO",   "FRANCISCO", "CARLOS",  "PAULO",    "PEDRO",     "LUCAS",
    "LUIZ",     "MARCOS",    "GABRIEL",   "RAFAEL",    "DANIEL",  "MARCELO",  "BRUNO",     "EDUARDO",
    "FELIPE",   "RAIMUNDO",  "RODRIGO",   "MANOEL",    "MATEUS",  "ANDRE",    "FERNANDO",  "FABIO",
    "LEONARDO", "GUSTAVO",   "GUILHERME", "LEANDRO",   "TIAGO",   "ANDERSON", "RICARDO",   "MARCIO",
    "JORGE",    "SEBASTIAO", "ALEXANDRE", "ROBERTO",   "EDSON",   "DIEGO",    "VALDIR",    "ADEMIR",
    "SERGIO",   "CLAUDIO",   "JULIO",     "CESAR",     "MARIA",   "ANA",      "PATRICIA",  "JULIANA",
    "CAMILA",   "SANDRA",    "FERNANDA",  "ALINE",     "JESSICA", "LUCIANA",  "ROSANGELA",
};

const char *const surnames[] = {
    "SILVA",     "SANTOS",    "OLIVEIRA", "SOUZA",   "RODRIGUES",  "FERREIRA", "ALVES",      "PEREIRA",
    "LIMA",      "GOMES",     "COSTA",    "RIBEIRO", "MARTINS",    "CARVALHO", "ALMEIDA",    "LOPES",
    "SOARES",    "FERNANDES", "VIEIRA",   "BARBOSA", "ROCHA",      "DIAS",     "NASCIMENTO", "ANDRADE",
    "MOREIRA",   "NUNES",     "MARQUES",  "MACHADO", "MENDES",     "FREITAS",  "CARDOSO",    "RAMOS",
    "GONCALVES", "SANTANA",   "TEIXEIRA", "SCHMIDT", "MULLER",     "SCHULZ",   "HOFFMANN",   "BECKER",
    "KLEIN",     "WEBER",     "KOWALSKI", "ZANELLA", "BORTOLOTTO",
};

// streets and districts feed staff addresses through Random::pick, with one draw each.
const std::vector<const char *> streets{
    "RUA XV DE NOVEMBRO",   "RUA DAS FLORES",         "AVENIDA BRASIL", "RUA SETE DE SETEMBRO",
    "RUA MARECHAL DEODORO", "AVENIDA PARANA",         "RUA SAO JOSE",   "RUA DOM PEDRO II",
    "RUA DAS PALMEIRAS",    "AVENIDA DAS INDUSTRIAS", "RUA TIRADENTES", "RUA SANTOS DUMONT",
};

const std::vector<const char *> districts{
    "CENTRO",  "BOQUEIRAO", "CIDADE INDUSTRIAL", "SANTA CANDIDA", "XAXIM",          "PORTAO",
    "AMERICA", "GLORIA",    "AVENTUREIRO",       "VILA NOVA",     "JARDIM AMERICA", "SAO CRISTOVAO",
};

// Functions given to non-drivers; drivers are always MOTORISTA.
const std::vector<const char *> otherJobs{
    "GERENTE DE FROTA", "MECANICO",   "AUXILIAR ADMINISTRATIVO", "ASSISTENTE FINANCEIRO",
    "CONFERENTE",       "ALMOXARIFE", "AUXILIAR DE MANUTENCAO",  "PROGRAMADOR DE CARGAS",
};

// One colour per vehicle, the last value drawn in its row.
const std::vector<const char *> colours{"BRANCA", "PRATA", "VERMELHA", "AZUL", "PRETA", "CINZA"};

// A unique person's name for each number below 55 * 45 * 44.
QString personName(qint64 n)
{
    // f and s are the list sizes, 55 and 45, so j runs over f * s * (s - 1) = 108900 combinations.
    // Since 7919 shares no factor with 108900, each n below 108900 gives a different j.
    constexpr qint64 f = std::size(firstNames);
    constexpr qint64 s = std::size(surnames);
    // A stride prime to the number of names spreads neighbours over different first names and surnames.
    const qint64 j = (n * 7919) % (f * s * (s - 1));
    // a picks the first surname, and b adds an offset from 1 to s - 1 to it modulo s, so the two
    // surnames always differ. Example: n = 1 gives j = 7919, first-name index 7919 % 55 = 54, a =
    // 143 % 45 = 8, and b = (8 + 1 + 3) % 45 = 12.
    const qint64 a = (j / f) % s;
    const qint64 b = (a + 1 + (j / (f * s)) % (s - 1)) % s;
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(firstNames[j % f]), QLatin1String(surnames[a]), QLatin1String(surnames[b]));
}

// The kinds of vehicle of the fleet: a demo model, how the vehicle is registered and how it runs.
struct VehicleKind {
    int model; // index into demo::models
    // label names the vehicle in VEICULO with its number appended. grupo, tipo and centroDeCusto
    // are looked up by name once per kind.
    const char *label, *grupo, *tipo, *centroDeCusto;
    int capacidade1, capacidade2;  // litres of diesel and of ARLA 32 (0: none)
    int kmPer100Litres;            // consumption, in km per 100 litres
    int shortestTrip, longestTrip; // km
    const char *categoria;         // the driving licence it needs
};

// Five kinds. Index 4, the pick-up, is the one writeTrips treats as carrying no freight, and it
// alone has no ARLA tank.
const VehicleKind vehicleKinds[] = {
    {0, "CAVALO SCANIA R 450", "CAVALO MECANICO", "CAMINHAO TRATOR", "OPERACAO", 600, 80, 250, 300, 1500,
     "E"},
    {1, "CAVALO VOLVO FH 540", "CAVALO MECANICO", "CAMINHAO TRATOR", "OPERACAO", 690, 75, 240, 300, 1500,
     "E"},
    {2, "CAVALO MB ACTROS 2651", "CAVALO MECANICO", "CAMINHAO TRATOR", "OPERACAO", 700, 70, 245, 300, 1500,
     "E"},
    {3, "CAMINHAO TRUCK VW 24.280", "TRUCK", "CAMINHAO", "OPERACAO", 275, 40, 330, 150, 800, "D"},
    {4, "PICAPE FORD RANGER", "UTILITARIO", "UTILITARIO", "ADMINISTRATIVO", 80, 0, 1000, 40, 350, "B"},
};

// Seven in ten vehicles are tractors, two trucks, one a pick-up.
const VehicleKind &kindOf(int vehicle)
{
    // Example: vehicle 23 has slot 3 and is kind 0, vehicle 38 has slot 8 and is kind 3, and
    // vehicle 49 has slot 9 and is kind 4. Slots 0 to 6 cycle through the three tractor kinds.
    const int slot = vehicle % 10;
    return vehicleKinds[slot < 7 ? slot % 3 : slot < 9 ? 3 : 4];
}

struct ItemCost {
    // Highest number of units one expense may count; the quantity is drawn from 1 to this.
    int maxQuantity;
    qint64 lowestCents, highestCents; // per unit
    int weight;                       // how often, of 100 expenses
};

// Per item of demo::items, in its order.
const ItemCost itemCosts[] = {
    {8, 850, 3290, 34},    // PEDAGIO
    {3, 2500, 5500, 30},   // ALIMENTACAO
    {1, 4000, 12000, 6},   // PERNOITE
    {2, 3000, 25000, 5},   // BORRACHARIA
    {1, 8000, 25000, 5},   // LAVAGEM
    {1, 1500, 6000, 8},    // ESTACIONAMENTO
    {2, 10000, 25000, 5},  // CHAPA
    {40, 1800, 3500, 3},   // OLEO LUBRIFICANTE
    {1, 15000, 250000, 2}, // MANUTENCAO MECANICA
    {4, 4000, 90000, 2},   // PECAS
};
// Keeps the two tables the same length. The weights add up to 100, which lets the weighted walk in
// detail() stop inside the table for any draw from 1 to 100.
static_assert(std::size(itemCosts) == std::size(items));

// Eight notes, one of which goes on about one trip in ten.
const char *const tripNotes[] = {"CARGA PALETIZADA",   "ENTREGA AGENDADA",        "RETORNO VAZIO",
                                 "CARGA FRACIONADA",   "COLETA NO RETORNO",       "CARGA REFRIGERADA",
                                 "ESCOLTA NECESSARIA", "DESCARGA COM AGENDAMENTO"};

// ----- what the rows refer to

struct BranchRef {
    // The branch's position plus one.
    qint64 code;
    QString municipio, uf;
    // Gate codes of the branch, filled by writeRegisters and read by writeMovements.
    std::vector<qint64> gates;
};

// Position i in m_vehicles holds vehicle code i + 1.
struct VehicleRef {
    qint64 code;
    QString placa;
    int branch;
    // Index into vehicleKinds.
    int kind;
    // Odometer before the first trip; planTrips adds each trip's km to it.
    qint64 initialKm;
};

// Position i holds matricula i + 1. The first m_options.vehicles entries are the vehicles' own
// drivers and the rest are spares.
struct DriverRef {
    qint64 matricula;
    int branch;
    qint64 commission; // hundredths of a per cent
};

// Only active suppliers are listed: all holds every active one, and each other list holds those of
// one kind.
struct Suppliers {
    std::vector<qint64> stations, restaurants, tyreShops, carWashes, workshops, all;
};

// Position i holds account idConta i + 1.
struct AccountRef {
    qint64 idConta, idBanco;
    int branch; // -1: any branch posts to it
};

// One trip on a vehicle's timeline; days are counted from the first day of the history.
struct TripPlan {
    // Index into m_vehicles.
    int vehicle;
    int driver; // index into the drivers
    // Days counted from m_first. back is leave plus the trip's duration, so leave equals back on a
    // trip that takes no night.
    int leave, back;
    // Odometer at leaving and at returning; their difference is the trip's distance.
    qint64 kmLeave, kmBack;
    // Until the vehicle's next trip (or the last day): where and when fuelings outside trips fall.
    int nextLeave;
    // Odometer at the next trip's leaving, or a few km past kmBack after the vehicle's last trip.
    qint64 nextKm;
    bool open; // still on the road: no return yet
};

// One ABASTECIMENTO row before it is written.
struct FuelingRow {
    int day;
    qint64 km;
    // Code of DIESEL S10 or ARLA 32.
    qint64 fuel;
    // Litres and price in hundredths: 50000 centilitres is 500.00 litres.
    qint64 centilitres, cents;
    qint64 supplier;
    qint64 driver;
    // A random six-digit document number.
    qint64 numDoc;
    // paid means paid from the trip's advance. onTrip false marks a yard fueling, which is written
    // with no IDVIAGEM.
    bool paid, onTrip;
};

struct ExpenseRow {
    int day;
    // Item code: its position in demo::items plus one.
    qint64 item;
    qint64 quantity; // hundredths
    qint64 cents;
    // 0 when the item has no supplier kind or its kind has no active supplier.
    qint64 supplier;
    bool paid;
};

// Everything of one trip that the plan does not say, drawn from the trip's own random stream.
struct TripDetail {
    std::vector<FuelingRow> fuelings;
    std::vector<ExpenseRow> expenses;
    // Whether the trip got an advance. Without one, every fueling and expense is unpaid and
    // advanceCents stays 0.
    bool advance = false;
    // paidCents sums the fuelings and expenses paid from the advance.
    qint64 advanceCents = 0, paidCents = 0;
    // settledDay stays -1 unless a closed trip with an advance is settled.
    int advanceDay = 0, settledDay = -1;
    // True when the trip returned more than five days before the last day.
    bool closed = false;
};

// Builds every table from m_options and the catalogue. Its member vectors carry codes from one
// write step to the next, so the steps must run in run()'s order.
class Generator {
public:
    // m_first is the day after today minus the given years, so days 0 to m_days - 1 end on today
    // inclusive. With years 1, m_days is 365 or 366.
    Generator(const FleetGenerator::Options &options, const TConexao &conexao,
              const FleetGenerator::Progress &progress)
        : m_options(options), m_conexao(conexao), m_progress(progress),
          m_first(options.today.addYears(-options.years).addDays(1)),
          m_days(int(m_first.daysTo(options.today)) + 1)
    {
    }

    // Vehicles need branch codes, staff need vehicles for the drivers' branches and licence
    // categories, trips need vehicles, drivers, gates, suppliers and items, and postings need
    // accounts, drivers and suppliers. The advance, fueling and expense steps each rebuild the
    // same TripDetail per trip from its own stream, so their rows agree.
    DemoData::Summary run()
    {
        writeBranches();
        writeModelsAndVehicles();
        writeStaff();
        writeRegisters();
        writeBanks();
        planTrips();
        writeTrips();
        writeMovements();
        writeAdvances();
        writeFuelings();
        writeExpenses();
        writePostings();
        return m_summary;
    }

private:
    // ----- writing

    class Table {
    public:
        // Rows per statement are 1300 divided by the column count, with at least one: FILIAL's 14
        // columns give 92 rows and VIAGEM's 9 give 144. The timer starts here, so the reported
        // time includes drawing the rows.
        Table(Generator &g, const char *table, const QStringList &columns)
            : m_generator(g), m_name(QString::fromLatin1(table)),
              m_insert(g.m_conexao, m_name, columns,
                       std::max<int>(1, valuesPerStatement / int(columns.size())))
        {
            m_timer.start();
        }
        // Values in column order; a chain of << evaluates them, and draws its random numbers, left to right.
        Table &operator<<(const QVariant &value)
        {
            m_insert << value;
            return *this;
        }
        void done()
        {
            // finish() returns the number of rows inserted, which goes into the summary.
            const qint64 rows = m_insert.finish();
            // A table's name is appended once, when its Table is done; each table here is built
            // only once.
            m_generator.m_summary.append({m_name, int(rows)});
            // The progress callback is optional. It gets the table, its rows and the seconds since
            // the Table was made.
            if (m_generator.m_progress)
                m_generator.m_progress(m_name, rows, double(m_timer.nsecsElapsed()) / 1e9);
        }

    private:
        Generator &m_generator;
        QString m_name;
        BulkInsert m_insert;
        QElapsedTimer m_timer;
    };

    // Same lookup as the small demo's Writer: the lowest code among rows with that exact name, or
    // a UserError naming the table and row when there is none.
    qint64 codeOf(const char *table, const char *codeColumn, const char *nameColumn, const char *name) const
    {
        Query q = m_conexao.open(
            QStringLiteral("SELECT %1 AS CODIGO FROM %2 WHERE %3 = :nome ORDER BY %1")
                .arg(QLatin1String(codeColumn), QLatin1String(table), QLatin1String(nameColumn)),
            {{QStringLiteral("nome"), QString::fromUtf8(name)}});
        if (q.eof())
            throw UserError(
                QStringLiteral("A tabela %1 não tem a linha %2, de que os dados de demonstração precisam.")
                    .arg(QLatin1String(table), QString::fromUtf8(name)));
        return q.value(QStringLiteral("CODIGO")).toLongLong();
    }

    // Day 0 is m_first and day m_days - 1 is today.
    QDate date(int day) const { return m_first.addDays(day); }

    // Catalogue branches come first and keep their own CNPJ; the extra ones get a CNPJ built from
    // a fixed company root, with their code as the establishment number. Codes are positions plus
    // one, so index i of m_branches and of m_areaCodes belongs to branch code i + 1.
    void writeBranches()
    {
        std::vector<Branch> all(std::begin(branches), std::end(branches));
        all.insert(all.end(), std::begin(moreBranches), std::end(moreBranches));
        Table t(*this, "FILIAL",
                {"CODIGO", "RAZAOSOCIAL", "FANTASIA", "CNPJ", "CEP", "ENDERECO", "NUMERO", "COMPLEMENTO",
                 "BAIRRO", "UF", "MUNICIPIO", "PAIS", "EMAIL", "FONE"});
        for (size_t i = 0; i < all.size(); ++i) {
            const Branch &b = all.at(i);
            const qint64 code = qint64(i) + 1;
            const QString registration = i < std::size(branches)
                                             ? QString::fromLatin1(b.cnpj)
                                             : cnpj(QStringLiteral("48301726"), int(code));
            // An empty complement, tested by its first character, is written as a null value.
            t << code << QString::fromLatin1(companyName) << QString::fromLatin1(b.fantasia) << registration
              << QString::fromLatin1(b.cep) << QString::fromLatin1(b.endereco) << b.numero
              << (*b.complemento ? QVariant(QString::fromLatin1(b.complemento)) : nullValue())
              << QString::fromLatin1(b.bairro) << QString::fromLatin1(b.uf)
              << QString::fromLatin1(b.municipio) << QStringLiteral("BRASIL") << QString::fromLatin1(b.email)
              << QString::fromLatin1(b.fone);
            m_branches.push_back({code, QString::fromLatin1(b.municipio), QString::fromLatin1(b.uf), {}});
            // The first two characters of FONE, used as the area code of staff phones at this
            // branch.
            m_areaCodes.push_back(QString::fromLatin1(b.fone).left(2));
        }
        t.done();
    }

    // Maps the vehicle's position to a percentage of the fleet and walks the running shares 35,
    // 60, 75, 90, 100. Example: with 20 vehicles, vehicle 7 is at 35 per cent, which is not below
    // 35, so it lands in branch 1.
    int branchOfVehicle(int vehicle) const
    {
        const int percent = int(qint64(vehicle) * 100 / m_options.vehicles);
        int upTo = 0;
        for (int b = 0; b < int(std::size(branchShare)); ++b) {
            upTo += branchShare[b];
            if (percent < upTo)
                return b;
        }
        // For every vehicle below m_options.vehicles, percent stays below 100, so the loop returns
        // first.
        return 0;
    }

    // Models get codes from 1 by position. The codes for the measure, the fuels, the owner kinds
    // and each kind's group, type and cost centre are read once, before the vehicles.
    void writeModelsAndVehicles()
    {
        std::vector<qint64> modelCodes;
        {
            Table t(*this, "MODELO",
                    {"CODMODELO", "MODELO", "QUANTIDADEESTEPE", "CODTIPOMODELO", "CODMARCA", "CODLAYOUT"});
            for (const Model &m : models) {
                modelCodes.push_back(qint64(modelCodes.size()) + 1);
                t << modelCodes.back() << QString::fromLatin1(m.modelo) << m.estepes
                  << codeOf("TIPOMODELO", "CODTIPOMODELO", "TIPOMODELO", m.tipoModelo)
                  << codeOf("MARCA", "CODMARCA", "MARCA", m.marca)
                  << codeOf("LAYOUTVEICULO", "CODLAYOUT", "DESCRICAO", m.layout);
            }
            t.done();
        }

        const qint64 km = codeOf("MEDIDA", "CODMEDIDA", "UNIDADEDEMEDIDA", "KM");
        // Kept for pricing and for every later fueling row.
        m_diesel = codeOf("COMBUSTIVEL", "CODCOMBUSTIVAL", "COMBUSTIVAL", "DIESEL S10");
        m_arla = codeOf("COMBUSTIVEL", "CODCOMBUSTIVAL", "COMBUSTIVAL", "ARLA 32");
        const qint64 own = codeOf("TIPOPROPRIETARIO", "CODTIPOPROPRIETARIO", "PROPRIETARIO", "PROPRIO");
        const qint64 aggregated =
            codeOf("TIPOPROPRIETARIO", "CODTIPOPROPRIETARIO", "PROPRIETARIO", "AGREGADO");
        // Indexed like vehicleKinds: group, type and cost-centre codes.
        std::vector<std::array<qint64, 3>> kindCodes; // grupo, tipo, centro de custo
        for (const VehicleKind &k : vehicleKinds)
            kindCodes.push_back(
                {codeOf("GRUPODEVEICULO", "CODGRUPOVEICULO", "GRUPO", k.grupo),
                 codeOf("TIPOVEICULO", "CODTIPOVEICULO", "TIPOVEICULO", k.tipo),
                 codeOf("CENTRODECUSTO", "CODCENTRODECUSTO", "CENTRODECUSTO", k.centroDeCusto)});

        Table t(*this, "VEICULO",
                {"CODVEICULO",
                 "VEICULO",
                 "CODMODELO",
                 "CODGRUPO",
                 "CODFILIAL",
                 "CODCENTRODECUSTO",
                 "SITUACAO",
                 "CODMEDIDA",
                 "CODCOMBUSTIVEL1",
                 "CAPACIDADE1",
                 "CODCOMBUSTIVEL2",
                 "CAPACIDADE2",
                 "CODTIPOPROPRIETARIO",
                 "NOMEPROPRIETARIO",
                 "PLACA",
                 "CIDADE",
                 "UF",
                 "RNTRCANTT",
                 "ANOFABRICADO",
                 "ANOMODELO",
                 "RENAVAM",
                 "CHASSI",
                 "CODTIPO",
                 "COR",
                 "MOTORIZADO"});
        const int firstYear = m_first.year();
        // Each vehicle draws from its own stream, so adding vehicles leaves the earlier ones
        // unchanged apart from their branch, which depends on the fleet size.
        for (int v = 0; v < m_options.vehicles; ++v) {
            Random random(m_options.seed, VehicleStream, quint64(v));
            const int kindIndex = int(&kindOf(v) - vehicleKinds);
            const VehicleKind &kind = kindOf(v);
            const int branch = branchOfVehicle(v);
            const qint64 code = v + 1;
            // Letters and digits in the plate's places spell the vehicle's number, so no two are alike.
            const QString placa = QStringLiteral("SV%1%2%3%4%5")
                                      .arg(QChar(u'A' + (v / 1000) % 26))
                                      .arg((v / 100) % 10)
                                      .arg(QChar(u'A' + (v / 10) % 10))
                                      .arg(v % 10)
                                      .arg((v * 3) % 10);
            // Built zero to eight years before the first year of the history; the model year is
            // the same or one later.
            const int built = firstYear - int(random.between(0, 8));
            // 92 vehicles in 100 are the company's own. The rest get an owner named by personName
            // counted down from 100000, while staff names count up from 0, and a random nine-digit
            // RNTRC.
            const bool isOwn = random.chance(92);
            const bool arla = kind.capacidade2 > 0;
            // Random draws happen in value order: the aggregated owner's RNTRC digits, then the
            // model year, then the colour, so an own vehicle draws fewer numbers. Capacities in
            // litres become hundredths, so 600 is written 600.00. RENAVAM and CHASSI grow with v
            // by fixed strides, so no two vehicles share them. MOTORIZADO is always 1 here.
            t << code
              << QStringLiteral("%1 - %2").arg(QLatin1String(kind.label)).arg(code, 3, 10, QLatin1Char('0'))
              << modelCodes.at(size_t(kind.model)) << kindCodes.at(size_t(kindIndex))[0]
              << m_branches.at(size_t(branch)).code << kindCodes.at(size_t(kindIndex))[2]
              << QStringLiteral("ATIVO") << km << m_diesel << hundredths(kind.capacidade1 * 100)
              << (arla ? m_arla : 0) << hundredths(kind.capacidade2 * 100) << (isOwn ? own : aggregated)
              << (isOwn ? QString::fromLatin1(companyName) : personName(100000 - v)) << placa
              << m_branches.at(size_t(branch)).municipio << m_branches.at(size_t(branch)).uf
              << (isOwn ? QString::fromLatin1(companyRntrc) : digits(random, 9)) << QDate(built, 1, 1)
              << QDate(built + int(random.between(0, 1)), 1, 1)
              << QStringLiteral("3%1").arg(qint64(v) * 9973 + 12345, 10, 10, QLatin1Char('0'))
              << QStringLiteral("9BW%1%2")
                     .arg(QChar(u'A' + kind.model))
                     .arg(qint64(v) * 7919 + 100000, 13, 10, QLatin1Char('0'))
              << kindCodes.at(size_t(kindIndex))[1] << QString::fromLatin1(random.pick(colours)) << 1;
            // The odometer grows with age: between 10000 and 120000 km times (age + 1) / 2. A
            // vehicle built five years before today's year starts between 30000 and 360000 km.
            m_vehicles.push_back(
                {code, placa, branch, kindIndex,
                 random.between(10000, 120000) * qint64(m_options.today.year() - built + 1) / 2});
        }
        t.done();
    }

    void writeStaff()
    {
        // Every vehicle has its own driver, and one in ten more stand in for them.
        const int drivers = m_options.vehicles + m_options.vehicles / 10 + 1;
        // Example: 100 vehicles give 111 drivers and 23 other employees. Drivers come first, so
        // driver e below the vehicle count is vehicle e's own, then the spares, then the others.
        const int others = m_options.vehicles / 5 + 3;
        Table people(*this, "FUNCIONARIO",
                     {"MATRICULA", "CODFILIAL", "NOME", "CPF", "RG", "OE", "DTNASCIMENTO", "ENDERECO",
                      "NUMERO", "BAIRRO", "MUNICIPIO", "UF", "FONE", "EMAIL", "FUNCAO", "COMISAO"});
        struct Licence {
            qint64 matricula;
            QString categoria, oe;
            QDate expires;
        };
        std::vector<Licence> licences;
        const QDate today = m_options.today;
        for (int e = 0; e < drivers + others; ++e) {
            Random random(m_options.seed, StaffStream, quint64(e));
            const bool driver = e < drivers;
            // A vehicle's own driver works at that vehicle's branch. Spares and other employees
            // are spread over the branches by e modulo their count.
            const int branch =
                e < m_options.vehicles ? m_vehicles.at(size_t(e)).branch : int(e % qint64(m_branches.size()));
            const BranchRef &b = m_branches.at(size_t(branch));
            // MATRICULA is e + 1, matching the positions in m_drivers that planTrips uses as
            // driver indices.
            const qint64 matricula = e + 1;
            const QString nome = personName(e);
            static const int commissions[] = {700, 750, 800, 900, 1000};
            // In hundredths of a per cent: 700 is written 7.00.
            const qint64 commission = driver ? commissions[random.between(0, 4)] : 0;
            // About half the staff get an e-mail built from the first and last words of the name;
            // the rest get a null value.
            const QString email = random.chance(50) ? QStringLiteral("%1.%2@gmail.com")
                                                          .arg(nome.section(QLatin1Char(' '), 0, 0).toLower(),
                                                               nome.section(QLatin1Char(' '), -1).toLower())
                                                    : QString();
            // RG is N.ddd.ddd-d with N from 1 to 12. Birth dates run from the start of 1962 to
            // about forty years later. The phone is the branch's area code, a dash, 9 and eight
            // random digits.
            people << matricula << b.code << nome << cpf(random)
                   << QStringLiteral("%1.%2.%3-%4")
                          .arg(random.between(1, 12))
                          .arg(digits(random, 3))
                          .arg(digits(random, 3))
                          .arg(digits(random, 1))
                   << QStringLiteral("SSP") << QDate(1962, 1, 1).addDays(random.between(0, 40 * 365))
                   << QString::fromLatin1(random.pick(streets)) << random.between(10, 4999)
                   << QString::fromLatin1(random.pick(districts)) << b.municipio << b.uf
                   << QStringLiteral("%1-9%2").arg(m_areaCodes.at(size_t(branch)), digits(random, 8))
                   << (email.isEmpty() ? nullValue() : QVariant(email))
                   << (driver ? QStringLiteral("MOTORISTA") : QString::fromLatin1(random.pick(otherJobs)))
                   << hundredths(commission);
            if (driver)
                m_drivers.push_back({matricula, branch, commission});
            // Non-drivers hold B, each vehicle's own driver holds its kind's category, and spare
            // drivers hold E.
            const QString categoria =
                !driver ? QStringLiteral("B")
                : e < m_options.vehicles
                    ? QString::fromLatin1(vehicleKinds[m_vehicles.at(size_t(e)).kind].categoria)
                    : QStringLiteral("E");
            const QString oe = QStringLiteral("DET") + b.uf;
            // The current licence expires 1 to 60 months from today. Three people in ten also keep
            // an earlier licence, 6 to 60 months expired, with the same category and issuing body.
            licences.push_back({matricula, categoria, oe, today.addMonths(int(random.between(1, 60)))});
            // Some keep the licence they held before, long expired.
            if (random.chance(30))
                licences.push_back({matricula, categoria, oe, today.addMonths(-int(random.between(6, 60)))});
        }
        people.done();

        Table t(*this, "HABILITACAO",
                {"CODHABILITACAO", "CODFUNCIONARIO", "CATEGORIA", "DATAVENCIMENTO", "OE", "HABILITACAO"});
        // Codes run over all licences in the order collected. The licence number is derived from
        // the code, so code 1 gives 00001007907.
        qint64 code = 0;
        for (const Licence &l : licences) {
            ++code;
            t << code << l.matricula << l.categoria << l.expires << l.oe
              << QStringLiteral("%1").arg(code * 7907 + 1000000, 11, 10, QLatin1Char('0'));
        }
        t.done();
    }

    // Gate codes go into each branch's list for writeMovements, and item codes into m_items.
    void writeRegisters()
    {
        {
            Table t(*this, "PORTARIA", {"CODIGOPORTARIA", "CODFILIAL", "PORTARIA"});
            qint64 code = 0;
            for (const Gate &g : gates) {
                // Catalogue gates keep their site; codes run on across all branches.
                t << ++code << m_branches.at(size_t(g.site)).code << QString::fromLatin1(g.portaria);
                m_branches.at(size_t(g.site)).gates.push_back(code);
            }
            // Each extra branch gets two gates named after its municipality, such as <municipio> -
            // PATIO.
            for (size_t b = std::size(branches); b < m_branches.size(); ++b)
                for (const char *gate : {"PORTARIA PRINCIPAL", "PATIO"}) {
                    t << ++code << m_branches.at(b).code
                      << QStringLiteral("%1 - %2").arg(m_branches.at(b).municipio, QLatin1String(gate));
                    m_branches.at(b).gates.push_back(code);
                }
            t.done();
        }
        {
            Table t(*this, "ITEM", {"IDITEM", "ITEM"});
            for (const char *item : items) {
                // Item codes are positions plus one, in the order that itemCosts follows.
                m_items.push_back(qint64(m_items.size()) + 1);
                t << m_items.back() << QString::fromLatin1(item);
            }
            t.done();
        }
        writeSuppliers();
    }

    // Catalogue suppliers come first, then generated ones per kind. Only active suppliers enter
    // m_suppliers, so trips and postings never pick an inactive one.
    void writeSuppliers()
    {
        Table t(*this, "FORNECEDOR",
                {"IDFORNEC", "RAZAOSOCIAL", "FANTASIA", "CNPJ", "SITUACAO", "CEP", "ENDERECO", "CIDADE",
                 "PAIS", "UF"});
        qint64 code = 0;
        // Any kind not named in the chain falls into the workshops list.
        const auto add = [&](SupplierKind kind, bool active) {
            std::vector<qint64> *list = kind == SupplierKind::FuelStation  ? &m_suppliers.stations
                                        : kind == SupplierKind::Restaurant ? &m_suppliers.restaurants
                                        : kind == SupplierKind::TyreShop   ? &m_suppliers.tyreShops
                                        : kind == SupplierKind::CarWash    ? &m_suppliers.carWashes
                                                                           : &m_suppliers.workshops;
            if (active) {
                list->push_back(code);
                m_suppliers.all.push_back(code);
            }
        };
        for (const Supplier &s : suppliers) {
            t << ++code << QString::fromLatin1(s.razaoSocial) << QString::fromLatin1(s.fantasia)
              << QString::fromLatin1(s.cnpj) << QString::fromLatin1(s.situacao) << QString::fromLatin1(s.cep)
              << QString::fromLatin1(s.endereco) << QString::fromLatin1(s.cidade) << QStringLiteral("BRASIL")
              << QString::fromLatin1(s.uf);
            // A catalogue supplier is active when its situacao is exactly A.
            add(s.kind, QLatin1String(s.situacao) == QLatin1String("A"));
        }
        struct Kind {
            SupplierKind kind;
            int perHundredVehicles;
            const char *razao, *fantasia;
        };
        static const Kind kinds[] = {
            {SupplierKind::FuelStation, 20, "AUTO POSTO %1 %2 LTDA", "POSTO %1 %2"},
            {SupplierKind::Restaurant, 5, "RESTAURANTE %1 %2 LTDA", "RESTAURANTE %1 %2"},
            {SupplierKind::TyreShop, 3, "BORRACHARIA %1 %2 LTDA", "BORRACHARIA %1 %2"},
            {SupplierKind::CarWash, 2, "LAVA CAR %1 %2 LTDA", "LAVA CAR %1 %2"},
            {SupplierKind::Workshop, 5, "OFICINA MECANICA %1 %2 LTDA", "OFICINA %1 %2"},
        };
        static const char *const words[] = {"BOA VIAGEM", "DO TREVO",    "SAO CRISTOVAO",   "RODOVIARIO",
                                            "DA SERRA",   "BANDEIRANTE", "DO CAMINHONEIRO", "CENTRAL",
                                            "NOVA ERA",   "PONTO CERTO", "DO VALE",         "ESTRADA REAL"};
        int n = 0;
        for (const Kind &k : kinds) {
            // At least one of each kind. Example: 100 vehicles give 20 stations, 5 restaurants, 3
            // tyre shops, 2 car washes and 5 workshops.
            const int count = std::max(1, k.perHundredVehicles * m_options.vehicles / 100);
            for (int i = 0; i < count; ++i, ++n) {
                // n counts across every kind, so each generated supplier has its own stream index.
                Random random(m_options.seed, SupplierStream, quint64(n));
                // Word and city together name each supplier of a kind once.
                const QString word = QLatin1String(words[i % std::size(words)]);
                // The word cycles through the 12 words, and the city steps one further on each
                // round of words. Example: i = 0 is word 0 in city 0, and i = 12 is word 0 in city
                // 13.
                const City &city = cities.at(size_t((i / std::size(words) + i) % cities.size()));
                const QString cityName = QString::fromLatin1(city.name);
                // One supplier in twenty is inactive and stays out of the lists.
                const bool active = !random.chance(5);
                // CNPJ from eight random digits as establishment 1, CEP as ddddd-ddd, and an
                // address on a federal highway at a random km.
                t << ++code << QString::fromLatin1(k.razao).arg(word, cityName)
                  << QString::fromLatin1(k.fantasia).arg(word, cityName) << cnpj(digits(random, 8), 1)
                  << (active ? QStringLiteral("A") : QStringLiteral("I"))
                  << QStringLiteral("%1-%2").arg(digits(random, 5)).arg(digits(random, 3))
                  << QStringLiteral("RODOVIA BR-%1 KM %2")
                         .arg(random.between(101, 487))
                         .arg(random.between(1, 900))
                  << cityName << QStringLiteral("BRASIL") << QString::fromLatin1(city.uf);
                add(k.kind, active);
            }
        }
        t.done();
    }

    // Bank codes are positions plus one, and each account finds its bank by comparing names.
    void writeBanks()
    {
        std::vector<qint64> bankCodes;
        {
            Table t(*this, "BANCO", {"IDBANCO", "BANCO"});
            for (const char *bank : banks) {
                bankCodes.push_back(qint64(bankCodes.size()) + 1);
                t << bankCodes.back() << QString::fromLatin1(bank);
            }
            t.done();
        }
        Table t(*this, "CONTA", {"IDCONTA", "IDBANCO", "AGENCIA", "CONTA", "DESCRICAO", "TITULAR"});
        for (const Account &a : accounts) {
            const auto bank = std::find_if(std::begin(banks), std::end(banks),
                                           [&](const char *b) { return qstrcmp(b, a.banco) == 0; });
            // A bank name not in banks leaves the search at the end, and at() then throws
            // std::out_of_range.
            const qint64 idBanco = bankCodes.at(size_t(bank - std::begin(banks)));
            const qint64 idConta = qint64(m_accounts.size()) + 1;
            t << idConta << idBanco << QString::fromLatin1(a.agencia) << QString::fromLatin1(a.conta)
              << QStringLiteral("AG:%1 CONTA:%2").arg(QLatin1String(a.agencia), QLatin1String(a.conta))
              << QString::fromLatin1(companyName);
            // The office's own cash boxes belong to their branch.
            const int branch = qstrcmp(a.agencia, "CTBA") == 0   ? Curitiba
                               : qstrcmp(a.agencia, "JLLE") == 0 ? Joinville
                                                                 : -1;
            // writePostings reads these by position: accounts 0 to 2 for most postings, 3 and 4
            // for the rest.
            m_accounts.push_back({idConta, idBanco, branch});
        }
        t.done();
    }

    // ----- trips

    void planTrips()
    {
        // Every vehicle makes the same number of trips.
        const int perVehicle = FleetGenerator::tripsPerVehicleYear * m_options.years;
        // Number of spare drivers, vehicles / 10 + 1.
        const int spares = int(m_drivers.size()) - m_options.vehicles;
        m_trips.reserve(size_t(perVehicle) * size_t(m_options.vehicles));
        for (int v = 0; v < m_options.vehicles; ++v) {
            Random random(m_options.seed, TimelineStream, quint64(v));
            const VehicleKind &kind = vehicleKinds[m_vehicles.at(size_t(v)).kind];
            auto distance = std::vector<qint64>(size_t(perVehicle));
            auto duration = std::vector<int>(size_t(perVehicle));
            qint64 busy = 0;
            for (int t = 0; t < perVehicle; ++t) {
                // Distance falls within the kind's range. Duration is one day per full 650 km,
                // plus a day on one trip in ten. Example: 1400 km takes 2 days, or 3, and 300 km
                // returns the same day unless the extra day is drawn.
                distance[size_t(t)] = random.between(kind.shortestTrip, kind.longestTrip);
                duration[size_t(t)] = int(distance[size_t(t)] / 650) + (random.chance(10) ? 1 : 0);
                busy += duration[size_t(t)];
            }
            // Trips cannot take more days than there are; shorten the longest ones first.
            for (int t = 0; busy > m_days - 1 && t < perVehicle; ++t)
                while (duration[size_t(t)] > 0 && busy > m_days - 1) {
                    // Cuts one day at a time from the first trip onward, each down to zero if
                    // needed, until busy fits in m_days - 1.
                    --duration[size_t(t)];
                    --busy;
                }
            // The idle days fall at random between the trips, and after the last.
            std::vector<int> gap(size_t(perVehicle) + 1, 0);
            // Each idle day goes into one of perVehicle + 1 gaps: gap t comes before trip t and
            // the last gap after the final trip. Gaps plus durations add up to m_days - 1.
            for (qint64 idle = m_days - 1 - busy; idle > 0; --idle)
                ++gap[size_t(random.between(0, perVehicle))];
            // One vehicle in six is on the road today: its last trip has left and not come back.
            const bool onTheRoad = random.chance(17);
            if (onTheRoad) {
                // The trailing gap moves before the last trip, so that trip runs up to the last
                // day and stays open.
                gap[size_t(perVehicle) - 1] += gap[size_t(perVehicle)];
                gap[size_t(perVehicle)] = 0;
            }

            int day = 0;
            qint64 km = m_vehicles.at(size_t(v)).initialKm;
            const size_t first = m_trips.size();
            for (int t = 0; t < perVehicle; ++t) {
                day += gap[size_t(t)];
                TripPlan plan{};
                plan.vehicle = v;
                // When there are spares, about 12 trips in 100 go to a random spare; otherwise the
                // vehicle's own driver at index v drives.
                plan.driver = spares > 0 && random.chance(12)
                                  ? m_options.vehicles + int(random.between(0, spares - 1))
                                  : v;
                plan.leave = day;
                // The next trip leaves on this return day plus its gap, which may be the same day.
                plan.back = day + duration[size_t(t)];
                // The yard and the way to the loading dock add a few km between trips.
                plan.kmLeave = km + random.between(0, 25);
                plan.kmBack = plan.kmLeave + distance[size_t(t)];
                // Only the last trip of a vehicle on the road is open.
                plan.open = onTheRoad && t == perVehicle - 1;
                km = plan.kmBack;
                day = plan.back;
                m_trips.push_back(plan);
            }
            // Runs before sorting, while this vehicle's trips are the last ones in m_trips, so t +
            // 1 is its next trip and the end of the vector marks its last.
            for (size_t t = first; t < m_trips.size(); ++t) {
                TripPlan &plan = m_trips[t];
                const bool last = t + 1 == m_trips.size();
                plan.nextLeave = last ? m_days - 1 : m_trips[t + 1].leave;
                // After the last trip, the yard adds a few more km.
                plan.nextKm = last ? plan.kmBack + random.between(0, 25) : m_trips[t + 1].kmLeave;
            }
        }
        // Trips are numbered in the order they left, as the office saved them.
        std::stable_sort(m_trips.begin(), m_trips.end(), [](const TripPlan &a, const TripPlan &b) {
            // Sorted by leave day, with ties broken by vehicle. Position i becomes IDVIAGEM i + 1
            // and the index of the trip's Detail and Trip streams, so changing this order
            // renumbers and redraws every trip.
            return a.leave != b.leave ? a.leave < b.leave : a.vehicle < b.vehicle;
        });
    }

    // A pump price of the day, in tenths of a cent per litre, as the pumps show it.
    qint64 pricePerLitre(qint64 fuel, int day, Random &random) const
    {
        // Prices rose through the years and swung with the market.
        const double swing = std::sin(double(day) / 140.0) * 0.35;
        const double years = double(day) / 365.0;
        // Example for diesel on day 0: base 5.10, swing 0, plus -0.150 to 0.150, giving 4950 to
        // 5250 tenths of a cent. ARLA starts at 3.20 and rises 0.08 a year, diesel 0.18.
        const double base = fuel == m_arla ? 3.20 + years * 0.08 : 5.10 + years * 0.18;
        const double reais = base + swing + double(random.between(-150, 150)) / 1000.0;
        // In tenths of a cent per litre, truncated.
        return qint64(reais * 1000.0);
    }

    // Rounds to the cent. Example: 500.00 litres (50000 hundredths) at 5100 tenths of a cent give
    // (255000000 + 500) / 1000 = 255000 cents.
    FuelingRow fueling(const TripPlan &plan, int day, qint64 km, qint64 fuel, qint64 litres100, bool paid,
                       bool onTrip, Random &random) const
    {
        const qint64 mills = pricePerLitre(fuel, day, random);
        // Litres with two decimals times the price with three, rounded to the cent.
        const qint64 cents = (litres100 * mills + 500) / 1000;
        // Trips fuel at a random active station. Yard fuelings always use the same station for a
        // given vehicle, chosen by its index.
        const qint64 supplier =
            onTrip ? random.pick(m_suppliers.stations)
                   : m_suppliers.stations.at(size_t(plan.vehicle) % m_suppliers.stations.size());
        return {day,
                km,
                fuel,
                litres100,
                cents,
                supplier,
                m_drivers.at(size_t(plan.driver)).matricula,
                random.between(100000, 999999),
                paid,
                onTrip};
    }

    // The fuelings and ARLA top-ups at one stop, for the km run since the last one.
    void stop(TripDetail &d, const TripPlan &plan, int day, qint64 km, qint64 run, bool paid, bool onTrip,
              Random &random) const
    {
        const VehicleKind &kind = vehicleKinds[m_vehicles.at(size_t(plan.vehicle)).kind];
        // Litres in hundredths: the km run divided by consumption, plus or minus 5 litres, clamped
        // between 20 litres and a full tank. Example: a tractor doing 250 km per 100 litres that
        // ran 600 km takes 24000 hundredths, 240 litres, give or take 5.
        const qint64 litres100 =
            std::clamp<qint64>(run * 10000 / kind.kmPer100Litres + random.between(-500, 500), 2000,
                               qint64(kind.capacidade1) * 100);
        d.fuelings.push_back(fueling(plan, day, km, m_diesel, litres100, paid, onTrip, random));
        // ARLA 32 is added at about half the stops of vehicles with its tank: a twentieth of the
        // diesel plus up to 3 litres, clamped between 5 litres and the tank size.
        if (kind.capacidade2 > 0 && random.chance(55)) {
            const qint64 arla100 = std::clamp<qint64>(litres100 / 20 + random.between(0, 300), 500,
                                                      qint64(kind.capacidade2) * 100);
            d.fuelings.push_back(fueling(plan, day, km, m_arla, arla100, paid, onTrip, random));
        }
    }

    // A pure function of the plan and its index. writeAdvances, writeFuelings and writeExpenses
    // each call it for the same trip and get the same rows, because the stream depends only on
    // seed and index and the draws follow a fixed order.
    TripDetail detail(size_t index) const
    {
        const TripPlan &plan = m_trips.at(index);
        Random random(m_options.seed, DetailStream, quint64(index));
        TripDetail d;
        const int lastDay = m_days - 1;
        // Same rule writeTrips uses for FECHADO: the trip has returned, more than five days before
        // the last day.
        d.closed = !plan.open && plan.back < lastDay - 5;
        d.advance = random.chance(85);
        // Fuel dates and expenses of an open trip run up to the last day.
        const int until = plan.open ? lastDay : plan.back;

        // Fuel stops spread along the way; the date follows the km run.
        const int stops = int(random.between(2, 5));
        std::vector<qint64> at;
        for (int s = 0; s < stops; ++s)
            at.push_back(plan.kmLeave + random.between(1, plan.kmBack - plan.kmLeave));
        std::sort(at.begin(), at.end());
        // The first stop covers the run since a fueling 50 to 300 km before leaving.
        qint64 previous = plan.kmLeave - random.between(50, 300);
        for (qint64 km : at) {
            // The day grows with the km run. Example: leaving on day 10 with until on day 12, from
            // 1000 to 1600 km, a stop at 1300 km falls on day 10 + 300 * 3 / 601 = day 11.
            const int day = plan.leave + int((km - plan.kmLeave) * (until - plan.leave + 1) /
                                             (plan.kmBack - plan.kmLeave + 1));
            // Paid from the advance at about one stop in four, and only when there is an advance.
            stop(d, plan, std::min(day, until), km, km - previous, d.advance && random.chance(25), true,
                 random);
            previous = km;
        }
        const int expenses = int(random.between(1, 7));
        for (int e = 0; e < expenses; ++e) {
            // Weighted pick of an item. Example: 70 is past PEDAGIO's 34, leaving 36, then past
            // ALIMENTACAO's 30, leaving 6, which is not past PERNOITE's 6, so item 2 is chosen.
            int pick = int(random.between(1, 100));
            size_t item = 0;
            while (pick > itemCosts[item].weight) {
                pick -= itemCosts[item].weight;
                ++item;
            }
            const ItemCost &cost = itemCosts[item];
            const qint64 quantity = random.between(1, cost.maxQuantity);
            // The total is the quantity times one unit price drawn from the item's range.
            const qint64 cents = quantity * random.between(cost.lowestCents, cost.highestCents);
            const char *name = items[item];
            // Items not named below keep from null and get supplier 0.
            const std::vector<qint64> *from = nullptr;
            if (qstrcmp(name, "ALIMENTACAO") == 0 || qstrcmp(name, "PERNOITE") == 0)
                from = random.chance(60) ? &m_suppliers.restaurants : &m_suppliers.stations;
            else if (qstrcmp(name, "BORRACHARIA") == 0)
                from = &m_suppliers.tyreShops;
            else if (qstrcmp(name, "LAVAGEM") == 0)
                from = &m_suppliers.carWashes;
            else if (qstrcmp(name, "ESTACIONAMENTO") == 0)
                from = &m_suppliers.stations;
            else if (qstrcmp(name, "OLEO LUBRIFICANTE") == 0 || qstrcmp(name, "MANUTENCAO MECANICA") == 0 ||
                     qstrcmp(name, "PECAS") == 0)
                from = &m_suppliers.workshops;
            // The day is any day of the trip, and the quantity goes in hundredths, so 3 is written
            // as 300. An expense is paid from the advance in 85 cases of 100 when there is an
            // advance.
            d.expenses.push_back({int(random.between(plan.leave, until)), m_items.at(item), quantity * 100,
                                  cents, from && !from->empty() ? random.pick(*from) : 0,
                                  d.advance && random.chance(85)});
        }
        // Fuelings between this trip and the next: at the branch's own pump, in the yard.
        if (!plan.open && random.chance(55)) {
            // Falls between the return and the next trip, at a km between the two odometers, for a
            // run of 100 to 600 km. It is never paid from the advance and is written without the
            // trip.
            const int day = int(random.between(plan.back, plan.nextLeave));
            const qint64 km = random.between(plan.kmBack, plan.nextKm);
            stop(d, plan, day, km, random.between(100, 600), false, false, random);
        }

        for (const FuelingRow &f : d.fuelings)
            d.paidCents += f.paid ? f.cents : 0;
        for (const ExpenseRow &e : d.expenses)
            d.paidCents += e.paid ? e.cents : 0;
        if (d.advance) {
            // Rounded to R$ 50, about what the trip turned out to need.
            d.advanceCents =
                std::max<qint64>(20000, d.paidCents * random.between(90, 130) / 100 / 5000 * 5000);
            // Given on the leaving day.
            d.advanceDay = plan.leave;
            // Settled zero to four days after the return, never after the last day; open or recent
            // trips keep -1.
            if (d.closed)
                d.settledDay = std::min(lastDay, plan.back + int(random.between(0, 4)));
        }
        return d;
    }

    void writeTrips()
    {
        Table t(
            *this, "VIAGEM",
            {"IDVIAGEM", "CODFILIAL", "PLACA", "CODFUNC", "ROTA", "SITUACAO", "OBS", "VLFRETE", "COMISSAO"});
        for (size_t i = 0; i < m_trips.size(); ++i) {
            const TripPlan &plan = m_trips[i];
            Random random(m_options.seed, TripStream, quint64(i));
            const VehicleRef &vehicle = m_vehicles.at(size_t(plan.vehicle));
            const BranchRef &branch = m_branches.at(size_t(vehicle.branch));
            // ROTA reads <branch municipio>/<uf> X <city>/<uf> for a random city.
            const City &to = random.pick(cities);
            const bool closed = !plan.open && plan.back < m_days - 1 - 5;
            // Kind 4, the pick-up, carries no freight, so its VLFRETE is 0. Other kinds earn 550
            // to 900 cents per km, so 1000 km at 700 is written 7000.00.
            const bool freight = vehicle.kind != 4;
            // The commission is the driver's, copied onto the trip as the trip record does.
            t << qint64(i) + 1 << branch.code << vehicle.placa << m_drivers.at(size_t(plan.driver)).matricula
              << QStringLiteral("%1/%2 X %3/%4")
                     .arg(branch.municipio, branch.uf, QLatin1String(to.name), QLatin1String(to.uf))
              << (closed ? QStringLiteral("FECHADO") : QStringLiteral("ABERTO"))
              << (random.chance(10)
                      ? QVariant(QString::fromLatin1(tripNotes[random.between(0, std::size(tripNotes) - 1)]))
                      : nullValue())
              << (hundredths(freight ? (plan.kmBack - plan.kmLeave) * random.between(550, 900) : 0))
              << hundredths(m_drivers.at(size_t(plan.driver)).commission);
        }
        t.done();
    }

    void writeMovements()
    {
        Table t(*this, "MOVIMENTAPORTARIA",
                {"IDMOVIMENTACAO", "IDVIAGEM", "KMSAIDA", "DATASAIDA", "IDPOTARIASAIDA", "DATAENTRADA",
                 "KMENTRADA", "IDPORTARIAENTRADA"});
        for (size_t i = 0; i < m_trips.size(); ++i) {
            const TripPlan &plan = m_trips[i];
            const std::vector<qint64> &gatesOfBranch =
                m_branches.at(size_t(m_vehicles.at(size_t(plan.vehicle)).branch)).gates;
            // The leaving gate cycles with the trip index, and the entry gate moves on every third
            // trip. Example with two gates: trip index 4 leaves by the first and returns by the
            // second.
            const qint64 out = gatesOfBranch.at(i % gatesOfBranch.size());
            const qint64 in = gatesOfBranch.at((i / 3) % gatesOfBranch.size());
            // IDMOVIMENTACAO equals IDVIAGEM: one movement per trip.
            const qint64 id = qint64(i) + 1;
            // A trip still on the road is saved as the trip record saves it: no return date, km and gate 0.
            if (plan.open)
                t << id << id << plan.kmLeave << date(plan.leave) << out
                  << QVariant(QMetaType::fromType<QDate>()) << 0 << 0;
            else
                t << id << id << plan.kmLeave << date(plan.leave) << out << date(plan.back) << plan.kmBack
                  << in;
        }
        t.done();
    }

    void writeAdvances()
    {
        Table t(*this, "ADIANTAMENTO",
                {"IDADIANTAMENTO", "IDVIAGEM", "VALORADIANTAMENTO", "OBS", "DATAADIANTAMENTO", "DATAACERTO",
                 "VALORGASTO"});
        // A typed empty date, for the advance and settlement dates that a trip may lack.
        const QVariant noDate(QMetaType::fromType<QDate>());
        for (size_t i = 0; i < m_trips.size(); ++i) {
            // Recomputed from the trip's stream; only the advance, its amounts and its days are
            // used here.
            const TripDetail d = detail(i);
            const qint64 id = qint64(i) + 1;
            // A trip saved without an advance still has its (empty) advance row, as the trip record writes
            // it.
            if (!d.advance)
                t << id << id << nullValue() << nullValue() << noDate << noDate << nullValue();
            else
                t << id << id << hundredths(d.advanceCents)
                  << QStringLiteral("ADIANTAMENTO PARA DESPESAS DE VIAGEM") << date(d.advanceDay)
                  << (d.settledDay < 0 ? noDate : QVariant(date(d.settledDay))) << hundredths(d.paidCents);
        }
        t.done();
    }

    void writeFuelings()
    {
        Table t(*this, "ABASTECIMENTO",
                {"IDABS", "IDVIAGEM", "CODFILIAL", "CODVEICULO", "DATA", "HODOMETRO", "COMBUSTIVEL", "QTDE",
                 "CODFORNEC", "CODFUNC", "NUMDOC", "PAGOADIANTAMENTO", "VALORTOTAL"});
        // A typed empty IDVIAGEM for yard fuelings.
        const QVariant noTrip(QMetaType::fromType<qint64>());
        // Fueling ids run on across all trips, in trip order and then in the order detail()
        // produced them.
        qint64 id = 0;
        for (size_t i = 0; i < m_trips.size(); ++i) {
            const TripPlan &plan = m_trips[i];
            const VehicleRef &vehicle = m_vehicles.at(size_t(plan.vehicle));
            for (const FuelingRow &f : detail(i).fuelings)
                t << ++id << (f.onTrip ? QVariant(qint64(i) + 1) : noTrip)
                  << m_branches.at(size_t(vehicle.branch)).code << vehicle.code << date(f.day) << f.km
                  << f.fuel << hundredths(f.centilitres) << f.supplier << f.driver << f.numDoc
                  << (f.paid ? QStringLiteral("S") : QStringLiteral("N")) << hundredths(f.cents);
        }
        t.done();
    }

    void writeExpenses()
    {
        Table t(
            *this, "DESPESA",
            {"IDDESPESA", "IDVIAGEM", "DATA", "CODITEM", "QTDE", "VALOR", "CODFORNEC", "PAGOADIANTAMENTO"});
        // Expense ids run on across trips in the same way.
        qint64 id = 0;
        for (size_t i = 0; i < m_trips.size(); ++i)
            for (const ExpenseRow &e : detail(i).expenses)
                t << ++id << qint64(i) + 1 << date(e.day) << e.item << hundredths(e.quantity)
                  << hundredths(e.cents) << e.supplier
                  << (e.paid ? QStringLiteral("S") : QStringLiteral("N"));
        t.done();
    }

    void writePostings()
    {
        Table t(*this, "TRANSACOES",
                {"IDTRANSACOES", "FILIAL", "BANCO", "CONTA", "IDDESTINATARIO", "TIPODESTINATARIO", "VALOR",
                 "DATA", "DESCRICAO", "TIPOOPERACAO"});
        // Operation (TIPOOPERACAOBANCO.ID), how often of 100, sign, and the range of its amount in reais.
        struct Operation {
            int id, weight, sign;
            qint64 lowest, highest;
        };
        // Weights add up to 100, like the item costs, so the same walk picks an operation. Amounts
        // are in reais and become cents below.
        static const Operation operations[] = {
            {4, 30, -1, 200, 25000}, {8, 15, -1, 100, 3000}, {1, 10, 1, 2000, 40000},
            {7, 20, 1, 1500, 30000}, {2, 8, 1, 2000, 40000}, {6, 5, -1, 1000, 20000},
            {3, 5, -1, 200, 2000},   {5, 7, -1, 10, 90},
        };
        // The number of postings scales with vehicles and years.
        const qint64 count =
            qint64(FleetGenerator::postingsPerVehicleYear) * m_options.vehicles * m_options.years;
        // Office hours, 08:00 to 18:00, spread evenly over the days so that numbers follow the clock.
        const qint64 seconds = qint64(m_days) * 36000;
        // Seconds per posting, at least one. Example: 365 days give 13140000 seconds, and 13140
        // postings give a step of 1000.
        const qint64 step = std::max<qint64>(1, seconds / count);
        for (qint64 n = 0; n < count; ++n) {
            Random random(m_options.seed, PostingStream, quint64(n));
            // Posting n falls at its even share of the seconds plus up to one step, so the numbers
            // follow the time.
            const qint64 at = n * seconds / count + random.between(0, step - 1);
            // Each day has 36000 seconds. Example: at = 40000 is day 1, 08:00 plus 4000 seconds,
            // that is 09:06:40.
            const QDateTime when(date(int(at / 36000)), QTime(8, 0).addSecs(int(at % 36000)));
            int pick = int(random.between(1, 100));
            const Operation *op = operations;
            while (pick > op->weight) {
                pick -= op->weight;
                ++op;
            }
            // Eight postings in ten go to accounts 0 to 2 and the rest to 3 and 4, by position in
            // the catalogue's accounts.
            const AccountRef &account = random.chance(80) ? m_accounts.at(size_t(random.between(0, 2)))
                                                          : m_accounts.at(size_t(random.between(3, 4)));
            // A cash box posts for its own branch; other accounts post for a random branch.
            const int branch =
                account.branch >= 0 ? account.branch : int(random.between(0, qint64(m_branches.size()) - 1));
            // Signed cents, with outflows negative. Example: operation 5 moves 10 to 90 reais,
            // written -10.00 to -90.00.
            const qint64 cents = op->sign * random.between(op->lowest * 100, op->highest * 100);
            qint64 counterparty = 0;
            // Kind 2 with counterparty 0 stays for receipts and transfers. Kind 1 goes with
            // supplier payments and fees, and kind 3 with a driver's matricula.
            int kind = 2;
            QString description;
            switch (op->id) {
            case 4:
                // A random active supplier of any kind.
                counterparty = random.pick(m_suppliers.all);
                kind = 1;
                description = QStringLiteral("PAGAMENTO NF %1 - FORNECEDOR %2")
                                  .arg(random.between(1000, 999999))
                                  .arg(counterparty);
                break;
            case 8:
            case 3:
                // Any driver, own or spare.
                counterparty =
                    m_drivers.at(size_t(random.between(0, qint64(m_drivers.size()) - 1))).matricula;
                kind = 3;
                description = op->id == 8
                                  ? QStringLiteral("ACERTO DE VIAGEM - MOTORISTA %1").arg(counterparty)
                                  : QStringLiteral("SAQUE PARA ADIANTAMENTO DE VIAGEM");
                break;
            case 1:
            case 7:
            case 2:
                description =
                    QStringLiteral("RECEBIMENTO DE FRETE CTE %1").arg(random.between(10000, 999999));
                break;
            case 6:
                description = QStringLiteral("TRANSFERENCIA ENTRE CONTAS");
                break;
            default:
                kind = 1;
                description = QStringLiteral("TARIFA BANCARIA");
                break;
            }
            t << n + 1 << m_branches.at(size_t(branch)).code << account.idBanco << account.idConta
              << counterparty << kind << hundredths(cents) << when << description << op->id;
        }
        t.done();
    }

    // References to the FleetGenerator's options and callback; the Generator lives only inside
    // fill, while they exist.
    const FleetGenerator::Options &m_options;
    TConexao m_conexao;
    const FleetGenerator::Progress &m_progress;
    const QDate m_first;
    const int m_days;
    // Appended by each Table::done, in writing order.
    DemoData::Summary m_summary;

    std::vector<BranchRef> m_branches;
    std::vector<QString> m_areaCodes;
    std::vector<VehicleRef> m_vehicles;
    std::vector<DriverRef> m_drivers;
    Suppliers m_suppliers;
    std::vector<qint64> m_items;
    std::vector<AccountRef> m_accounts;
    std::vector<TripPlan> m_trips;
    // Fuel codes read in writeModelsAndVehicles and compared in pricePerLitre.
    qint64 m_diesel = 0, m_arla = 0;
};

} // namespace

FleetGenerator::FleetGenerator(const Options &options, TConexao conexao)
    : m_options(options), m_conexao(std::move(conexao))
{
}

// Writes inside one transaction after refusing a filled database. After the commit it analyzes
// each written table and reports that step to the progress callback as ANALYZE with 0 rows.
DemoData::Summary FleetGenerator::fill() const
{
    DemoData::Summary summary;
    {
        // Scoped so that the Transaction object is gone before ANALYZE runs.
        Transaction transaction(m_conexao);
        DemoData::refuseFilledDatabase(m_conexao);
        summary = Generator(m_options, m_conexao, m_progress).run();
        transaction.commit();
    }
    // The planners need statistics for tables that grew from nothing (SQLite keeps them in sqlite_stat1).
    // Table by table: a bare ANALYZE on PostgreSQL would also visit the server's shared catalogues.
    QElapsedTimer timer;
    timer.start();
    // One ANALYZE per table in the summary; the names are the generator's own constants.
    for (const auto &written : summary)
        m_conexao.execute(QStringLiteral("ANALYZE %1").arg(written.first));
    if (m_progress)
        m_progress(QStringLiteral("ANALYZE"), 0, double(timer.nsecsElapsed()) / 1e9);
    return summary;
}
