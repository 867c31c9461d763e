/*
 * Tests the log-in window against a database reached through TConexao. init stores two users:
 * ADMIN, given in upper case, and MARIA, whose password is given in lower case. The answers to
 * Entrar and to the Enter keys are read from the FakeUi log. usuarioRows snapshots the USUARIO
 * table, so each attempt can be checked to leave it unchanged. Other tests cover database errors,
 * the closed signal, the stored password form, upper-casing and masking, the fixed layout, tab
 * order and keys.
 */
#include "FakeUi.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "app/UserStore.h"
#include "common/UpperCaseEdit.h"
#include "db/TConexao.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// These are the exact log lines FakeUi records for the three outcomes an attempt can have: unknown
// user, wrong password, and the menu opened modeless.
const QString unknownUser =
    QStringLiteral(R"(message "Atenção !" "Informe um usuario Cadastrado !" Information Ok)");
const QString wrongPassword = QStringLiteral(R"(message "Atenção !" "Senha Invalida !" Information Ok)");
const QString menuShown = QStringLiteral("modeless f_Principal");

// Ordering by CODIGO makes two snapshots comparable row by row.
QList<QStringList> usuarioRows()
{
    Query q = TConexao().CriarQuery();
    q.setSql(QStringLiteral("SELECT CODIGO, NOME, USUARIO, SENHA FROM USUARIO ORDER BY CODIGO"));
    QList<QStringList> rows;
    for (q.open(); !q.eof(); q.next())
        rows << QStringList{q.text(QStringLiteral("CODIGO")), q.text(QStringLiteral("NOME")),
                            q.text(QStringLiteral("USUARIO")), q.text(QStringLiteral("SENHA"))};
    return rows;
}

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_Login *login() const { return m_app->registry.f_Login; }
    FakeUi &ui() const { return m_app->ui; }

    void fillIn(const QString &user, const QString &password)
    {
        retype(login()->cxTextEdit1, user);
        retype(login()->cxTextEdit2, password);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        UserStore().addUser(QStringLiteral("Administrador"), QStringLiteral("ADMIN"),
                            QStringLiteral("SEGREDO"));
        // Stored in lower case, as only a tool outside the log-in window could type it.
        UserStore().addUser(QStringLiteral("Maria"), QStringLiteral("MARIA"), QStringLiteral("segredo"));
        login()->show();
        QVERIFY(QTest::qWaitForWindowActive(login()));
    }

    void cleanup() { m_app.reset(); }

    void entrarAnswers_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("answer");
        // Each row expects exactly one log line. Both fields upper-case what is typed, so
        // "admin"/"segredo" arrive as ADMIN/SEGREDO and match.
        QTest::newRow("unknown user") << "fulano"
                                      << "segredo" << unknownUser;
        QTest::newRow("empty user name") << ""
                                         << "" << unknownUser;
        QTest::newRow("wrong password") << "admin"
                                        << "errada" << wrongPassword;
        QTest::newRow("empty password") << "admin"
                                        << "" << wrongPassword;
        // "segredo" is typed but arrives as "SEGREDO", which cannot equal the lower-case password
        // stored for MARIA.
        QTest::newRow("stored lower-case password never matches") << "maria"
                                                                  << "segredo" << wrongPassword;
        // The quotes and SQL must be treated as plain text: no user is found, and the before/after
        // snapshot shows the table untouched.
        QTest::newRow("quotes and SQL find no one") << "' OR '1'='1'; DROP TABLE USUARIO; --"
                                                    << "' OR '1'='1" << unknownUser;
        QTest::newRow("correct pair typed in lower case") << "admin"
                                                          << "segredo" << menuShown;
    }

    void entrarAnswers()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, answer);
        // The snapshot is taken before typing so that the whole attempt is covered.
        const QList<QStringList> before = usuarioRows();

        fillIn(user, password);
        click(login()->cxButton1);

        QCOMPARE(ui().log(), QStringList{answer});
        // Whatever the answer, the fields keep the upper-cased text.
        QCOMPARE(login()->cxTextEdit1->text(), user.toUpper());
        QCOMPARE(login()->cxTextEdit2->text(), password.toUpper());
        const Tf_Principal *menu = m_app->registry.f_Principal;
        // The menu is visible only on success, and then maximized; the log-in window stays visible
        // in every case.
        QCOMPARE(menu->isVisible(), answer == menuShown);
        if (menu->isVisible())
            QVERIFY(menu->windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(login()->isVisible());
        QCOMPARE(usuarioRows(), before);
    }

    void enterMovesThroughTheLogIn_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("answer");
        QTest::newRow("correct") << "segredo" << menuShown;
        QTest::newRow("wrong") << "outra" << wrongPassword;
    }

    void enterMovesThroughTheLogIn()
    {
        QFETCH(QString, password);
        QFETCH(QString, answer);
        // Return in the user field moves focus to the password field without any UI call. Enter in
        // the password field submits, and focus returns to the user field after either answer.
        type(login()->cxTextEdit1, QStringLiteral("admin"));
        press(login()->cxTextEdit1, Qt::Key_Return);
        QCOMPARE(login()->focusWidget(), login()->cxTextEdit2);
        QVERIFY(ui().calls.isEmpty());

        type(login()->cxTextEdit2, password);
        press(login()->cxTextEdit2, Qt::Key_Enter);
        QCOMPARE(ui().log(), QStringList{answer});
        QCOMPARE(login()->focusWidget(), login()->cxTextEdit1);
    }

    // After Sair1 hides the menu, a second click with the fields still filled logs in again.
    // calls[1].screen is expected to be the same f_Principal object, so the menu is reused rather
    // than rebuilt.
    void sairThenSecondLogInShowsTheSameMenu()
    {
        Tf_Principal *menu = m_app->registry.f_Principal;
        fillIn(QStringLiteral("ADMIN"), QStringLiteral("SEGREDO"));
        click(login()->cxButton1);
        QVERIFY(menu->isVisible());

        trigger(menu->Sair1);
        QVERIFY(!menu->isVisible());
        QVERIFY(login()->isVisible());

        click(login()->cxButton1);
        QCOMPARE(ui().log(), (QStringList{menuShown, menuShown}));
        QCOMPARE(ui().calls[1].screen, menu);
        QVERIFY(menu->isVisible());
    }

    void databaseErrorGoesToTheErrorDisplay()
    {
        // Dropping USUARIO makes the user lookup fail. The failure must reach FakeUi as a single
        // Error call whose text names the table, with no message line and no menu.
        Query drop = TConexao().CriarQuery();
        drop.setSql(QStringLiteral("DROP TABLE USUARIO"));
        drop.exec();
        fillIn(QStringLiteral("ADMIN"), QStringLiteral("SEGREDO"));
        click(login()->cxButton1);
        QCOMPARE(ui().calls.size(), 1);
        QCOMPARE(ui().calls[0].kind, UiCall::Kind::Error);
        QVERIFY2(ui().calls[0].text.contains(QStringLiteral("usuario"), Qt::CaseInsensitive),
                 qPrintable(ui().calls[0].text));
        // Still usable: the next attempt, by Enter this time, reports again.
        login()->cxTextEdit2->setFocus();
        // Return from the password field starts another attempt, which must report a second Error,
        // so one failure does not leave the window stuck.
        press(login()->cxTextEdit2, Qt::Key_Return);
        QCOMPARE(ui().calls.size(), 2);
        QCOMPARE(ui().calls[1].kind, UiCall::Kind::Error);
    }

    void closingTheLogInWindowSignalsTheEnd()
    {
        // Closing the log-in window emits Screen::closed exactly once.
        QSignalSpy closed(login(), &Screen::closed);
        login()->close();
        QCOMPARE(closed.count(), 1);
    }

    void storedPasswordIsNotThePlainText()
    {
        const QList<QStringList> rows = usuarioRows();
        QCOMPARE(rows.size(), 2);
        // Column 3 is SENHA. Its value must start with the argon2id prefix and must not contain
        // the password in any letter case.
        const QString senha = rows[0][3];
        QVERIFY2(senha.startsWith(QStringLiteral("$argon2id$")), qPrintable(senha));
        QVERIFY(!senha.contains(QStringLiteral("SEGREDO"), Qt::CaseInsensitive));
    }

    void fieldsTypeUpperCaseAndHideThePassword()
    {
        type(login()->cxTextEdit1, QStringLiteral("joão ç"));
        QCOMPARE(login()->cxTextEdit1->text(), QStringLiteral("JOÃO Ç"));
        // Pasting with Ctrl+V is upper-cased just like typing.
        QGuiApplication::clipboard()->setText(QStringLiteral("-álvaro"));
        press(login()->cxTextEdit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(login()->cxTextEdit1->text(), QStringLiteral("JOÃO Ç-ÁLVARO"));

        type(login()->cxTextEdit2, QStringLiteral("ab1é"));
        QCOMPARE(login()->cxTextEdit2->text(), QStringLiteral("AB1É"));
        // The password field keeps the upper-cased text but shows one asterisk per character: four
        // characters give "****".
        QCOMPARE(login()->cxTextEdit2->displayText(), QStringLiteral("****"));
    }

    void layoutAsDesigned()
    {
        Tf_Login *w = login();
        QCOMPARE(w->windowTitle(), QStringLiteral("Vantrel"));
        QCOMPARE(w->size(), QSize(882, 341));
        // Equal minimum and maximum sizes make the window fixed-size.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->Panel1->geometry(), w->rect());
        QCOMPARE(w->Panel1->palette().color(QPalette::Window), QColor(0x06, 0x78, 0x99));
        QCOMPARE(w->Image1->geometry(), QRect(0, 0, 577, 341));
        QVERIFY(!w->Image1->pixmap().isNull());

        // The right part, top to bottom.
        const QList<QWidget *> column{w->Label1,      w->Label2,      w->Label3,
                                      w->cxTextEdit1, w->cxTextEdit2, w->cxButton1};
        // Each widget must lie in the right part, right of the image's 577-pixel width and inside
        // the 882x341 window. Each must also start no higher than the bottom of the widget before
        // it.
        for (qsizetype i = 0; i < column.size(); ++i) {
            const QRect box = column[i]->geometry();
            QVERIFY2(box.left() >= 577 && box.right() < 882 && box.bottom() < 341,
                     qPrintable(column[i]->objectName()));
            if (i > 0)
                QVERIFY2(box.top() >= column[i - 1]->geometry().bottom(),
                         qPrintable(column[i]->objectName()));
        }
        QCOMPARE(w->Label1->text(), QStringLiteral("Vantrel"));
        QCOMPARE(w->Label1->font().pixelSize(), 27);
        QCOMPARE(w->Label2->text(), QStringLiteral("Vantrel"));
        QCOMPARE(w->Label3->text(), QStringLiteral("Login"));
        QCOMPARE(w->Label3->font().pixelSize(), 27);
        QVERIFY(w->Label3->font().bold());
        QCOMPARE(w->Label3->palette().color(QPalette::WindowText), QColor(0x1A, 0xBC, 0xDF));
        QCOMPARE(w->cxButton1->text(), QStringLiteral("Entrar"));
        // Users exist: no offer to register the first one.
        QVERIFY(!w->btnPrimeiroUsuario->isVisible());

        // The fields say what they take while empty.
        QCOMPARE(w->cxTextEdit1->placeholderText(), QStringLiteral("Usuário"));
        QCOMPARE(w->cxTextEdit2->placeholderText(), QStringLiteral("Senha"));

        // Tab order as the fields stand: user name, password, button.
        w->cxTextEdit1->setFocus();
        // Tab goes from the user field to the password field, and then to Entrar.
        press(w->cxTextEdit1, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->cxTextEdit2);
        press(w->cxTextEdit2, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->cxButton1);
    }

    // Enter on the focused "Entrar" logs in; Esc does not close the log-in, which would end the program.
    void keysOnTheLogIn()
    {
        fillIn(QStringLiteral("ADMIN"), QStringLiteral("SEGREDO"));
        login()->cxButton1->setFocus();
        press(login()->cxButton1, Qt::Key_Return);
        QCOMPARE(ui().log(), QStringList{menuShown});

        login()->cxTextEdit1->setFocus();
        // Esc in the user field must leave the log-in window visible.
        press(login()->cxTextEdit1, Qt::Key_Escape);
        QVERIFY(login()->isVisible());
    }
};

VANTREL_TEST(LoginTest, Database)

#include "LoginTest.moc"
