#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QMenuBar;
class ScreenRegistry;
class Ui;

// The main menu: a maximised window with only its menu bar, from which the user reaches
// every other screen. Hidden entries are never shown; their handlers exist because the
// entries carry them. Like the screens, it opens where the user left it.
class Tf_Principal : public QMainWindow {
    Q_OBJECT
public:
    Tf_Principal(ScreenRegistry &registry, Ui &ui);
    ~Tf_Principal() override;

    void setVisible(bool visible) override;

    QMenuBar *MainMenu1;
    QMenu *Cadastros1;
    QAction *Empresa1;
    QAction *Funcionario1;
    QMenu *Veiculo1;
    QAction *Veiculo2;
    QAction *Documentao1;
    QAction *Fornecedor1;
    QMenu *Itens1;
    QAction *Item1;
    QAction *Pneu1;
    QAction *Portaria1;
    QAction *Bomba1;
    QMenu *Banco1;
    QAction *Banco2;
    QAction *Conta1;
    QMenu *Financeiro1;
    QAction *ransaes1;
    QAction *MovimentodePortaria1;
    QAction *Abastecimento1;
    QAction *Despesas1;
    QAction *Manuteno1;
    QAction *Viagem1;
    QMenu *ControledeEstoque1;
    QAction *Pneu3;
    QAction *Componentes2;
    QAction *BombaInterna1;
    QAction *EntradaporXML1;
    QMenu *Pneu2;
    QAction *Agendamento1;
    QAction *Multas1;
    QAction *Sinistros1;
    QMenu *Relatorios1;
    QAction *FaturamentoPorVeiculo1;
    QAction *AnaliseDaFrota1;
    QAction *Sair1;

public slots:
    void Empresa1Click();
    void Funcionario1Click();
    void Veiculo2Click();
    void Documentao1Click();
    void Fornecedor1Click();
    void Item1Click();
    void Pneu1Click();
    void Portaria1Click();
    void Bomba1Click();
    void Banco2Click();
    void Conta1Click();
    void ransaes1Click();
    void MovimentodePortaria1Click();
    void Abastecimento1Click();
    void Manuteno1Click();
    void Viagem1Click();
    void FaturamentoPorVeiculo1Click();
    void AnaliseDaFrota1Click();
    void Sair1Click();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void buildMenu();
    void connectHandlers();
    void on(QAction *entry, void (Tf_Principal::*handler)());

    ScreenRegistry &m_registry;
    Ui &m_ui;
};
