#include "Screen.h"

#include "ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/Ui.h"
#include "common/WindowState.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

Screen::Screen(ScreenRegistry &registry, Ui &ui, const QString &instanceName, const QString &caption)
    : QWidget(nullptr, Qt::Window), m_registry(registry), m_ui(ui)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
}

Screen::~Screen()
{
    // Still open as the program ends: the next run opens it here again.
    if (isVisible())
        windowstate::save(this, objectName());
    // QWidget's destructor still closes the window and moves the focus, which fires the controls'
    // signals (a field's editingFinished); by then the screen that handles them is gone.
    disconnect(this, nullptr, this, nullptr);
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

void Screen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void Screen::setVisible(bool visible)
{
    // Placed before it shows, so that it never flashes where it would otherwise open.
    if (visible && !isVisible()) {
        handOverToGrids();
        windowstate::restore(this, objectName());
    }
    QWidget::setVisible(visible);
}

void Screen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Whatever the caller put into the fields before showing the screen is not the user's typing.
    if (!event->spontaneous())
        m_typed = false;
}

void Screen::hideEvent(QHideEvent *event)
{
    // A spontaneous hide is the window being minimised, not closed.
    if (!event->spontaneous())
        windowstate::save(this, objectName());
    QWidget::hideEvent(event);
}

void Screen::handOverToGrids()
{
    // Grids of the windows this screen owns belong to those windows.
    for (DataGrid *grid : findChildren<DataGrid *>()) {
        if (grid->window() != this)
            continue;
        grid->setUi(&m_ui);
        if (!grid->objectName().isEmpty())
            grid->setStateKey(objectName() + QLatin1Char('/') + grid->objectName());
    }
}

void Screen::keyPressEvent(QKeyEvent *event)
{
    // Only keys that no control took arrive here: a push button ignores Enter outside a dialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    if (plain && key == Qt::Key_Escape && m_closesOnEscape) {
        ui().guarded([this] { closeOnEscape(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void Screen::closeOnEscape()
{
    if (holdsUnsavedInput() &&
        ui().message(QStringLiteral("Atenção !"),
                     QStringLiteral("Os valores digitados não foram salvos. Fechar a tela assim mesmo ?"),
                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::No) != QMessageBox::Yes)
        return;
    close();
}

void Screen::watchTypedInput()
{
    const auto typed = [this] {
        m_typed = true;
    };
    // A combo box's own line edit is found here too.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, typed);
    for (QComboBox *list : findChildren<QComboBox *>())
        connect(list, &QComboBox::activated, this, typed);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QAbstractButton::clicked, this, typed);
}

const TConexao &Screen::conexao() const
{
    return m_registry.conexao();
}
