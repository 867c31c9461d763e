/*
 * The log-in window: a fixed-size panel, centred on the primary screen, with a picture on the left
 * and the fields on the right. Logging in checks the typed name and password with the user store
 * and, when accepted, opens the main screen without closing this one. Enter in the name moves to
 * the password; Enter in the password logs in. While the store holds no user, a link-like button
 * opens FirstUserDialog, and that check runs again on every show and after each accepted
 * registration. Esc does not close this window.
 */
#include "Tf_Login.h"

#include "FirstUserDialog.h"
#include "ScreenRegistry.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Background of the whole panel; its text is drawn white.
const QColor panelColour(0x06, 0x78, 0x99);
const QColor loginColour(0x1A, 0xBC, 0xDF);
// The picture is held at this width and stretched to fit, leaving the rest of the 882-pixel window
// to the fields: 882 − 577 = 305 pixels, less the 28-pixel margins on each side, gives 249 for the
// fields.
constexpr int pictureWidth = 577;

// Both the main Return key and the keypad Enter count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLabel *centredLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

Tf_Login::Tf_Login(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Login"), QStringLiteral("Vantrel"))
{
    // Title, system menu and close button only, with no minimise or maximise; with the fixed size
    // below, the window cannot be resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(882, 341);
    // Without this, Screen's Esc handling would close the log-in window.
    setClosesOnEscape(false);
    // Centred on the primary screen's available area; with no primary screen the default position
    // stays. Screen::setVisible may still restore a saved place when the window is shown.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    buildLayout();
    connectHandlers();
}

void Tf_Login::buildLayout()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, panelColour);
    palette.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(palette);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedWidth(pictureWidth);
    Image1->setScaledContents(true);
    // Read from the program's Qt resources; a missing resource leaves the picture label empty.
    Image1->setPixmap(QPixmap(QStringLiteral(":/resources/login.png")));

    Label1 = centredLabel(QStringLiteral("Label1"), QStringLiteral("Vantrel"), Panel1);
    // Label1 uses a serif face and Label3 the window's own family, both sized in pixels rather
    // than points.
    Label1->setFont(pixelFont(QStringLiteral("DejaVu Serif"), 27, false));
    Label2 = centredLabel(QStringLiteral("Label2"), QStringLiteral("Vantrel"), Panel1);
    Label3 = centredLabel(QStringLiteral("Label3"), QStringLiteral("Login"), Panel1);
    Label3->setFont(pixelFont(font().family(), 27, true));
    QPalette loginPalette = Label3->palette();
    loginPalette.setColor(QPalette::WindowText, loginColour);
    Label3->setPalette(loginPalette);

    cxTextEdit1 = new UpperCaseEdit(Panel1);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxTextEdit1->setPlaceholderText(QStringLiteral("Usuário"));
    cxTextEdit2 = new UpperCaseEdit(Panel1);
    cxTextEdit2->setObjectName(QStringLiteral("cxTextEdit2"));
    cxTextEdit2->setPasswordEcho(true);
    cxTextEdit2->setPlaceholderText(QStringLiteral("Senha"));
    cxButton1 = new QPushButton(QStringLiteral("Entrar"), Panel1);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    btnPrimeiroUsuario = new QPushButton(QStringLiteral("Cadastrar primeiro usuário"), Panel1);
    btnPrimeiroUsuario->setObjectName(QStringLiteral("btnPrimeiroUsuario"));
    // A link-like button under "Entrar", readable on the panel.
    btnPrimeiroUsuario->setFlat(true);
    btnPrimeiroUsuario->setCursor(Qt::PointingHandCursor);
    QFont linkFont = btnPrimeiroUsuario->font();
    linkFont.setUnderline(true);
    btnPrimeiroUsuario->setFont(linkFont);
    QPalette linkPalette = btnPrimeiroUsuario->palette();
    linkPalette.setColor(QPalette::ButtonText, Qt::white);
    btnPrimeiroUsuario->setPalette(linkPalette);
    // Stays hidden until showEvent has asked the store whether any user exists.
    btnPrimeiroUsuario->hide();

    auto *right = new QVBoxLayout;
    right->setContentsMargins(28, 12, 28, 12);
    right->setSpacing(8);
    right->addStretch();
    right->addWidget(Label1);
    right->addWidget(Label2);
    right->addSpacing(6);
    right->addWidget(Label3);
    right->addWidget(cxTextEdit1);
    right->addWidget(cxTextEdit2);
    right->addWidget(cxButton1);
    right->addWidget(btnPrimeiroUsuario);
    right->addStretch();

    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(Image1);
    panelLayout->addLayout(right);

    auto *windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(Panel1);

    // As the fields stand on the screen: a user tabs from the name to the password.
    setTabOrder(cxTextEdit1, cxTextEdit2);
    setTabOrder(cxTextEdit2, cxButton1);
    setTabOrder(cxButton1, btnPrimeiroUsuario);
}

void Tf_Login::connectHandlers()
{
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(cxTextEdit1, &UpperCaseEdit::keyUp, this, &Tf_Login::cxTextEdit1KeyUp);
    // The key is passed into guarded through a lambda, because the handler takes it as an
    // argument.
    connect(cxTextEdit2, &UpperCaseEdit::keyUp, this,
            [this](int key) { ui().guarded([this, key] { cxTextEdit2KeyUp(key); }); });
    connect(btnPrimeiroUsuario, &QPushButton::clicked, this, &Tf_Login::btnPrimeiroUsuarioClick);
}

void Tf_Login::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Runs on every show, so the button appears only while the store is still empty.
    ui().guarded([this] { offerFirstUser(); });
}

void Tf_Login::offerFirstUser()
{
    btnPrimeiroUsuario->setVisible(!m_users.hasUsers());
}

void Tf_Login::attention(const QString &text)
{
    ui().message(QStringLiteral("Atenção !"), text, QMessageBox::Information, QMessageBox::Ok);
}

void Tf_Login::cxButton1Click()
{
    // Both fields deliver upper case, so only users stored in upper case can log in.
    switch (m_users.checkLogin(cxTextEdit1->text(), cxTextEdit2->text())) {
    case UserStore::LoginResult::UnknownUser:
        attention(QStringLiteral("Informe um usuario Cadastrado !"));
        break;
    case UserStore::LoginResult::WrongPassword:
        attention(QStringLiteral("Senha Invalida !"));
        break;
    case UserStore::LoginResult::Accepted:
        // The registry creates the main screen on first use; this window is not closed.
        ui().showModeless(registry().f_Principal);
        break;
    }
}

void Tf_Login::cxTextEdit1KeyUp(int key)
{
    if (isEnter(key))
        cxTextEdit2->setFocus();
}

void Tf_Login::cxTextEdit2KeyUp(int key)
{
    if (!isEnter(key))
        return;
    // Logs in whatever the result, then puts the cursor back on the name, so after a refusal the
    // user starts again from the top.
    cxButton1Click();
    cxTextEdit1->setFocus();
}

void Tf_Login::btnPrimeiroUsuarioClick()
{
    // Owned by this window and deleted when it closes, so each click builds a fresh dialog with
    // empty fields.
    auto *dialog = new FirstUserDialog(ui(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A successful registration checks the store again, so the button goes away once the first
    // user exists.
    connect(dialog, &QDialog::accepted, this, ui().guard([this] { offerFirstUser(); }));
    // Back to logging in, with the user who may just have been registered.
    connect(dialog, &QDialog::finished, this, [this] {
        activateWindow();
        cxTextEdit1->setFocus();
    });
    ui().showModal(dialog);
}
