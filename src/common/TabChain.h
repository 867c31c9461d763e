#pragma once

#include <initializer_list>

class QWidget;

// Tab visits the widgets in the order given, which is how they stand on the screen (top to
// bottom, left to right), whatever the order they were created in. Disabled and hidden ones are
// passed over when Tab reaches them.
void setTabChain(std::initializer_list<QWidget *> chain);
