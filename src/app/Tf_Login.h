#pragma once

#include "Screen.h"
#include "UserStore.h"

class QFrame;
class QLabel;
class QPushButton;
class UpperCaseEdit;

// The log-in window, the program's main window: closing it ends the program. A user name and
// password matched against USUARIO open the main menu. While no user exists at all, it offers
// to register the first one.
class Tf_Login : public Screen {
    Q_OBJECT
public:
    Tf_Login(ScreenRegistry &registry, Ui &ui);

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    UpperCaseEdit *cxTextEdit1;
    UpperCaseEdit *cxTextEdit2;
    QPushButton *cxButton1;
    QPushButton *btnPrimeiroUsuario;

public slots:
    void cxButton1Click();
    void cxTextEdit1KeyUp(int key);
    void cxTextEdit2KeyUp(int key);
    void btnPrimeiroUsuarioClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void offerFirstUser();
    void attention(const QString &text);

    UserStore m_users;
};
