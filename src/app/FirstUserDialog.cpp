/*
 * Builds the first-user form and registers the user it describes. buildLayout lays out four
 * upper-case fields and two buttons. The register button runs btnCadastrarClick, which checks the
 * fields in form order and stops at the first failure through refuse; only when every check passes
 * does it hand name, login and password to the user store, confirm and accept. Cancel rejects
 * without touching the store.
 */
#include "FirstUserDialog.h"

#include "common/Ui.h"
#include "common/UpperCaseEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every field of the dialog gets this setup: an object name equal to the member that holds it, and
// a cap of 100 characters.
UpperCaseEdit *field(const QString &name, QWidget *parent)
{
    auto *edit = new UpperCaseEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(100);
    return edit;
}

} // namespace

FirstUserDialog::FirstUserDialog(Ui &ui, QWidget *parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("FirstUserDialog"));
    setWindowTitle(QStringLiteral("Cadastrar primeiro usuário"));
    buildLayout();
    connect(btnCadastrar, &QPushButton::clicked, this, m_ui.guard([this] { btnCadastrarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void FirstUserDialog::buildLayout()
{
    edtNome = field(QStringLiteral("edtNome"), this);
    edtLogin = field(QStringLiteral("edtLogin"), this);
    edtSenha = field(QStringLiteral("edtSenha"), this);
    edtSenha->setPasswordEcho(true);
    edtConfirmaSenha = field(QStringLiteral("edtConfirmaSenha"), this);
    edtConfirmaSenha->setPasswordEcho(true);
    btnCadastrar = new QPushButton(QStringLiteral("Cadastrar"), this);
    btnCadastrar->setObjectName(QStringLiteral("btnCadastrar"));
    // As the dialog's default button, Cadastrar is pressed by Enter from any of the fields.
    btnCadastrar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nome"), edtNome);
    form->addRow(QStringLiteral("Login"), edtLogin);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    form->addRow(QStringLiteral("Confirme a senha"), edtConfirmaSenha);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCadastrar);
    buttons->addWidget(btnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void FirstUserDialog::refuse(UpperCaseEdit *field, const QString &text)
{
    m_ui.message(QStringLiteral("Atenção !"), text, QMessageBox::Information, QMessageBox::Ok);
    field->setFocus();
}

void FirstUserDialog::btnCadastrarClick()
{
    // Name and login are checked and stored without surrounding spaces; the password is kept
    // exactly as typed.
    const QString name = edtNome->text().trimmed();
    const QString login = edtLogin->text().trimmed();
    const QString password = edtSenha->text();
    // Checks run in form order, so only the first wrong field is reported: with name and password
    // both empty, the user hears only about the name.
    if (name.isEmpty())
        return refuse(edtNome, QStringLiteral("Informe o nome do usuário !"));
    if (login.isEmpty())
        return refuse(edtLogin, QStringLiteral("Informe o login do usuário !"));
    // A password of spaces alone counts as empty, but spaces around real text stay, and the
    // confirmation must then match them character for character.
    if (password.trimmed().isEmpty())
        return refuse(edtSenha, QStringLiteral("Informe a senha !"));
    if (edtConfirmaSenha->text() != password)
        return refuse(edtConfirmaSenha, QStringLiteral("A senha e a confirmação não conferem !"));
    m_users.addUser(name, login, password);
    m_ui.message(QStringLiteral("Confirmação"), QStringLiteral("Usuário cadastrado com sucesso !"),
                 QMessageBox::Information, QMessageBox::Ok);
    // The log-in window listens for the accepted result to decide again whether to offer this
    // dialog.
    accept();
}
