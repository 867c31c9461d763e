/*
 * Checks the main menu screen through one ScreenFixture built for the whole class, whose FakeUi
 * records each request to show a screen. One data table lists, for each menu, the captions a user
 * can reach, in order. A second table lists every entry by object name with its caption,
 * visibility state, slot name and expected Ui request. For each entry row the test checks caption,
 * reachability, visibility and enabled state, fires the entry and compares the Ui log. Because the
 * fixture is shared and init only clears the log, every screen a row opens is closed before the
 * next row.
 */
#include "FakeUi.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/UnbuiltScreen.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// Walks the menu's actions in their own order and keeps the text of those that reachable()
// accepts, so the result can be compared to an ordered caption list; a menu with no reachable
// entry gives an empty list.
QStringList reachableCaptions(const QWidget *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        if (reachable(action))
            captions << action->text();
    return captions;
}

// A sub-menu is found by its QMenu, an entry by its QAction; both stand for the entry.
QAction *entry(QObject *screen, const QString &name)
{
    // findChild searches all descendants, so a sub-menu at any depth is found, and a QMenu with
    // the row's name is preferred over an action with that name.
    if (auto *menu = screen->findChild<QMenu *>(name))
        return menu->menuAction();
    // Entries that are not sub-menus are plain QActions, looked up by object name with the shared
    // find helper.
    return find<QAction>(screen, name);
}

} // namespace

class Tf_PrincipalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    // Valid only between initTestCase and cleanupTestCase, since m_app is empty outside them.
    Tf_Principal *menu() const { return m_app->registry.f_Principal; }

