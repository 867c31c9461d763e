/*
 * Keeps a newest-first list of windows shown modally and answers which one keeps a widget's window
 * from input. openedModally() puts a window at the front and attaches a filter object that drops
 * it from the list once it is hidden. blockingWindow() consults only the newest visible modal
 * window, which blocks every window it is not an ancestor of.
 */
#include "WindowBlocking.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace testsupport {

namespace {

// Newest first, as Qt consults them.
QList<QPointer<QWidget>> &modalWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void forget(const QWidget *window)
{
    // Null entries are pruned on every call as well, so windows deleted without a hide do not pile
    // up.
    modalWindows().removeIf([window](const QPointer<QWidget> &w) { return w.isNull() || w == window; });
}

class ModalEnd : public QObject {
public:
    explicit ModalEnd(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == parent()) {
            forget(static_cast<QWidget *>(watched));
            deleteLater();
        }
        return false;
    }
};

// Owned windows are children of their owner's window, whatever number of levels down.
bool owns(const QWidget *owner, const QWidget *window)
{
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

} // namespace

void openedModally(QWidget *window)
{
    // Removing it first keeps a window that is opened again from appearing twice.
    forget(window);
    modalWindows().prepend(window);
    new ModalEnd(window);
}

const QWidget *blockingWindow(const QWidget *widget)
{
    const QWidget *window = widget->window();
    for (const QPointer<QWidget> &modal : std::as_const(modalWindows())) {
        if (modal.isNull() || !modal->isVisible())
            continue;
        // Only the first visible entry decides; older modal windows behind it are never consulted.
        return owns(modal, window) ? nullptr : modal.data();
    }
    return nullptr;
}

} // namespace testsupport
