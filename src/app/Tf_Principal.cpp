/*
 * Builds the main menu bar, links each reachable entry to a handler that opens one screen from the
 * ScreenRegistry, and keeps the window's placement across runs. The constructor must run buildMenu
 * before connectHandlers, because on() needs the QAction pointers that buildMenu stores in the
 * members. Every screen is shown through the Ui object: Banco2, Conta1, ransaes1 and
 * FaturamentoPorVeiculo1 open through showModal, the rest through showModeless. Placement is
 * restored in setVisible and saved in hideEvent and the destructor, all keyed by the object name
 * f_Principal.
 */
#include "Tf_Principal.h"

#include "ScreenRegistry.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/WindowState.h"

#include <QHideEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// Works for both QMenuBar and QMenu, as each has addMenu. The object name can differ from the
// visible caption: Pneu2 is captioned Controle de Documentação.
template <typename Parent>
QMenu *subMenu(Parent *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// On a QMenuBar, addAction puts the action straight on the bar, as happens for Viagem1 and Sair1,
// with no submenu around it.
template <typename Parent>
QAction *entry(Parent *parent, const QString &name, const QString &caption)
{
    QAction *action = parent->addAction(caption);
    action->setObjectName(name);
    return action;
}

// Says whether a hidden entry also stays enabled; of the entries hidden below, only Pneu1 uses
// Enabled.
enum class Hidden { Enabled, Disabled };

// Hides the entry in every case; only the enabled flag depends on the state.
void hideEntry(QAction *action, Hidden state)
{
    action->setVisible(false);
    action->setEnabled(state == Hidden::Enabled);
}

} // namespace

Tf_Principal::Tf_Principal(ScreenRegistry &registry, Ui &ui) : m_registry(registry), m_ui(ui)
{
    setObjectName(QStringLiteral("f_Principal"));
    setWindowTitle(QStringLiteral("Vantrel"));
    buildMenu();
    connectHandlers();
}

// Saves only while still shown; once the window is hidden, hideEvent has already saved its
// placement.
Tf_Principal::~Tf_Principal()
{
    if (isVisible())
        windowstate::save(this, objectName());
}

// The !isVisible() test limits the restore to the hidden-to-shown change, so a repeated show() on
// a window already up never moves it again.
void Tf_Principal::setVisible(bool visible)
{
    // Maximised the first time, then where the user left it; placed before it shows, so that it never
    // flashes elsewhere.
    if (visible && !isVisible() && !windowstate::restore(this, objectName()))
        setWindowState(windowState() | Qt::WindowMaximized);
    QMainWindow::setVisible(visible);
}

// Only a hide the program itself asks for, such as close() from Sair1Click, saves the placement.
void Tf_Principal::hideEvent(QHideEvent *event)
{
    // A spontaneous hide is the window being minimised.
    if (!event->spontaneous())
        windowstate::save(this, objectName());
    QMainWindow::hideEvent(event);
}