private slots:
    // The menu changes no data, so one set of screens serves every case.
    void initTestCase()
    {
        // Built once: screens opened in one row stay alive for the next, so each row must close
        // what it opened, as the end of everyEntry does.
        m_app = std::make_unique<ScreenFixture>();
        // Shown once for the whole class; every row checks the same visible menu window.
        menu()->show();
    }

    // Runs before every data row, so the log and calls[0] read in everyEntry hold only what the
    // current row caused.
    void init() { m_app->ui.clear(); }

    // Releases the fixture and all its screens together after the last row.
    void cleanupTestCase() { m_app.reset(); }

    void userSeesOnlyTheShownEntries_data()
    {
        // menu holds the object name of the menu bar or of a QMenu; captions holds the reachable
        // texts expected, in order.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("menu bar") << "MainMenu1" << QStringList{"Cadastros", "Financeiro", "Abastecimento",
                                                                "Viagem",    "Relatorios", "Sair"};
        QTest::newRow("Cadastros") << "Cadastros1"
                                   << QStringList{"Empresa", "Funcionario", "Veiculo",   "Fornecedor",
                                                  "Itens",   "Portaria",    "Financeiro"};
        QTest::newRow("Cadastros/Veiculo") << "Veiculo1" << QStringList{"Veiculo"};
        QTest::newRow("Cadastros/Itens") << "Itens1" << QStringList{"Item"};
        // Sub-menus are found by object name, which can differ from the caption: Banco1 is
        // captioned Financeiro.
        QTest::newRow("Cadastros/Financeiro") << "Banco1" << QStringList{"Banco", "Conta"};
        QTest::newRow("Financeiro") << "Financeiro1" << QStringList{"Transações Bancária"};
        QTest::newRow("Relatorios") << "Relatorios1"
                                    << QStringList{"Faturamento Por Veiculo", "Análise da Frota"};
    }

    void userSeesOnlyTheShownEntries()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, captions);
        // The whole list is compared at once, so an extra, missing or reordered entry each fails
        // the row.
        QCOMPARE(reachableCaptions(find(this->menu(), menu)), captions);
    }

    void everyEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("state"); // shown, hidden, hidden+disabled, or inside a hidden menu
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("shows"); // what the Ui was asked to show
        // Each row is named after the entry's object name so a failure points straight at it;
        // handler and shows default to empty for menus and for entries without a slot.
        const auto row = [](const char *name, const char *caption, const char *state,
                            const char *handler = "", const char *shows = "") {
            // The caption is decoded as UTF-8 so accented captions such as Documentação compare
            // equal to the action's text.
            QTest::newRow(name) << name << QString::fromUtf8(caption) << state << handler << shows;
        };
        row("Cadastros1", "Cadastros", "shown");
        row("Empresa1", "Empresa", "shown", "Empresa1Click", "modeless f_Empresa");
        row("Funcionario1", "Funcionario", "shown", "Funcionario1Click", "modeless f_EditaFuncionario");
        row("Veiculo1", "Veiculo", "shown");
        row("Veiculo2", "Veiculo", "shown", "Veiculo2Click", "modeless F_ConsultaVeiculo");
        // hidden+disabled entries still have a slot: the test invokes it by name, and it must
        // still ask the Ui for its screen.
        row("Documentao1", "Documentação", "hidden+disabled", "Documentao1Click", "modeless f_CDocumentacao");
        row("Fornecedor1", "Fornecedor", "shown", "Fornecedor1Click", "modeless f_FornecedorConsulta");
        row("Itens1", "Itens", "shown");
        row("Item1", "Item", "shown", "Item1Click", "modeless f_itemConsulta");
        // A hidden entry that becomes enabled once made visible; this is the only difference from
        // hidden+disabled.
        row("Pneu1", "Pneu / Componentes", "hidden", "Pneu1Click", "modeless f_CPneu");
        row("Portaria1", "Portaria", "shown", "Portaria1Click", "modeless f_CPortaria");
        row("Bomba1", "Bomba Interna", "hidden+disabled", "Bomba1Click", "modeless f_CBombaInterna");
        row("Banco1", "Financeiro", "shown");
        // Banco2 is the first row whose request is modal; the logged text carries the mode in
        // front of the screen name.
        row("Banco2", "Banco", "shown", "Banco2Click", "modal f_CadastraBanco");
        row("Conta1", "Conta", "shown", "Conta1Click", "modal f_CadastraConta");
        row("Financeiro1", "Financeiro", "shown");
        row("ransaes1", "Transações Bancária", "shown", "ransaes1Click", "modal f_TransacoesFinanceira");
        row("MovimentodePortaria1", "Movimento de Portaria", "hidden+disabled", "MovimentodePortaria1Click",
            "modeless f_MovimentoPortaria");
        row("Abastecimento1", "Abastecimento", "shown", "Abastecimento1Click", "modeless f_CAbastecimento1");
        // Hidden with no handler: nothing is triggered or invoked, so the Ui log must stay empty.
        row("Despesas1", "Despesas", "hidden+disabled");
        row("Manuteno1", "Manutenção", "hidden+disabled", "Manuteno1Click", "modeless f_Manutencao");
        row("Viagem1", "Viagem", "shown", "Viagem1Click", "modeless f_ViagemPesquisa");
        row("ControledeEstoque1", "Controle de Estoque", "hidden+disabled");
        // inside hidden: the action itself is visible, because the state doesn't start with
        // hidden, yet it must not be reachable, because it is not shown.
        row("Pneu3", "Pneu", "inside hidden");
        row("Componentes2", "Componentes", "inside hidden");
        row("BombaInterna1", "Bomba Interna", "inside hidden");
        row("EntradaporXML1", "Entrada por XML", "inside hidden");
        row("Pneu2", "Controle de Documentação", "hidden+disabled");
        row("Agendamento1", "Gerenciamento de Vencimentos", "inside hidden");
        row("Multas1", "Infrações", "inside hidden");
        row("Sinistros1", "Sinistros", "hidden+disabled");
        row("Relatorios1", "Relatorios", "shown");
        row("FaturamentoPorVeiculo1", "Faturamento Por Veiculo", "shown", "FaturamentoPorVeiculo1Click",
            "modal f_Relatorio");
        row("AnaliseDaFrota1", "Análise da Frota", "shown", "AnaliseDaFrota1Click",
            "modeless f_FleetAnalysis");
        // Shown but with no handler and no screen: the row neither triggers nor invokes anything,
        // so it checks only the caption and state and expects an empty log.
        row("Sair1", "Sair", "shown");
    }

    void everyEntry()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, state);
        QFETCH(QString, handler);
        QFETCH(QString, shows);
        QAction *action = entry(menu(), name);
        QCOMPARE(action->text(), caption);
        // Only shown entries may be reachable; hidden and inside-hidden rows all expect false.
        QCOMPARE(reachable(action), state == QLatin1String("shown"));
        const bool hidden = state.startsWith(QLatin1String("hidden"));
        // Covers both hidden and hidden+disabled; an inside-hidden entry keeps its own action
        // visible.
        QCOMPARE(action->isVisible(), !hidden);
        if (hidden) {
            // Qt reports every invisible action disabled; the entry's own state shows once visible.
            action->setVisible(true);
            QCOMPARE(action->isEnabled(), state != QLatin1String("hidden+disabled"));
            // Hidden again so that later rows and the menu-bar captions test see the table's
            // visibility, because the menu is shared.
            action->setVisible(false);
        }
        // A shown entry that opens a screen is fired as a user would fire it, with trigger(); an
        // entry the user cannot reach is called by slot name through the meta-object, so its
        // handler must be a slot or invokable.
        if (state == QLatin1String("shown") && !shows.isEmpty())
            trigger(action);
        else if (!handler.isEmpty())
            QVERIFY(QMetaObject::invokeMethod(menu(), qPrintable(handler)));
        // Exactly one request with mode and screen name, or none when the row expects no screen.
        QCOMPARE(m_app->ui.log(), shows.isEmpty() ? QStringList() : QStringList{shows});
        if (!shows.isEmpty()) {
            // Index 0 is this row's request, because init cleared the log before the row.
            QWidget *screen = m_app->ui.calls[0].screen;
            QVERIFY(screen->isVisible());
            // Every opened screen must have a title and a normal window frame, not a frameless
            // one.
            QVERIFY(!screen->windowTitle().isEmpty());
            QVERIFY(!screen->windowFlags().testFlag(Qt::FramelessWindowHint));
            // Done with it, as a user is before choosing the next entry: a modal screen blocks the menu.
            // A screen not built yet says so and closes by its own button.
            if (auto *unbuilt = qobject_cast<UnbuiltScreen *>(screen)) {
                QVERIFY(unbuilt->lblAviso->isVisible());
                QCOMPARE(unbuilt->lblAviso->text(),
                         QStringLiteral("Esta tela ainda não está disponível nesta versão do Vantrel."));
                // Closed through its own button, as a user would; afterwards it must be hidden.
                click(unbuilt->btnFechar);
                QVERIFY(!screen->isVisible());
            } else {
                // Built screens are closed directly rather than through any button of theirs.
                screen->close();
            }
        }
    }
};

VANTREL_TEST(Tf_PrincipalTest, Database)

#include "Tf_PrincipalTest.moc"
