#pragma once

// The demonstration company's fixed rows, shared by the small demo and the fleet generator.
// Reference rows (fuels, groups, brands...) are named, not numbered, and looked up by their
// exact name, as the screens do.
namespace demo {

enum Site { Curitiba, Joinville };

inline constexpr const char *companyName = "TRANSPORTADORA SERRA AZUL LTDA";
inline constexpr const char *companyRntrc = "048215736";

struct Branch {
    const char *fantasia, *cnpj, *cep, *endereco;
    int numero;
    const char *complemento, *bairro, *uf, *municipio, *email, *fone;
};

inline constexpr Branch branches[] = {
    {"MATRIZ CURITIBA", "48.301.726/0001-90", "81460-000", "RUA JOAO BETTEGA", 3500, "BARRACAO 2",
     "CIDADE INDUSTRIAL", "PR", "CURITIBA", "matriz@serraazul.com.br", "41-33451200"},
    {"FILIAL JOINVILLE", "48.301.726/0002-71", "89239-270", "RUA DONA FRANCISCA", 8300, "GALPAO B",
     "DISTRITO INDUSTRIAL", "SC", "JOINVILLE", "joinville@serraazul.com.br", "47-34671800"},
};

struct Model {
    const char *modelo;
    int estepes;
    const char *tipoModelo, *marca, *layout;
};

inline constexpr Model models[] = {
    {"SCANIA R 450 6X2", 1, "CAVALO MECANICO", "SCANIA", "6X2"},
    {"VOLVO FH 540 6X4", 1, "CAVALO MECANICO", "VOLVO", "6X4"},
    {"MERCEDES-BENZ ACTROS 2651 6X4", 1, "CAVALO MECANICO", "MERCEDES-BENZ", "6X4"},
    {"VW CONSTELLATION 24.280 6X2", 1, "CAMINHAO RIGIDO", "VOLKSWAGEN", "6X2"},
    {"FORD RANGER XLS 2.2 4X2", 1, "UTILITARIO", "FORD", "4X2"},
    {"RANDON SR GRANELEIRO 3 EIXOS", 2, "SEMIRREBOQUE", "RANDON", "3 EIXOS"},
    {"LIBRELATO SR BAU 3 EIXOS", 2, "SEMIRREBOQUE", "LIBRELATO", "3 EIXOS"},
    {"FACCHINI SR SIDER 3 EIXOS", 2, "SEMIRREBOQUE", "FACCHINI", "3 EIXOS"},
};

struct Gate {
    Site site;
    const char *portaria;
};

// The trip screen finds a gate back by its name alone, so the names say the branch.
inline constexpr Gate gates[] = {
    {Curitiba, "CURITIBA - PORTARIA PRINCIPAL"},
    {Curitiba, "CURITIBA - PATIO DE CARRETAS"},
    {Joinville, "JOINVILLE - PORTARIA PRINCIPAL"},
    {Joinville, "JOINVILLE - DOCAS"},
};

inline constexpr const char *items[] = {
    "PEDAGIO",        "ALIMENTACAO", "PERNOITE",          "BORRACHARIA",         "LAVAGEM",
    "ESTACIONAMENTO", "CHAPA",       "OLEO LUBRIFICANTE", "MANUTENCAO MECANICA", "PECAS",
};

// What a supplier sells, for the fleet generator to pick one that fits a fueling or an expense.
enum class SupplierKind { FuelStation, Restaurant, TyreShop, CarWash, Workshop };

struct Supplier {
    const char *razaoSocial, *fantasia, *cnpj, *situacao, *cep, *endereco, *cidade, *uf;
    SupplierKind kind;
};

inline constexpr Supplier suppliers[] = {
    {"AUTO POSTO GRALHA AZUL LTDA", "POSTO GRALHA AZUL", "07.156.239/0001-02", "A", "83707-000",
     "RODOVIA BR-277 KM 112", "ARAUCARIA", "PR", SupplierKind::FuelStation},
    {"COMERCIO DE COMBUSTIVEIS TRES FRONTEIRAS LTDA", "POSTO TRES FRONTEIRAS", "19.384.852/0001-58", "A",
     "89239-899", "RODOVIA BR-101 KM 41", "JOINVILLE", "SC", SupplierKind::FuelStation},
    {"RESTAURANTE PARADA DO TROPEIRO LTDA", "RESTAURANTE PARADA DO TROPEIRO", "28.551.047/0001-62", "A",
     "84043-000", "RODOVIA BR-376 KM 506", "PONTA GROSSA", "PR", SupplierKind::Restaurant},
    {"BORRACHARIA E RECAPAGEM PNEUSUL LTDA", "PNEUSUL", "33.720.416/0001-33", "A", "81450-010",
     "RUA PEDRO GUSSO 2650", "CURITIBA", "PR", SupplierKind::TyreShop},
    {"LAVACAO CAMINHAO LIMPO LTDA", "LAVACAO CAMINHAO LIMPO", "09.663.185/0001-99", "A", "89219-600",
     "RUA DOUTOR JOAO COLIN 5120", "JOINVILLE", "SC", SupplierKind::CarWash},
    {"OFICINA DIESEL IRMAOS WEBER LTDA", "DIESEL WEBER", "41.772.503/0001-62", "A", "89219-510",
     "RUA SANTA CATARINA 2890", "JOINVILLE", "SC", SupplierKind::Workshop},
    // Closed down: kept for its history, hidden from the expense lists.
    {"POSTO E RESTAURANTE ESTRELA DO SUL LTDA", "POSTO ESTRELA DO SUL", "22.690.441/0001-03", "I",
     "83800-000", "RODOVIA BR-116 KM 148", "MANDIRITUBA", "PR", SupplierKind::FuelStation},
};

inline constexpr const char *banks[] = {"BANCO DO BRASIL", "ITAU", "CAIXA ECONOMICA", "CAIXA INTERNA"};

struct Account {
    const char *banco, *agencia, *conta;
};

inline constexpr Account accounts[] = {
    {"BANCO DO BRASIL", "1234", "56789-0"},    {"ITAU", "0412", "23456-7"},
    {"CAIXA ECONOMICA", "1983", "00045821-3"}, {"CAIXA INTERNA", "CTBA", "001"},
    {"CAIXA INTERNA", "JLLE", "001"},
};

} // namespace demo
