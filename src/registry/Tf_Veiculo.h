#pragma once

#include "VehicleStore.h"
#include "app/Screen.h"
#include "common/uFuncoes.h"

#include <QString>

class DateEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class UpperCaseComboBox;
class UpperCaseEdit;

// The vehicle form. The vehicle search prepares it (operacao, codveiculo, limpaTela,
// preencheComboBox and the controls) and shows it modally; "Salvar" inserts a new vehicle
// (operacao 0) or rewrites the one opened, then reloads the search.
class Tf_Veiculo : public Screen {
    Q_OBJECT
public:
    Tf_Veiculo(ScreenRegistry &registry, Ui &ui);

    // 0: a new vehicle, which gets its code when it is saved; anything else: the vehicle codveiculo.
    int operacao = 0;
    // The opened vehicle's code; for a new one the code it would get now, replaced by the one
    // the save takes.
    qint64 codveiculo = 0;

    // "Informações"
    QTabWidget *cxPageControl1;
    UpperCaseEdit *edtVeiculo;
    QLineEdit *edtModelo; // read-only: the model picker writes it
    QToolButton *cxButton2;
    UpperCaseComboBox *cbEmpresa;
    UpperCaseComboBox *cbCentrodecusto;
    UpperCaseComboBox *cbGrupoVeiculo;
    UpperCaseComboBox *cbSituacao;
    // "Controle"
    QTabWidget *cxPageControl2;
    QCheckBox *ckMotorizado;
    UpperCaseComboBox *cbMedida;
    // "Combustivel Principal"
    QTabWidget *cxPageControl3;
    UpperCaseComboBox *cbCombustivel1;
    UpperCaseEdit *edtCapacidade1;
    // "Combustivel Secundario"
    QTabWidget *cxPageControl4;
    UpperCaseComboBox *cbCombustivel2;
    UpperCaseEdit *edtCapacidade2;
    // "Documentação"
    QTabWidget *cxPageControl5;
    UpperCaseComboBox *cbTipoProprietario;
    UpperCaseEdit *edtProprietario;
    UpperCaseEdit *edtPlaca;
    UpperCaseEdit *edtCidade;
    UpperCaseEdit *edtUF;
    UpperCaseEdit *edtANTT;
    DateEdit *dtFabricacao;
    DateEdit *dtModelo;
    UpperCaseEdit *edtRenavam;
    UpperCaseEdit *edtChassi;
    QComboBox *cbTipo; // editable, not upper case
    UpperCaseEdit *edtCor;

    QPushButton *Button1;

    // Empties every field and list text (not the items), checks "Motorizado".
    void limpaTela();
    // Fills the eight lists from their tables.
    void preencheComboBox();
    // The code a new vehicle would get now (highest plus one, 1 for none).
    qint64 retonaIDVeiculo() const;

public slots:
    // "Salvar"
    void Button1Click();
    // The button beside the model: opens the model picker.
    void cxButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    void preencheComboFilial();
    void preencheComboCentroDeCusto();
    void preencheComboGrupoVeiculo();
    void preencheComboUnidadeMedida();
    void preencheComboCombustivelPrincipal();
    void preencheComboCombustivelSecundario();
    void preencheComboTipoProprietario();
    void preencheComboTipoVeiculo();

    qint64 retornaIDModelo() const;
    qint64 retornaGrupoIdVeiculo() const;
    qint64 retornaIDFilial() const;
    qint64 retornaIDCentroDeCusto() const;
    qint64 retornaIDUnidadeMedida() const;
    qint64 retornaIDCombustivelPrincipal() const;
    qint64 retornaIDCombustivelSecundario() const;
    qint64 retornaIDTipoProprietario() const;
    qint64 retornaIDTipoVeiculo() const;
    int retornaChebox() const;

    // False when the first empty required field was reported: nothing written.
    bool conferirObrigatorios();
    // Every value read and checked before anything is written; throws UserError.
    Vehicle lerVeiculo() const;
    // False when the database refused the row: its message was shown, the form stays as typed.
    bool insert();
    bool updateVeiculo();

    VehicleStore m_store;
    uFuncoes::TFuncoes f_Funcoes;
};
