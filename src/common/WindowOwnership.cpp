#include "WindowOwnership.h"

#include "WindowState.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const char *const watchesOwnedWindows = "vantrelWatchesOwnedWindows";

// Keeps an owner's open windows in front of it, as a user expects of what it opened (some window
// managers let a modal owner cover them once clicked), and closes them when the owner closes.
class OwnedWindows : public QObject {
public:
    explicit OwnedWindows(QWidget *owner) : QObject(owner), m_owner(owner)
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_owner)
            return false;
        // A spontaneous hide is the window being minimised, not closed.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            forEachOpen([](QWidget *window) { window->close(); });
        else if (event->type() == QEvent::WindowActivate)
            forEachOpen([](QWidget *window) { window->raise(); });
        return false;
    }

private:
    template <typename Action>
    void forEachOpen(Action action)
    {
        for (QWidget *child : m_owner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isWindow() && child->isVisible())
                action(child);
    }

    QWidget *m_owner;
};

// Keeps `start` within [low, high - length], preferring low when it cannot fit.
int clamp(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

void adoptWindow(QWidget *window, QWidget *owner)
{
    if (!owner)
        return;
    owner = owner->window();
    // A dialog-type window, because window managers keep only those (transient ones) above
    // their owner; it keeps the frame and buttons of a main window.
    if (window->parentWidget() != owner)
        window->setParent(owner, (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                                     Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    if (!owner->property(watchesOwnedWindows).toBool()) {
        new OwnedWindows(owner);
        owner->setProperty(watchesOwnedWindows, true);
    }
}

void placeWindow(QWidget *window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // A window back where the user left it stays there, only kept on the screen.
    if (windowstate::placedFromSettings(window)) {
        windowstate::keepOnScreen(window);
        return;
    }
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (owner == window || (owner && !owner->isVisible()))
        owner = nullptr;
    const QScreen *screen = owner ? owner->screen() : window->screen();
    const QRect area = screen->availableGeometry();
    // A window's frame is known once it has been shown; before that its owner's is the best guess.
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.isEmpty() && owner)
        frame = owner->frameGeometry().size() - owner->size();
    const QSize room = area.size() - frame;
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // A layout that cannot shrink into the area takes all of it rather than run past its edges.
    if (least.width() > room.width() || least.height() > room.height()) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->resize(window->size().boundedTo(room).expandedTo(least));

    QRect outer(QPoint(), window->size() + frame);
    outer.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    window->move(clamp(outer.left(), outer.width(), area.left(), area.right() + 1),
                 clamp(outer.top(), outer.height(), area.top(), area.bottom() + 1));
}
