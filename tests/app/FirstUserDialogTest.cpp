/*
 * Tests the dialog that registers the first user, opened from the log-in window's
 * btnPrimeiroUsuario button. Each test function, and each data row, gets a fresh ScreenFixture
 * from init with the log-in window shown, and cleanup drops it. Messages and screens opened are
 * recorded by FakeUi as text lines; the tests clear that log just before the action under test and
 * compare what follows. UserStore is queried directly to check what the dialog did or did not
 * save.
 */
#include "app/FirstUserDialog.h"

#include "FakeUi.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/UserStore.h"
#include "common/UpperCaseEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// Builds the line FakeUi records for an information message titled "Atenção !" with an Ok button;
// for example, attention("Informe a senha !") gives message "Atenção !" "Informe a senha !"
// Information Ok.
QString attention(const QString &text)
{
    return QStringLiteral(R"(message "Atenção !" "%1" Information Ok)").arg(text);
}

} // namespace

class FirstUserDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    // These shortcuts are only valid between init and cleanup, while m_app holds a fixture.
    Tf_Login *login() const { return m_app->registry.f_Login; }
    FakeUi &ui() const { return m_app->ui; }

    // Clicking must create the dialog as a child of the log-in window named FirstUserDialog;
    // callers check the result with QVERIFY before using it.
    FirstUserDialog *openDialog()
    {
        click(login()->btnPrimeiroUsuario);
        return lookup<FirstUserDialog>(login(), QStringLiteral("FirstUserDialog"));
    }

private slots:
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        login()->show();
        QVERIFY(QTest::qWaitForWindowExposed(login()));
    }

    void cleanup() { m_app.reset(); }

    // The window is hidden and shown again after the user is added, so the button is expected to
    // follow the store's state when the window is shown.
    void offeredOnlyWhileNoUserExists()
    {
        QVERIFY(login()->btnPrimeiroUsuario->isVisible());
        QCOMPARE(login()->btnPrimeiroUsuario->text(), QStringLiteral("Cadastrar primeiro usuário"));

        UserStore().addUser(QStringLiteral("Administrador"), QStringLiteral("ADMIN"),
                            QStringLiteral("SEGREDO"));
        login()->hide();
        login()->show();
        QVERIFY(!login()->btnPrimeiroUsuario->isVisible());
    }

    void refusesIncompleteEntries_data()
    {
        QTest::addColumn<QStringList>("values"); // name, log-in, password, confirmation
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("focused");
        // Each row breaks one rule. The name is blanks only, so that check must ignore spaces. The
        // password row leaves both password fields empty, so only the password rule fires. The
        // last row differs only in the confirmation.
        QTest::newRow("no name") << QStringList{"  ", "joao", "abc", "abc"}
                                 << attention("Informe o nome do usuário !") << "edtNome";
        QTest::newRow("no log-in") << QStringList{"João", "", "abc", "abc"}
                                   << attention("Informe o login do usuário !") << "edtLogin";
        QTest::newRow("no password") << QStringList{"João", "joao", "", ""} << attention("Informe a senha !")
                                     << "edtSenha";
        QTest::newRow("passwords differ")
            << QStringList{"João", "joao", "abc", "abd"}
            << attention("A senha e a confirmação não conferem !") << "edtConfirmaSenha";
    }

    void refusesIncompleteEntries()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, answer);
        QFETCH(QString, focused);
        FirstUserDialog *dialog = openDialog();
        QVERIFY(dialog);
        const QList<UpperCaseEdit *> fields{dialog->edtNome, dialog->edtLogin, dialog->edtSenha,
                                            dialog->edtConfirmaSenha};
        // Fields and values pair by index, so every row needs exactly four values.
        for (qsizetype i = 0; i < fields.size(); ++i)
            type(fields[i], values[i]);
        // Clearing after typing leaves only what the click produces in the log.
        ui().clear();

        click(dialog->btnCadastrar);

        QCOMPARE(ui().log(), QStringList{answer});
        // A refusal keeps what was typed, as UpperCaseEdit shows it; for example, "João" reads
        // back as "JOÃO".
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(fields[i]->text(), values[i].toUpper());
        QCOMPARE(dialog->focusWidget()->objectName(), focused);
        QVERIFY(dialog->isVisible());
        QVERIFY(!UserStore().hasUsers());
    }

    void registersTheFirstUserInUpperCase()
    {
        FirstUserDialog *dialog = openDialog();
        QVERIFY(dialog);
        // Opening records a single modal call, so the dialog blocks the log-in window while it is
        // up.
        QCOMPARE(ui().log(), QStringList{"modal FirstUserDialog"});
        QCOMPARE(dialog->edtSenha->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog->edtConfirmaSenha->echoMode(), QLineEdit::Password);
        type(dialog->edtNome, QStringLiteral("João da Silva"));
        // The spaces around " joao " are expected to be dropped: the stored usuario is "JOAO".
        type(dialog->edtLogin, QStringLiteral(" joao "));
        type(dialog->edtSenha, QStringLiteral("abc123"));
        type(dialog->edtConfirmaSenha, QStringLiteral("abc123"));
        ui().clear();

        click(dialog->btnCadastrar);

        QCOMPARE(ui().log(),
                 QStringList{R"(message "Confirmação" "Usuário cadastrado com sucesso !" Information Ok)"});
        QVERIFY(!dialog->isVisible());
        QVERIFY(!login()->btnPrimeiroUsuario->isVisible());
        // The user is back on the log-in, in the user field.
        QVERIFY(QTest::qWaitForWindowActive(login()));
        QCOMPARE(QApplication::focusWidget(), login()->cxTextEdit1);
        // Exactly one row is expected. Both the log-in and the name are stored in upper case,
        // accents kept.
        const QList<UserRow> users = UserStore().list();
        QCOMPARE(users.size(), 1);
        QCOMPARE(users[0].usuario, QStringLiteral("JOAO"));
        QCOMPARE(users[0].nome, QStringLiteral("JOÃO DA SILVA"));

        // The log-in fields upper-case what is typed, so "abc123" arrives as "ABC123" and matches
        // the password the dialog stored.
        ui().clear();
        type(login()->cxTextEdit1, QStringLiteral("joao"));
        type(login()->cxTextEdit2, QStringLiteral("abc123"));
        click(login()->cxButton1);
        QCOMPARE(ui().log(), QStringList{"modeless f_Principal"});
    }

    // Cancel closes the dialog without a message and returns focus to the log-in's user field.
    void cancellingReturnsToTheLogIn()
    {
        FirstUserDialog *dialog = openDialog();
        QVERIFY(dialog);
        click(dialog->btnCancelar);
        QVERIFY(QTest::qWaitForWindowActive(login()));
        QCOMPARE(QApplication::focusWidget(), login()->cxTextEdit1);
    }
};

VANTREL_TEST(FirstUserDialogTest, Database)

#include "FirstUserDialogTest.moc"
