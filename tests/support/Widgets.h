#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <type_traits>

class QAbstractButton;
class QAction;
class QComboBox;

// Working a screen as a user does: find its controls by name, type, click, press keys, pick
// list items, choose menu entries. Every helper fails the running test with a clear message
// when the control is missing or the user could not do that (hidden, disabled).
namespace testsupport {

void failMissing(const QObject *screen, const QString &name, const char *type, const QObject *found);

// The child named `name` of `screen`, of type T; nullptr, with the test failed, when there is none.
template <typename T = QWidget>
T *lookup(QObject *screen, const QString &name)
{
    QObject *found = screen ? screen->findChild<QObject *>(name) : nullptr;
    T *control = qobject_cast<T *>(found);
    if (!control)
        failMissing(screen, name, T::staticMetaObject.className(), found);
    return control;
}

// Like lookup(), but never nullptr: when the control is missing, the test fails and a hidden
// stand-in is returned, so that the test ends cleanly rather than crashing. The stand-in is built
// from its parent alone, so T must allow that (use lookup() for abstract or other types).
template <typename T = QWidget>
T *find(QObject *screen, const QString &name)
{
    using Parent = std::conditional_t<std::is_base_of_v<QWidget, T>, QWidget, QObject>;
    static_assert(std::is_constructible_v<T, Parent *>,
                  "find() cannot build a stand-in of this type; use lookup()");
    if (T *control = lookup<T>(screen, name))
        return control;
    auto *standIn = new T(qobject_cast<Parent *>(screen));
    standIn->setObjectName(name + QStringLiteral(" (missing)"));
    return standIn;
}

// Whether a user could work the control now: shown, enabled, and its window not blocked by a
// modal window. When not, the test fails with the reason.
bool usable(const QWidget *widget, const char *doing);

// Keystrokes at the cursor, as a user types them (accented letters too).
void type(QWidget *edit, const QString &text);
void type(QObject *screen, const QString &name, const QString &text);
// Selects everything in the edit (Ctrl+A) and types over it.
void retype(QWidget *edit, const QString &text);
void retype(QObject *screen, const QString &name, const QString &text);

void click(QAbstractButton *button);
void click(QObject *screen, const QString &name);

// A click, or a click and a double click as a user's double click gives, at a point of the widget.
void clickAt(QWidget *widget, QPoint position);
void doubleClickAt(QWidget *widget, QPoint position);

void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void press(QObject *screen, const QString &name, Qt::Key key,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Chooses the item with exactly this text, as a user's pick does (activated signals included).
void pick(QComboBox *combo, const QString &text);
void pick(QObject *screen, const QString &name, const QString &text);

// Waits until every search the screen started in the background has ended: its rows shown, its
// failure told, or cancelled. Fails the test when one still runs after the timeout.
void waitForSearch(QObject *screen, int timeoutMs = 30000);

// Whether a user can reach a menu entry: it and every menu above it visible and enabled.
bool reachable(const QAction *action);
// Chooses a menu entry; fails the test when a user could not reach it.
void trigger(QAction *action);
void trigger(QObject *screen, const QString &name);

} // namespace testsupport
