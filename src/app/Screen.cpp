#include "Screen.h"

#include "ScreenRegistry.h"

#include <QCloseEvent>

Screen::Screen(ScreenRegistry &registry, Ui &ui, const QString &instanceName, const QString &caption,
               Frame frame)
    : QWidget(nullptr, frame == Frame::Borderless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window),
      m_registry(registry), m_ui(ui)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
}

Screen::~Screen()
{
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

const TConexao &Screen::conexao() const
{
    return m_registry.conexao();
}
