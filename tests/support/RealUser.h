#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

// A user at the real windows, for tests that run the real QtUi: clicks and keys go through the
// window system (QTest on the QWindow), so a window that Qt blocks behind a modal one takes none
// of them, as on a desktop.
namespace realuser {

void click(QWidget *widget);
void click(QWidget *widget, QPoint at);
void doubleClick(QWidget *widget, QPoint at);
// Clicks into the field, then types, as a user does.
void type(QWidget *field, const QString &text);
// A key to whatever has the focus in the widget's window.
void key(QWidget *widget, Qt::Key key);
// The message box open now with exactly this text, or nullptr.
QMessageBox *openBox(const QString &text);

// Steps run one after another from inside the event loops the real Ui opens, since a modal screen or
// a message box keeps the test's own code waiting. Each step waits until it is ready (its window is
// up), then acts; a step that is not ready within a few seconds fails the script, which then closes
// every window so that the waiting code returns.
class Script : public QObject {
public:
    Script();
    Script &step(const QString &what, std::function<bool()> ready, std::function<void()> act);
    // Answers the message box that shows this text with Return, its default button.
    Script &answer(const QString &text);
    void start();

    // Every step has acted and every act has returned.
    bool finished() const { return m_returned == m_steps.size(); }
    // What went wrong, or empty.
    QString failure() const { return m_failure; }

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void poll();
    void abandon();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    size_t m_returned = 0;
    int m_waited = 0;
    QString m_failure;
    QTimer m_timer;
};

} // namespace realuser
