#pragma once

class QWidget;

// Makes `window` a window of `owner` (or leaves it alone without one). Qt then keeps it in front
// of its owner and lets it take input while the owner is modal; an owner that closes closes the
// windows it owns.
void adoptWindow(QWidget *window, QWidget *owner);

// Centres a window on its owner (or on the screen), no larger than the screen's available area
// and wholly inside it; a window whose layout needs more than the area opens maximised. A
// maximised window, or one put back where the user left it, is left as it is.
void placeWindow(QWidget *window);
