/*
 * User actions for tests on widgets found by name in a screen: typing, clicking, pressing keys,
 * picking combo items, triggering menu entries and waiting for background searches. Every action
 * first passes its target through usable() or reachable(), which fail the running test when the
 * window is blocked by a modal one, or the control is hidden or disabled. Only then are events
 * sent straight to the widget through QTest. Overloads that take a screen and a name look the
 * control up first, and do nothing when lookup returns null.
 */
#include "Widgets.h"

#include "WindowBlocking.h"
#include "common/BackgroundSearch.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include <algorithm>

namespace testsupport {

namespace {

void fail(const QString &message)
{
    // qFail marks the test failed but does not leave the calling helper, so every caller returns
    // right after calling this.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

QString nameOf(const QObject *object)
{
    return object ? object->objectName() : QStringLiteral("(null)");
}

} // namespace

bool usable(const QWidget *widget, const char *doing)
{
    // Blocking is checked first: a blocked window's widgets can still be visible and enabled, and
    // only this check reports them.
    if (const QWidget *modal = blockingWindow(widget)) {
        fail(QStringLiteral("cannot %1 %2: its window %3 is blocked by the modal window %4")
                 .arg(QLatin1String(doing), nameOf(widget), nameOf(widget->window()), nameOf(modal)));
        return false;
    }
    if (widget->isVisible() && widget->isEnabled())
        return true;
    fail(QStringLiteral("cannot %1 %2: it is %3")
             .arg(QLatin1String(doing), nameOf(widget),
                  widget->isVisible() ? QStringLiteral("disabled") : QStringLiteral("not visible")));
    return false;
}

namespace {

// QTest::keyClicks() knows ASCII only; other letters (ã, ç, é) go as key events with their text.
void keystrokes(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // ASCII goes through QTest::keyClick, which derives both the key and its text from the
        // character.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        // For example, 'ã' (U+00E3) has the upper case U+00C3, which is within 0xff, so its key is
        // 0xC3 and its text is "ã". A letter whose upper case lies above 0xff is sent as
        // Key_unknown, with the character still as its text.
        const char16_t upper = c.toUpper().unicode();
        const Qt::Key key = upper <= 0xff ? Qt::Key(upper) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

} // namespace

void failMissing(const QObject *screen, const QString &name, const char *type, const QObject *found)
{
    if (found)
        fail(QStringLiteral("%1 in %2 is a %3, not a %4")
                 .arg(name, nameOf(screen), QLatin1String(found->metaObject()->className()),
                      QLatin1String(type)));
    else
        fail(QStringLiteral("no control named %1 in %2").arg(name, nameOf(screen)));
}

void type(QWidget *edit, const QString &text)
{
    if (usable(edit, "type into"))
        keystrokes(edit, text);
}

void type(QObject *screen, const QString &name, const QString &text)
{
    if (QWidget *edit = lookup(screen, name))
        type(edit, text);
}

void retype(QWidget *edit, const QString &text)
{
    if (!usable(edit, "type into"))
        return;
    // Ctrl+A selects the existing text, so the first keystroke replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    keystrokes(edit, text);
}

void retype(QObject *screen, const QString &name, const QString &text)
{
    if (QWidget *edit = lookup(screen, name))
        retype(edit, text);
}

void click(QAbstractButton *button)
{
    if (usable(button, "click"))
        QTest::mouseClick(button, Qt::LeftButton);
}

void click(QObject *screen, const QString &name)
{
    if (auto *button = lookup<QAbstractButton>(screen, name))
        click(button);
}

void press(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (usable(widget, "press a key in"))
        QTest::keyClick(widget, key, modifiers);
}

void press(QObject *screen, const QString &name, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *widget = lookup(screen, name))
        press(widget, key, modifiers);
}

void pick(QComboBox *combo, const QString &text)
{
    if (!usable(combo, "pick in"))
        return;
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0) {
        // On a missing item, every item the combo box offers is listed in the failure message.
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return fail(QStringLiteral("%1 has no item \"%2\"; it has: %3")
                        .arg(nameOf(combo), text, items.join(QStringLiteral(", "))));
    }
    combo->setCurrentIndex(index);
    // setCurrentIndex raises only the index-changed signals, and none when the index is already
    // current. activated and textActivated, which a user's choice raises, are therefore emitted by
    // hand.
    emit combo->activated(index);
    emit combo->textActivated(text);
}

void pick(QObject *screen, const QString &name, const QString &text)
{
    if (auto *combo = lookup<QComboBox>(screen, name))
        pick(combo, text);
}

bool reachable(const QAction *action)
{
    if (!action->isVisible() || !action->isEnabled())
        return false;
    // The check is recursive: an entry held by a menu fails when that menu's own action is hidden
    // or disabled, at any depth.
    for (QObject *holder : action->associatedObjects())
        if (const auto *menu = qobject_cast<const QMenu *>(holder); menu && !reachable(menu->menuAction()))
            return false;
    return true;
}

void trigger(QAction *action)
{
    if (!reachable(action))
        return fail(QStringLiteral("menu entry %1 cannot be reached").arg(nameOf(action)));
    // Each widget holding the action, such as a menu or tool bar, is checked for a blocking modal
    // window.
    for (QObject *holder : action->associatedObjects()) {
        const auto *widget = qobject_cast<const QWidget *>(holder);
        if (const QWidget *modal = widget ? blockingWindow(widget) : nullptr)
            return fail(QStringLiteral("menu entry %1 cannot be reached: its window %2 is blocked by the "
                                       "modal window %3")
                            .arg(nameOf(action), nameOf(widget->window()), nameOf(modal)));
    }
    action->trigger();
}

void clickAt(QWidget *widget, QPoint position)
{
    if (usable(widget, "click"))
        QTest::mouseClick(widget, Qt::LeftButton, {}, position);
}

void doubleClickAt(QWidget *widget, QPoint position)
{
    if (!usable(widget, "double click"))
        return;
    // A real double click starts with a full click, as on a desktop.
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
}

void trigger(QObject *screen, const QString &name)
{
    if (auto *action = lookup<QAction>(screen, name))
        trigger(action);
}

void waitForSearch(QObject *screen, int timeoutMs)
{
    // The searches are collected once, so any created after this call are not waited for.
    const QList<BackgroundSearch *> searches = screen->findChildren<BackgroundSearch *>();
    const auto ended = [&] {
        return std::none_of(searches.cbegin(), searches.cend(),
                            [](const BackgroundSearch *search) { return search->busy(); });
    };
    // qWaitFor processes events while it polls, so the searches can deliver their results and stop
    // being busy.
    if (!QTest::qWaitFor(ended, timeoutMs))
        fail(QStringLiteral("the search of %1 still runs after %2 ms").arg(nameOf(screen)).arg(timeoutMs));
}

} // namespace testsupport
