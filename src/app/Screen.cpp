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
