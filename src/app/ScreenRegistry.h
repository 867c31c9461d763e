#pragma once

#include "LayoutOnlyScreens.h"
#include "TDataModule1.h"
#include "Tf_Login.h"
#include "Tf_Principal.h"
#include "db/TConexao.h"
#include "finance/Tf_CadastraBanco.h"
#include "finance/Tf_CadastraConta.h"
#include "finance/Tf_LancarTransacao.h"
#include "finance/Tf_TransacoesFinanceira.h"
#include "registry/TF_ConsultaVeiculo.h"
#include "registry/Tf_CFornecedor.h"
#include "registry/Tf_CPortaria.h"
#include "registry/Tf_EditaEmpresa.h"
#include "registry/Tf_Empresa.h"
#include "registry/Tf_FornecedorConsulta.h"
#include "registry/Tf_Item.h"
#include "registry/Tf_Modelo.h"
#include "registry/Tf_TipoDeTransporte.h"
#include "registry/Tf_Veiculo.h"
#include "registry/Tf_itemConsulta.h"
#include "reports/Tf_Relatorio.h"
#include "staff/Tf_EditaFuncionario.h"
#include "staff/Tf_Funcionario.h"
#include "trips/U_Abastecimento.h"
#include "trips/U_CAbastecimento.h"
#include "trips/U_CadastroViagem.h"
#include "trips/U_ViagemPesquisa.h"

#include <QList>

#include <memory>
#include <type_traits>
#include <vector>

class Ui;

// Owns every screen of the program, one instance each, created in the fixed order below
// (which is also the order of their creation handlers). Screens reach one another only
// through the registry they were given; the program's connection must be open already.
class ScreenRegistry {
public:
    // Screens work on the given connection: the program's own, or a second one when a test
    // plays two users at once.
    explicit ScreenRegistry(Ui &ui, TConexao conexao = {}) : m_ui(ui), m_conexao(std::move(conexao)) {}
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry &) = delete;
    ScreenRegistry &operator=(const ScreenRegistry &) = delete;

    Ui &ui() const { return m_ui; }
    const TConexao &conexao() const { return m_conexao; }
    // Every screen and the data module, in creation order.
    QList<QObject *> screens() const;

private:
    template <typename T>
    T *create()
    {
        std::unique_ptr<T> object;
        if constexpr (std::is_constructible_v<T, ScreenRegistry &, Ui &>)
            object = std::make_unique<T>(*this, m_ui);
        else
            object = std::make_unique<T>();
        T *raw = object.get();
        m_created.push_back(std::move(object));
        return raw;
    }

    Ui &m_ui;
    TConexao m_conexao;
    std::vector<std::unique_ptr<QObject>> m_created;

public:
    Tf_Login *const f_Login = create<Tf_Login>();
    Tf_Principal *const f_Principal = create<Tf_Principal>();
    Tf_Modelo *const f_Modelo = create<Tf_Modelo>();
    Tf_CadastraConta *const f_CadastraConta = create<Tf_CadastraConta>();
    Tf_CadastraBanco *const f_CadastraBanco = create<Tf_CadastraBanco>();
    Tf_TransacoesFinanceira *const f_TransacoesFinanceira = create<Tf_TransacoesFinanceira>();
    Tf_Relatorio *const f_Relatorio = create<Tf_Relatorio>();
    Tf_ViagemPesquisa *const f_ViagemPesquisa = create<Tf_ViagemPesquisa>();
    Tf_Empresa *const f_Empresa = create<Tf_Empresa>();
    Tf_EditaEmpresa *const f_EditaEmpresa = create<Tf_EditaEmpresa>();
    Tf_Funcionario *const f_Funcionario = create<Tf_Funcionario>();
    Tf_CDocumentacao *const f_CDocumentacao = create<Tf_CDocumentacao>();
    Tf_CPneu *const f_CPneu = create<Tf_CPneu>();
    Tf_Componentes *const f_Componentes = create<Tf_Componentes>();
    Tf_CFornecedor *const f_CFornecedor = create<Tf_CFornecedor>();
    Tf_CPortaria *const f_CPortaria = create<Tf_CPortaria>();
    Tf_CBombaInterna *const f_CBombaInterna = create<Tf_CBombaInterna>();
    Tf_Abastecimento *const f_Abastecimento = create<Tf_Abastecimento>();
    Tf_Manutencao *const f_Manutencao = create<Tf_Manutencao>();
    Tf_MovimentoPortaria *const f_MovimentoPortaria = create<Tf_MovimentoPortaria>();
    Tf_EditaFuncionario *const f_EditaFuncionario = create<Tf_EditaFuncionario>();
    Tf_TipoDeTransporte *const f_TipoDeTransporte = create<Tf_TipoDeTransporte>();
    Tf_Veiculo *const f_Veiculo = create<Tf_Veiculo>();
    Tf_CadastrodeViagem *const f_CadastrodeViagem = create<Tf_CadastrodeViagem>();
    TF_ConsultaVeiculo *const F_ConsultaVeiculo = create<TF_ConsultaVeiculo>();
    Tf_FornecedorConsulta *const f_FornecedorConsulta = create<Tf_FornecedorConsulta>();
    Tf_CAbastecimento1 *const f_CAbastecimento1 = create<Tf_CAbastecimento1>();
    Tf_Item *const f_Item = create<Tf_Item>();
    Tf_itemConsulta *const f_itemConsulta = create<Tf_itemConsulta>();
    Tf_CadastroConta *const f_CadastroConta = create<Tf_CadastroConta>();
    Tf_relacionaTransacao *const f_relacionaTransacao = create<Tf_relacionaTransacao>();
    Tf_ConsultaForTrans *const f_ConsultaForTrans = create<Tf_ConsultaForTrans>();
    TDataModule1 *const DataModule1 = create<TDataModule1>();
    Tf_LancarTransacao *const f_LancarTransacao = create<Tf_LancarTransacao>();
};
