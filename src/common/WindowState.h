#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// Where each window was left (size, position, maximised), kept in the user's settings under the
// window's key, so that it opens there again, in this run and the next.
namespace windowstate {

// Writes the window's place under `key`. A window of fixed size keeps only its position.
void save(const QWidget *window, const QString &key);
// Puts the window where it was saved under `key`, brought back onto a screen that exists. False when
// nothing usable was saved. Call before the window is shown (from its showEvent at the latest).
bool restore(QWidget *window, const QString &key);
// Whether restore() placed the window, so that nothing else re-centres it.
bool placedFromSettings(const QWidget *window);
// Brings a restored window wholly back onto a screen once its frame is known (a window not yet shown
// has none), by the rule of onScreen().
void keepOnScreen(QWidget *window);

// The frame rectangle a window saved at `saved` opens at, on screens whose available areas are
// `areas`: where it was when it is on one of them (shrunk into that screen when larger); otherwise
// centred on `fallback`, shrunk to fit it. A window of fixed size keeps its size.
QRect onScreen(const QRect &saved, const QList<QRect> &areas, const QRect &fallback, bool fixedSize);

} // namespace windowstate
