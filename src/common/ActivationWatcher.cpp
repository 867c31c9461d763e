#include "ActivationWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include <utility>

ActivationWatcher::ActivationWatcher(QWidget *window, std::function<void()> onActivate)
    : QObject(window), m_onActivate(std::move(onActivate))
{
    window->installEventFilter(this);
}

bool ActivationWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // The window taking over is already the active one when the old one hears of it.
    if (event->type() == QEvent::WindowDeactivate)
        m_underMessage = qobject_cast<QMessageBox *>(QApplication::activeWindow()) != nullptr;
    else if (event->type() == QEvent::WindowActivate && !std::exchange(m_underMessage, false))
        m_onActivate();
    return QObject::eventFilter(watched, event);
}
