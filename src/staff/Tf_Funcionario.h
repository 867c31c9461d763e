#pragma once

#include "EmployeeStore.h"
#include "app/Screen.h"

class DateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class UpperCaseEdit;

// The employee record form, shown modal over the employee search, which sets operacao and fills
// the controls first: 0 a new employee with the first licence, 1 a change of the employee,
// 2 a change of the licence, 3 a licence added to the employee.
class Tf_Funcionario : public Screen {
    Q_OBJECT
public:
    Tf_Funcionario(ScreenRegistry &registry, Ui &ui);

    int operacao = 0;
    // The employee and the licence the form was opened for (modes 1 to 3), so that a save changes
    // them whatever row the search shows by then.
    qint64 codfuncionario = 0;
    qint64 codhabilitacao = 0;

    QTabWidget *cxPageControl1;
    UpperCaseEdit *edtFilial;
    UpperCaseEdit *edtFantasia;
    UpperCaseEdit *edtNome;
    UpperCaseEdit *edtFuncao;
    UpperCaseEdit *edtCPF;
    UpperCaseEdit *edtRG;
    UpperCaseEdit *edtOE;
    DateEdit *dataNasc;
    UpperCaseEdit *edtEndereco;
    UpperCaseEdit *edtNumero;
    UpperCaseEdit *edtBairro;
    UpperCaseEdit *edtMunicipio;
    UpperCaseEdit *edtUF;
    UpperCaseEdit *edtDDD;
    UpperCaseEdit *edtFone;
    QLineEdit *edtEmail;
    UpperCaseEdit *edtComsissao;

    QTabWidget *cxPageControl2;
    UpperCaseEdit *edtHabilitacao;
    UpperCaseEdit *edtCategoria;
    DateEdit *dateVencimento;
    UpperCaseEdit *edtOECart;

    QPushButton *cxButton1;

    // Every field but the commission, which stays for the next employee.
    void limpaCampos();

public slots:
    void edtFilialExit();
    void cxButton1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    // The checks of "Salvar", in order; false once one has warned.
    bool camposObrigatorios();
    // Everything typed, read and checked before anything is written; throws UserError.
    Employee lerFuncionario() const;
    Licence lerHabilitacao() const;
    // Writes as operacao says; false when the user did not confirm.
    bool processodecadastro();
    bool confirma(const QString &pergunta);
    // Modes 1 to 3: tells, closes the form and refreshes the search's lists.
    void conclui(const QString &mensagem);

    EmployeeStore m_store;
};
