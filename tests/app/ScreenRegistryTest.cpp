#include "ScreenFixture.h"
#include "TestRunner.h"

#include <QTest>

#include <memory>

using namespace testsupport;

class ScreenRegistryTest : public QObject {
    Q_OBJECT

private slots:
    void createsEveryScreenInOrder()
    {
        struct Expected {
            const char *instance;
            const char *className;
            QString caption;
        };
        const QList<Expected> expected{
            {"f_Login", "Tf_Login", "Vantrel"},
            {"f_Principal", "Tf_Principal", "Vantrel"},
            {"f_Modelo", "Tf_Modelo", "Modelo"},
            {"f_CadastraConta", "Tf_CadastraConta", "Cadastro de Conta / Banco"},
            {"f_CadastraBanco", "Tf_CadastraBanco", "Cadastro de Banco"},
            {"f_TransacoesFinanceira", "Tf_TransacoesFinanceira", "Transações Bancária"},
            {"f_Relatorio", "Tf_Relatorio", "Relatório"},
            {"f_ViagemPesquisa", "Tf_ViagemPesquisa", "Viagem"},
            {"f_Empresa", "Tf_Empresa", "Cadastro de Empresa"},
            {"f_EditaEmpresa", "Tf_EditaEmpresa", "Editar Empresa"},
            {"f_Funcionario", "Tf_Funcionario", "Cadastro de Funcionario"},
            {"f_CDocumentacao", "Tf_CDocumentacao", "Cadastro de Documentação"},
            {"f_CPneu", "Tf_CPneu", "Cadastro de Pneu / Componentes"},
            {"f_Componentes", "Tf_Componentes", "Cadastro de Componentes"},
            {"f_CFornecedor", "Tf_CFornecedor", "Cadastro de Fornecedor"},
            {"f_CPortaria", "Tf_CPortaria", "Cadastro de Portaria"},
            {"f_CBombaInterna", "Tf_CBombaInterna", "Cadastro de Bomba Interna"},
            {"f_Abastecimento", "Tf_Abastecimento", "Abastecimento"},
            {"f_Manutencao", "Tf_Manutencao", "Manutenção"},
            {"f_MovimentoPortaria", "Tf_MovimentoPortaria", "Movimento de Portaria"},
            {"f_EditaFuncionario", "Tf_EditaFuncionario", "Funcionario"},
            {"f_TipoDeTransporte", "Tf_TipoDeTransporte", "Cadastro de Modelo"},
            {"f_Veiculo", "Tf_Veiculo", "Cadastro de Veiculo"},
            {"f_CadastrodeViagem", "Tf_CadastrodeViagem", "Viagem"},
            {"F_ConsultaVeiculo", "TF_ConsultaVeiculo", "Veiculo"},
            {"f_FornecedorConsulta", "Tf_FornecedorConsulta", "Fornecedor"},
            {"f_CAbastecimento1", "Tf_CAbastecimento1", "Abastecimento"},
            {"f_Item", "Tf_Item", "Cadastro De Item"},
            {"f_itemConsulta", "Tf_itemConsulta", "Item"},
            {"f_CadastroConta", "Tf_CadastroConta", "Cadastro De Conta"},
            {"f_relacionaTransacao", "Tf_relacionaTransacao", "Relacionar Transação"},
            {"f_ConsultaForTrans", "Tf_ConsultaForTrans", "Consulta"},
            {"DataModule1", "TDataModule1", {}},
            {"f_LancarTransacao", "Tf_LancarTransacao", "Lançar Transação"},
            {"f_FleetAnalysis", "FleetAnalysis", "Análise da Frota"},
        };

        const ScreenFixture app;
        // Start-up builds only what the log-in window needs; the rest waits until first reached.
        app.registry.f_Login.get();
        QVERIFY(app.registry.f_Login.created());
        QVERIFY(!app.registry.f_Principal.created());
        QVERIFY(!app.registry.f_ViagemPesquisa.created());
        QVERIFY(!app.registry.f_LancarTransacao.created());
        const QList<QObject *> screens = app.registry.screens();
        QCOMPARE(screens.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Expected &e = expected[i];
            QObject *screen = screens[i];
            QCOMPARE(screen->objectName(), QLatin1String(e.instance));
            QCOMPARE(screen->metaObject()->className(), e.className);
            auto *window = qobject_cast<QWidget *>(screen);
            if (e.instance == QLatin1String("DataModule1")) {
                QVERIFY(!window);
                continue;
            }
            QVERIFY2(window && window->isWindow(), e.instance);
            QVERIFY2(!window->isVisible(), e.instance);
            QCOMPARE(window->windowTitle(), e.caption);
            // Every screen can be closed from its title bar.
            QVERIFY2(!window->windowFlags().testFlag(Qt::FramelessWindowHint), e.instance);
        }
        QCOMPARE(static_cast<QObject *>(app.registry.f_Login), screens.first());
        QCOMPARE(static_cast<QObject *>(app.registry.f_FleetAnalysis), screens.last());
    }
};

VANTREL_TEST(ScreenRegistryTest, Database)

#include "ScreenRegistryTest.moc"
