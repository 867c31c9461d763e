#pragma once

#include "app/Screen.h"

#include <QString>

#include <optional>

class DataGrid;
class QLineEdit;
class QPushButton;
class UpperCaseEdit;
struct Branch;

// The company's branches: a grid of every branch, and the fields with which a new branch is
// registered (operacao 0) or the one clicked in the grid is changed (operacao 1).
class Tf_Empresa : public Screen {
    Q_OBJECT
public:
    Tf_Empresa(ScreenRegistry &registry, Ui &ui);

    int operacao = 0;

    // Tab "Empresa"
    UpperCaseEdit *edtRazao;
    UpperCaseEdit *edtFantasia;
    UpperCaseEdit *edtCnpj;
    // Tab "Endereço"
    UpperCaseEdit *edtCep;
    UpperCaseEdit *edtEndereco;
    UpperCaseEdit *edtNumero;
    UpperCaseEdit *edtComplemento;
    UpperCaseEdit *edtBairro;
    UpperCaseEdit *edtUF;
    UpperCaseEdit *edtMunicipio;
    UpperCaseEdit *edtPais;
    QLineEdit *edtEmail;
    UpperCaseEdit *edtDDD;
    UpperCaseEdit *edtFone;
    // Tab "Filial"
    DataGrid *cxGrid1;

    QPushButton *cxButton1;
    QPushButton *BtnSalva;

    // Reads the branches again (the grid's query closed and reopened).
    void consultaFilial();
    void preencheCampos(int row);
    void limpaCampos();

public slots:
    void FormActivate();
    void cxGrid1DBTableView1CellClick(int row);
    void cxButton1Click();
    void BtnSalvaClick();

private:
    void buildLayout();
    void connectHandlers();
    // The typed values, checked against their columns; throws UserError before anything is written.
    Branch lerFilial() const;
    void insereFilial();
    void alteraFilial();

    // The branch whose values the fields show in edit mode; the grid's current row may have moved.
    std::optional<qint64> m_codigo;
};
