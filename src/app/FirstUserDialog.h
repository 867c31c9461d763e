#pragma once

#include "UserStore.h"

#include <QDialog>

class QPushButton;
class Ui;
class UpperCaseEdit;

// Registers the first user of an empty database, offered by the log-in window only while
// USUARIO has no row. Values are upper case, as the log-in window types them.
class FirstUserDialog : public QDialog {
    Q_OBJECT
public:
    FirstUserDialog(Ui &ui, QWidget *parent = nullptr);

    UpperCaseEdit *edtNome;
    UpperCaseEdit *edtLogin;
    UpperCaseEdit *edtSenha;
    UpperCaseEdit *edtConfirmaSenha;
    QPushButton *btnCadastrar;
    QPushButton *btnCancelar;

public slots:
    void btnCadastrarClick();

private:
    void buildLayout();
    // Shows the warning and puts the cursor where the user must type.
    void refuse(UpperCaseEdit *field, const QString &text);

    Ui &m_ui;
    UserStore m_users;
};
