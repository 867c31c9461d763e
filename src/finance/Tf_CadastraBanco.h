#pragma once

#include "BankStore.h"
#include "app/Screen.h"

class DataGrid;
class QLineEdit;
class QPushButton;

// The banks (and cash boxes) in which the company keeps accounts: registers a new one or deletes one.
class Tf_CadastraBanco : public Screen {
    Q_OBJECT
public:
    Tf_CadastraBanco(ScreenRegistry &registry, Ui &ui);

    QLineEdit *Edit1;
    DataGrid *DBGrid1;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;

    // Reads the banks again into the grid.
    void consulta();
    // The name as it is stored: the letters a to z in upper case, every other character as typed.
    static QString nomeDoBanco(const QString &texto);

public slots:
    void Edit1KeyUp();
    // "Cadastrar (F9)"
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