// Each submenu is made before the entries added to it, and the order of the calls here is the
// order on screen.
void Tf_Principal::buildMenu()
{
    // menuBar() creates the window's bar on its first call and returns that same bar afterwards.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    Cadastros1 = subMenu(MainMenu1, QStringLiteral("Cadastros1"), QStringLiteral("Cadastros"));
    Empresa1 = entry(Cadastros1, QStringLiteral("Empresa1"), QStringLiteral("Empresa"));
    Funcionario1 = entry(Cadastros1, QStringLiteral("Funcionario1"), QStringLiteral("Funcionario"));
    // Veiculo1 is only a submenu; the vehicle screen itself hangs off Veiculo2 inside it.
    Veiculo1 = subMenu(Cadastros1, QStringLiteral("Veiculo1"), QStringLiteral("Veiculo"));
    Veiculo2 = entry(Veiculo1, QStringLiteral("Veiculo2"), QStringLiteral("Veiculo"));
    Documentao1 = entry(Veiculo1, QStringLiteral("Documentao1"), QStringLiteral("Documentação"));
    Fornecedor1 = entry(Cadastros1, QStringLiteral("Fornecedor1"), QStringLiteral("Fornecedor"));
    Itens1 = subMenu(Cadastros1, QStringLiteral("Itens1"), QStringLiteral("Itens"));
    Item1 = entry(Itens1, QStringLiteral("Item1"), QStringLiteral("Item"));
    Pneu1 = entry(Itens1, QStringLiteral("Pneu1"), QStringLiteral("Pneu / Componentes"));
    Portaria1 = entry(Cadastros1, QStringLiteral("Portaria1"), QStringLiteral("Portaria"));
    Bomba1 = entry(Cadastros1, QStringLiteral("Bomba1"), QStringLiteral("Bomba Interna"));
    // Banco1 is captioned Financeiro, like Financeiro1 further down, but the two are separate
    // menus: this one sits under Cadastros1, the other sits on the bar.
    Banco1 = subMenu(Cadastros1, QStringLiteral("Banco1"), QStringLiteral("Financeiro"));
    Banco2 = entry(Banco1, QStringLiteral("Banco2"), QStringLiteral("Banco"));
    Conta1 = entry(Banco1, QStringLiteral("Conta1"), QStringLiteral("Conta"));

    Financeiro1 = subMenu(MainMenu1, QStringLiteral("Financeiro1"), QStringLiteral("Financeiro"));
    ransaes1 = entry(Financeiro1, QStringLiteral("ransaes1"), QStringLiteral("Transações Bancária"));

    // These five entries sit directly on the bar, between the Financeiro1 and ControledeEstoque1
    // menus.
    MovimentodePortaria1 =
        entry(MainMenu1, QStringLiteral("MovimentodePortaria1"), QStringLiteral("Movimento de Portaria"));
    Abastecimento1 = entry(MainMenu1, QStringLiteral("Abastecimento1"), QStringLiteral("Abastecimento"));
    Despesas1 = entry(MainMenu1, QStringLiteral("Despesas1"), QStringLiteral("Despesas"));
    Manuteno1 = entry(MainMenu1, QStringLiteral("Manuteno1"), QStringLiteral("Manutenção"));
    Viagem1 = entry(MainMenu1, QStringLiteral("Viagem1"), QStringLiteral("Viagem"));

    ControledeEstoque1 =
        subMenu(MainMenu1, QStringLiteral("ControledeEstoque1"), QStringLiteral("Controle de Estoque"));
    Pneu3 = entry(ControledeEstoque1, QStringLiteral("Pneu3"), QStringLiteral("Pneu"));
    Componentes2 = entry(ControledeEstoque1, QStringLiteral("Componentes2"), QStringLiteral("Componentes"));
    BombaInterna1 =
        entry(ControledeEstoque1, QStringLiteral("BombaInterna1"), QStringLiteral("Bomba Interna"));
    EntradaporXML1 =
        entry(ControledeEstoque1, QStringLiteral("EntradaporXML1"), QStringLiteral("Entrada por XML"));

    Pneu2 = subMenu(MainMenu1, QStringLiteral("Pneu2"), QStringLiteral("Controle de Documentação"));
    Agendamento1 =
        entry(Pneu2, QStringLiteral("Agendamento1"), QStringLiteral("Gerenciamento de Vencimentos"));
    Multas1 = entry(Pneu2, QStringLiteral("Multas1"), QStringLiteral("Infrações"));

    Sinistros1 = entry(MainMenu1, QStringLiteral("Sinistros1"), QStringLiteral("Sinistros"));

    Relatorios1 = subMenu(MainMenu1, QStringLiteral("Relatorios1"), QStringLiteral("Relatorios"));
    FaturamentoPorVeiculo1 = entry(Relatorios1, QStringLiteral("FaturamentoPorVeiculo1"),
                                   QStringLiteral("Faturamento Por Veiculo"));
    AnaliseDaFrota1 =
        entry(Relatorios1, QStringLiteral("AnaliseDaFrota1"), QStringLiteral("Análise da Frota"));

    Sair1 = entry(MainMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"));

    // Hidden entries keep their handlers but stay out of the user's reach.
    hideEntry(Documentao1, Hidden::Disabled);
    hideEntry(Pneu1, Hidden::Enabled);
    hideEntry(Bomba1, Hidden::Disabled);
    hideEntry(MovimentodePortaria1, Hidden::Disabled);
    hideEntry(Despesas1, Hidden::Disabled);
    hideEntry(Manuteno1, Hidden::Disabled);
    // For a submenu the menuAction is hidden, which removes the whole submenu and everything in it
    // from the bar.
    hideEntry(ControledeEstoque1->menuAction(), Hidden::Disabled);
    hideEntry(Pneu2->menuAction(), Hidden::Disabled);
    hideEntry(Sinistros1, Hidden::Disabled);
}

// A member-function pointer lets one helper connect every entry. The connection's context is this,
// so Qt drops it when the window is destroyed. Each handler runs through m_ui.guard.
void Tf_Principal::on(QAction *action, void (Tf_Principal::*handler)())
{
    connect(action, &QAction::triggered, this, m_ui.guard([this, handler] { (this->*handler)(); }));
}

// Entries not listed here have no triggered handler: Despesas1, Sinistros1, and every entry under
// ControledeEstoque1 and Pneu2.
void Tf_Principal::connectHandlers()
{
    on(Empresa1, &Tf_Principal::Empresa1Click);
    on(Funcionario1, &Tf_Principal::Funcionario1Click);
    on(Veiculo2, &Tf_Principal::Veiculo2Click);
    on(Documentao1, &Tf_Principal::Documentao1Click);
    on(Fornecedor1, &Tf_Principal::Fornecedor1Click);
    on(Item1, &Tf_Principal::Item1Click);
    on(Pneu1, &Tf_Principal::Pneu1Click);
    on(Portaria1, &Tf_Principal::Portaria1Click);
    on(Bomba1, &Tf_Principal::Bomba1Click);
    on(Banco2, &Tf_Principal::Banco2Click);
    on(Conta1, &Tf_Principal::Conta1Click);
    on(ransaes1, &Tf_Principal::ransaes1Click);
    on(MovimentodePortaria1, &Tf_Principal::MovimentodePortaria1Click);
    on(Abastecimento1, &Tf_Principal::Abastecimento1Click);
    on(Manuteno1, &Tf_Principal::Manuteno1Click);
    on(Viagem1, &Tf_Principal::Viagem1Click);
    on(FaturamentoPorVeiculo1, &Tf_Principal::FaturamentoPorVeiculo1Click);
    on(AnaliseDaFrota1, &Tf_Principal::AnaliseDaFrota1Click);
    on(Sair1, &Tf_Principal::Sair1Click);
}

// consultaFilial is called on the company screen each time the entry is picked, before the screen
// shows.
void Tf_Principal::Empresa1Click()
{
    m_registry.f_Empresa->consultaFilial();
    m_ui.showModeless(m_registry.f_Empresa, this);
}

// Clears the registration, name and CPF fields and calls fechaConsultas before showing, so the
// employee screen opens without the previous search's values.
void Tf_Principal::Funcionario1Click()
{
    Tf_EditaFuncionario *funcionarios = m_registry.f_EditaFuncionario;
    funcionarios->edtMatricula->clear();
    funcionarios->edtFuncionario->clear();
    funcionarios->edtCpf->clear();
    funcionarios->fechaConsultas();
    m_ui.showModeless(funcionarios, this);
}

void Tf_Principal::Veiculo2Click()
{
    m_ui.showModeless(m_registry.F_ConsultaVeiculo, this);
}

void Tf_Principal::Documentao1Click()
{
    m_ui.showModeless(m_registry.f_CDocumentacao, this);
}

void Tf_Principal::Fornecedor1Click()
{
    m_ui.showModeless(m_registry.f_FornecedorConsulta, this);
}

void Tf_Principal::Item1Click()
{
    m_ui.showModeless(m_registry.f_itemConsulta, this);
}

void Tf_Principal::Pneu1Click()
{
    m_ui.showModeless(m_registry.f_CPneu, this);
}

void Tf_Principal::Portaria1Click()
{
    m_ui.showModeless(m_registry.f_CPortaria, this);
}

void Tf_Principal::Bomba1Click()
{
    m_ui.showModeless(m_registry.f_CBombaInterna, this);
}

void Tf_Principal::Banco2Click()
{
    m_ui.showModal(m_registry.f_CadastraBanco, this);
}

void Tf_Principal::Conta1Click()
{
    m_ui.showModal(m_registry.f_CadastraConta, this);
}

void Tf_Principal::ransaes1Click()
{
    m_ui.showModal(m_registry.f_TransacoesFinanceira, this);
}

void Tf_Principal::MovimentodePortaria1Click()
{
    m_ui.showModeless(m_registry.f_MovimentoPortaria, this);
}

void Tf_Principal::Abastecimento1Click()
{
    m_ui.showModeless(m_registry.f_CAbastecimento1, this);
}

void Tf_Principal::Manuteno1Click()
{
    m_ui.showModeless(m_registry.f_Manutencao, this);
}

void Tf_Principal::Viagem1Click()
{
    m_ui.showModeless(m_registry.f_ViagemPesquisa, this);
}

void Tf_Principal::FaturamentoPorVeiculo1Click()
{
    m_ui.showModal(m_registry.f_Relatorio, this);
}

void Tf_Principal::AnaliseDaFrota1Click()
{
    m_ui.showModeless(m_registry.f_FleetAnalysis, this);
}

// Closes only this window; the non-spontaneous hide that follows saves its placement through
// hideEvent.
void Tf_Principal::Sair1Click()
{
    close();
}
