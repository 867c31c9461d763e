#include "WindowState.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

const char *const placedProperty = "vantrelPlacedFromSettings";

QString group(const QString &key)
{
    return QStringLiteral("windows/") + key;
}

bool fixedSize(const QWidget *window)
{
    return window->minimumSize() == window->maximumSize();
}

QWidget *owner(const QWidget *window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

// The frame around the window's contents; before it is first shown, its owner's is the best guess.
QSize frameExtra(const QWidget *window)
{
    QSize extra = window->frameGeometry().size() - window->size();
    if (extra.isEmpty())
        if (const QWidget *above = owner(window))
            extra = above->frameGeometry().size() - above->size();
    return extra.expandedTo(QSize(0, 0));
}

// Keeps `start` within [low, high - length], preferring low when it cannot fit.
int clamp(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

QRect clampedInto(QRect rect, const QRect &area, bool fixed)
{
    if (!fixed)
        rect.setSize(rect.size().boundedTo(area.size()));
    rect.moveTo(clamp(rect.left(), rect.width(), area.left(), area.right() + 1),
                clamp(rect.top(), rect.height(), area.top(), area.bottom() + 1));
    return rect;
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// The owner's screen, or the primary one.
QRect fallbackArea(const QWidget *window)
{
    const QWidget *above = owner(window);
    const QScreen *screen = above ? above->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Moves and sizes the window so that its frame covers `outer`.
void putAt(QWidget *window, const QRect &outer, const QSize &frame, bool fixed)
{
    if (!fixed)
        window->resize(outer.size() - frame);
    // Qt takes the position of a window not yet created as its frame's, but that of one created and
    // never shown as its contents': those are moved down by the frame their owner has.
    QPoint topLeft = outer.topLeft();
    const QWidget *above = owner(window);
    if (window->testAttribute(Qt::WA_WState_Created) && window->geometry().topLeft() == window->pos() &&
        above)
        topLeft += above->geometry().topLeft() - above->pos();
    window->move(topLeft);
}

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

namespace windowstate {

QRect onScreen(const QRect &saved, const QList<QRect> &areas, const QRect &fallback, bool fixedSize)
{
    if (fallback.isEmpty())
        return saved;
    const QRect *home = nullptr;
    for (const QRect &area : areas)
        if (overlap(saved, area) > (home ? overlap(saved, *home) : 0))
            home = &area;
    if (home) {
        // Where the user left it, unless the screen has become too small to hold it.
        if (saved.width() <= home->width() && saved.height() <= home->height())
            return saved;
        return clampedInto(saved, *home, fixedSize);
    }
    QRect centred(QPoint(), fixedSize ? saved.size() : saved.size().boundedTo(fallback.size()));
    centred.moveCenter(fallback.center());
    return clampedInto(centred, fallback, fixedSize);
}

void save(const QWidget *window, const QString &key)
{
    if (key.isEmpty())
        return;
    QSettings settings;
    settings.beginGroup(group(key));
    settings.remove(QString());
    const bool maximised = window->isMaximized();
    settings.setValue(QStringLiteral("maximized"), maximised);
    // A maximised window that was never anything else has no normal place to remember.
    const QRect normal = window->normalGeometry();
    if (maximised && !normal.isValid())
        return;
    settings.setValue(QStringLiteral("position"), maximised ? normal.topLeft() : window->pos());
    if (!fixedSize(window))
        settings.setValue(QStringLiteral("size"), maximised ? normal.size() : window->size());
}

bool restore(QWidget *window, const QString &key)
{
    window->setProperty(placedProperty, false);
    if (key.isEmpty())
        return false;
    QSettings settings;
    settings.beginGroup(group(key));
    const QVariant position = settings.value(QStringLiteral("position"));
    const QVariant size = settings.value(QStringLiteral("size"));
    const bool hasPosition = position.typeId() == QMetaType::QPoint;
    const bool maximised = settings.value(QStringLiteral("maximized")).toBool();
    if (!hasPosition && !maximised)
        return false;

    // Out of the maximised state before its place is set, since a maximised window's size is not its own.
    if (!maximised)
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    if (hasPosition) {
        // A layout of fixed size says so only once it is active.
        if (window->layout())
            window->layout()->activate();
        const bool fixed = fixedSize(window);
        const QSize inner = !fixed && size.typeId() == QMetaType::QSize && !size.toSize().isEmpty()
                                ? size.toSize()
                                : window->size();
        const QSize frame = frameExtra(window);
        putAt(
            window,
            onScreen(QRect(position.toPoint(), inner + frame), availableAreas(), fallbackArea(window), fixed),
            frame, fixed);
    }
    if (maximised)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    // A window maximised before it was given its owner can stay maximised for the window system while
    // the widget says otherwise: both are told the saved state.
    if (QWindow *handle = window->windowHandle())
        handle->setWindowStates(window->windowState() & ~Qt::WindowActive);
    window->setProperty(placedProperty, true);
    return true;
}

bool placedFromSettings(const QWidget *window)
{
    return window->property(placedProperty).toBool();
}

void keepOnScreen(QWidget *window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const bool fixed = fixedSize(window);
    const QRect outer = window->frameGeometry();
    const QRect placed = onScreen(outer, availableAreas(), fallbackArea(window), fixed);
    if (placed != outer)
        putAt(window, placed, outer.size() - window->size(), fixed);
}

} // namespace windowstate
