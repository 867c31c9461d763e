#include "WindowOwnership.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const char *const closesOwnedWindows = "vantrelClosesOwnedWindows";

class OwnedWindowsCloser : public QObject {
public:
    explicit OwnedWindowsCloser(QWidget *owner) : QObject(owner), m_owner(owner)
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A spontaneous hide is the window being minimised, not closed.
        if (watched == m_owner && event->type() == QEvent::Hide && !event->spontaneous()) {
            for (QWidget *child : m_owner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (child->isWindow() && child->isVisible())
                    child->close();
        }
        return false;
    }

private:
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
    if (window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags() | Qt::Window);
    if (!owner->property(closesOwnedWindows).toBool()) {
        new OwnedWindowsCloser(owner);
        owner->setProperty(closesOwnedWindows, true);
    }
}

void placeWindow(QWidget *window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (owner == window || (owner && !owner->isVisible()))
        owner = nullptr;
    const QScreen *screen = owner ? owner->screen() : window->screen();
    const QRect area = screen->availableGeometry();
    // A window's frame is known once it has been shown; before that its owner's is the best guess.
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.isEmpty() && owner)
        frame = owner->frameGeometry().size() - owner->size();
    window->resize(window->size().boundedTo(area.size() - frame).expandedTo(window->minimumSizeHint()));

    QRect outer(QPoint(), window->size() + frame);
    outer.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    window->move(clamp(outer.left(), outer.width(), area.left(), area.right() + 1),
                 clamp(outer.top(), outer.height(), area.top(), area.bottom() + 1));
}
