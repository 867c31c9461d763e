#pragma once

#include "TripSearchStore.h"
#include "TripStore.h"
#include "app/Screen.h"
#include "common/uFuncoes.h"

#include <QString>

class DataGrid;
class DateEdit;
class QCheckBox;
class QPushButton;
class UpperCaseComboBox;
class UpperCaseEdit;

// The trip record: the trip's header, gate movement and advance, with its fuelings and expenses.
// The trip search prepares it (codviagem, operacao, the controls) and shows it; "Salva" inserts
// a new trip (operacao 0) or updates an existing one.
class Tf_CadastrodeViagem : public Screen {
    Q_OBJECT
public:
    Tf_CadastrodeViagem(ScreenRegistry &registry, Ui &ui);

    QString codviagem;
    int operacao = 0;
    // 0: the expense panel's "Salvar" adds a line; 1: it changes the line last clicked.
    int operacaoDespesa = 0;

    // Header
    UpperCaseEdit *edtFilial;
    UpperCaseEdit *edtFantasia;
    UpperCaseEdit *edtPlaca;
    UpperCaseEdit *edtVeiculo;
    UpperCaseComboBox *cbMotorista;
    UpperCaseEdit *edtRota;
    UpperCaseComboBox *cbSituacao;
    UpperCaseEdit *edtValorFrete;
    UpperCaseEdit *edtObserveViagem;

    // Advance
    DateEdit *dtAdiantamento;
    UpperCaseEdit *edtValorAdiantamento;
    UpperCaseEdit *edtValorGasto;
    UpperCaseEdit *edtValorRestante;
    DateEdit *edtDataAcerto;
    UpperCaseEdit *edtObservacaoAdiantamento;

    // Gate movement
    DateEdit *dataSaida;
    UpperCaseEdit *edtKmSaida;
    UpperCaseComboBox *cbPortariaSaida;
    UpperCaseComboBox *cbPortariaEntrada;
    UpperCaseEdit *edtKmEntrada;
    DateEdit *dataEntrada;

    // Fuelings
    DataGrid *DBGrid1;
    QPushButton *cxButton1;

    // Expenses
    DateEdit *dataDespesa;
    UpperCaseComboBox *cbItem;
    UpperCaseEdit *edtQtdeDespesas;
    UpperCaseEdit *edtValorDespesas;
    UpperCaseComboBox *cbFornecedor;
    QCheckBox *ckAdiantamentoDespesa;
    QPushButton *cxButton2;
    DataGrid *DBGrid2;

    QPushButton *btnSalvar;
    QPushButton *cxButton3;

    // The id a new trip would get now (read again when it is saved).
    QString retornacodviagem();
    void limpatela();
    void carregacomboBox();
    void atualizaAbastecimento(const QString &idViagem);
    void consultaDespesa(const QString &idViagem);
    // The trip id under which this trip's fuelings and expenses are stored right now: codviagem
    // for an existing trip; for a new one a draft id, reserved on first use and kept until the
    // trip is saved or discarded.
    qint64 idDosLancamentos();

public slots:
    void FormActivate();
    void edtFilialExit();
    void edtPlacaExit();
    void btnSalvarClick();
    void cxButton3Click();
    void cxButton1Click();
    void DBGrid1DblClick();
    void DBGrid1KeyUp(int key);
    void cxButton2Click();
    void DBGrid2CellClick();
    void DBGrid2KeyUp(int key);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void formataGrid();
    void formataGrid2();

    void attention(const QString &text);
    void confirmation(const QString &title, const QString &text);
    bool confirmaExclusao(const QString &text);
    // The checks of "Salva", in order; false once one has warned.
    bool camposObrigatorios();
    // Everything typed, read and converted before anything is written; throws UserError.
    TripRecord lerViagem() const;
    void insert(const TripRecord &viagem);
    void updateViagem(const TripRecord &viagem);
    void deletaTudo();
    // "Valor Gasto" and "Valor Restante" as the trip's fuelings and expenses stand now.
    void atualizaGasto(qint64 idViagem);
    // "Valor Restante": the advance typed less what was spent out of it.
    void mostraRestante();
    // When a new trip is left unsaved: its draft goes, after asking when it holds entries.
    // False when the user chose to stay.
    bool descartaRascunho();

    // Prepares the fueling entry for a fueling of this trip (mode 1 new, 2 change).
    void preparaAbastecimento(int codoperacao);
    void deleteAbastecimento();

    bool camposDespesa();
    Expense lerDespesa() const;
    void limpaDespesa();
    void deleteDespesa();

    uFuncoes::TFuncoes m_funcoes;
    TripStore m_trips;
    TripSearchStore m_busca;
    qint64 m_rascunho = 0;
    qint64 m_despesaEscolhida = 0;
    qint64 m_gasto = 0; // cents paid out of the advance, as last read
};
