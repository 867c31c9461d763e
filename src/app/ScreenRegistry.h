#pragma once

#include "LayoutOnlyScreens.h"
#include "TDataModule1.h"
#include "Tf_Login.h"
#include "Tf_Principal.h"
#include "analytics/FleetAnalysis.h"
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
#include <QScopeGuard>
#include <QSet>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

class Ui;

// Owns every screen of the program, one instance each. A screen is created when it is first
// reached (through its member below, or screens()), so that start-up builds only the log-in
// window; screens reach one another only through the registry they were given, and the
// program's connection must be open already.
class ScreenRegistry {
public:
    // The member standing for one screen: creates it on first use, then always hands out the same one.
    template <typename T>
    class Lazy {
    public:
        explicit Lazy(ScreenRegistry *registry) : m_registry(registry)
        {
            registry->m_instances.push_back([this]() -> QObject * { return get(); });
        }
        Lazy(const Lazy &) = delete;
        Lazy &operator=(const Lazy &) = delete;

        T *get() const
        {
            if (m_object == nullptr)
                m_object = m_registry->create<T>();
            return m_object;
        }
        T *operator->() const { return get(); }
        operator T *() const { return get(); }
        // Whether the screen exists yet, without creating it.
        bool created() const { return m_object != nullptr; }

    private:
        ScreenRegistry *m_registry;
        mutable T *m_object = nullptr;
    };

    // Screens work on the given connection: the program's own, or a second one when a test
    // plays two users at once.
    explicit ScreenRegistry(Ui &ui, TConexao conexao = {}) : m_ui(ui), m_conexao(std::move(conexao)) {}
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry &) = delete;
    ScreenRegistry &operator=(const ScreenRegistry &) = delete;

    Ui &ui() const { return m_ui; }
    const TConexao &conexao() const { return m_conexao; }
    // Every screen and the data module, in the order of the members below; creates those not
    // created yet.
    QList<QObject *> screens() const;

private:
    template <typename T>
    T *create()
    {
        // A screen that reached itself while being built would be built twice.
        if (m_creating.contains(&typeid(T)))
            throw std::logic_error("ScreenRegistry: a screen reached itself while being created");
        m_creating.insert(&typeid(T));
        const auto done = qScopeGuard([this] { m_creating.remove(&typeid(T)); });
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
    std::vector<std::function<QObject *()>> m_instances;
    QSet<const std::type_info *> m_creating;

public:
    Lazy<Tf_Login> f_Login{this};
    Lazy<Tf_Principal> f_Principal{this};
    Lazy<Tf_Modelo> f_Modelo{this};
    Lazy<Tf_CadastraConta> f_CadastraConta{this};
    Lazy<Tf_CadastraBanco> f_CadastraBanco{this};
    Lazy<Tf_TransacoesFinanceira> f_TransacoesFinanceira{this};
    Lazy<Tf_Relatorio> f_Relatorio{this};
    Lazy<Tf_ViagemPesquisa> f_ViagemPesquisa{this};
    Lazy<Tf_Empresa> f_Empresa{this};
    Lazy<Tf_EditaEmpresa> f_EditaEmpresa{this};
    Lazy<Tf_Funcionario> f_Funcionario{this};
    Lazy<Tf_CDocumentacao> f_CDocumentacao{this};
    Lazy<Tf_CPneu> f_CPneu{this};
    Lazy<Tf_Componentes> f_Componentes{this};
    Lazy<Tf_CFornecedor> f_CFornecedor{this};
    Lazy<Tf_CPortaria> f_CPortaria{this};
    Lazy<Tf_CBombaInterna> f_CBombaInterna{this};
    Lazy<Tf_Abastecimento> f_Abastecimento{this};
    Lazy<Tf_Manutencao> f_Manutencao{this};
    Lazy<Tf_MovimentoPortaria> f_MovimentoPortaria{this};
    Lazy<Tf_EditaFuncionario> f_EditaFuncionario{this};
    Lazy<Tf_TipoDeTransporte> f_TipoDeTransporte{this};
    Lazy<Tf_Veiculo> f_Veiculo{this};
    Lazy<Tf_CadastrodeViagem> f_CadastrodeViagem{this};
    Lazy<TF_ConsultaVeiculo> F_ConsultaVeiculo{this};
    Lazy<Tf_FornecedorConsulta> f_FornecedorConsulta{this};
    Lazy<Tf_CAbastecimento1> f_CAbastecimento1{this};
    Lazy<Tf_Item> f_Item{this};
    Lazy<Tf_itemConsulta> f_itemConsulta{this};
    Lazy<Tf_CadastroConta> f_CadastroConta{this};
    Lazy<Tf_relacionaTransacao> f_relacionaTransacao{this};
    Lazy<Tf_ConsultaForTrans> f_ConsultaForTrans{this};
    Lazy<TDataModule1> DataModule1{this};
    Lazy<Tf_LancarTransacao> f_LancarTransacao{this};
    Lazy<FleetAnalysis> f_FleetAnalysis{this};
};
