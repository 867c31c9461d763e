#pragma once

#include "BankStore.h"
#include "app/Screen.h"

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class UpperCaseEdit;

// The company's bank accounts: registers a new one under a bank or deletes one.
class Tf_CadastraConta : public Screen {
    Q_OBJECT
public:
    Tf_CadastraConta(ScreenRegistry &registry, Ui &ui);

    // Shows "id - name" of each bank; the item data is the bank's IDBANCO.
    QComboBox *DBLookupComboBox1;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    UpperCaseEdit *Edit3;
    DataGrid *DBGrid1;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;

    // Reads the banks again into the list; the bank chosen stays chosen while it exists.
    void carregaBancos();
    // Reads the accounts again into the grid.
    void consulta();

public slots:
    // "Cadastrar"
    void SpeedButton1Click();
    // "Excluir"
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    BankStore m_store;
};
