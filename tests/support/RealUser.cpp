/*
 * Drives the real windows the way a user would. Clicks and keys go to the top-level QWindow at
 * positions mapped from the widget, so Qt's own modal blocking applies. Script keeps a list of
 * steps, polled by a timer every 20 ms. Each step waits for its ready test, then its act is queued
 * on the event loop.
 */
#include "RealUser.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace realuser {

namespace {

constexpr int pollMs = 20;
constexpr int patienceMs = 5000;

QWindow *windowOf(QWidget *widget)
{
    return widget->window()->windowHandle();
}

QPoint inWindow(QWidget *widget, QPoint at)
{
    // QTest on a QWindow takes positions in the top-level window's coordinates, not the widget's
    // own.
    return widget->mapTo(widget->window(), at);
}

} // namespace

void click(QWidget *widget)
{
    click(widget, widget->rect().center());
}

void click(QWidget *widget, QPoint at)
{
    QTest::mouseClick(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, at));
}

void doubleClick(QWidget *widget, QPoint at)
{
    // A real double click begins with a full press and release, so the single click is sent first.
    click(widget, at);
    QTest::mouseDClick(windowOf(widget), Qt::LeftButton, {}, inWindow(widget, at));
}

void type(QWidget *field, const QString &text)
{
    click(field);
    for (const QChar c : text)
        QTest::keyClick(windowOf(field), c.toLatin1());
}

void key(QWidget *widget, Qt::Key key)
{
    QTest::keyClick(windowOf(widget), key);
}

QMessageBox *openBox(const QString &text)
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // Only the active modal widget is checked, so a box lying behind another modal window is not
    // found.
    return box && box->isVisible() && box->text() == text ? box : nullptr;
}

Script::Script()
{
    m_timer.setInterval(pollMs);
    connect(&m_timer, &QTimer::timeout, this, &Script::poll);
}

Script &Script::step(const QString &what, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back({what, std::move(ready), std::move(act)});
    return *this;
}

Script &Script::answer(const QString &text)
{
    return step(
        QStringLiteral("answer \"%1\"").arg(text), [text] { return openBox(text) != nullptr; },
        [text] { key(openBox(text), Qt::Key_Return); });
}

void Script::start()
{
    m_timer.start();
}

void Script::poll()
{
    if (!m_failure.isEmpty()) {
        abandon();
        return;
    }
    if (m_next == m_steps.size()) {
        // All acts have started, but one may still wait inside a modal loop; the timer stops only
        // once every act has returned.
        if (finished())
            m_timer.stop();
        return;
    }
    const Step &step = m_steps[m_next];
    if (!step.ready()) {
        m_waited += pollMs;
        // Time is counted in polls: after 251 polls that are not ready, m_waited is 5020 and the
        // step fails.
        if (m_waited > patienceMs)
            m_failure = QStringLiteral("step %1 (%2) never became ready").arg(m_next + 1).arg(step.what);
        return;
    }
    // An act may open a modal window and wait in it: it runs from the event loop, not from this
    // timer, which keeps polling for the steps that answer that window.
    ++m_next;
    m_waited = 0;
    // The act is copied into the lambda because m_steps may grow, which would move the Step it
    // came from.
    QTimer::singleShot(0, this, [this, act = step.act] {
        act();
        ++m_returned;
    });
}

void Script::abandon()
{
    // Close whatever is waiting, innermost first, until the test's own code has its turn again.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->hide();
        return;
    }
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow())
            window->hide();
    m_timer.stop();
}

} // namespace realuser
