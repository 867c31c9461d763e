#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls back each time a window becomes the active one, except when it only gets the activation
// back from a message box shown over it: what the user typed there stays as it was.
class ActivationWatcher : public QObject {
    Q_OBJECT
public:
    ActivationWatcher(QWidget *window, std::function<void()> onActivate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onActivate;
    bool m_underMessage = false;
};
