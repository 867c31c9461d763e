#pragma once

#include "SupplierStore.h"
#include "app/Screen.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QTabWidget;
class UpperCaseEdit;

// The supplier form. The supplier search prepares it (operacao, codfornec, the controls) and
// shows it; "Salvar" inserts a new supplier (operacao 0) or changes the one opened.
class Tf_CFornecedor : public Screen {
    Q_OBJECT
public:
    Tf_CFornecedor(ScreenRegistry &registry, Ui &ui);

    // 0: a new supplier; anything else: the supplier codfornec.
    int operacao = 0;
    QString codfornec;

    QTabWidget *cxPageControl1;
    // "Informação"
    UpperCaseEdit *edtRazao;
    UpperCaseEdit *edtCNPJ;
    UpperCaseEdit *edtFantasia;
    QCheckBox *ckAtivo;
    // "Endereço"
    UpperCaseEdit *edtCep;
    UpperCaseEdit *edtCidade;
    UpperCaseEdit *edtPais;
    UpperCaseEdit *edtEndereco;
    UpperCaseEdit *edtUF;

    QPushButton *cxButton3;

    // False when a required field was missing: the warning was shown and nothing written.
    bool insertFornecedor();
    void update();
    QString retornaAtivo() const;
    QString retornaCodfornec() const;
    void limpatela();

public slots:
    void cxButton3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    // Every field read and checked against its column before anything is written; throws UserError.
    Supplier lerFornecedor() const;

    SupplierStore m_store;
};
