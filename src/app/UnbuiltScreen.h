#pragma once

#include "Screen.h"

class QLabel;
class QPushButton;

// A screen whose work is not built yet: a normal window with its caption, a note saying so and a
// button that closes it, so that opening it from the menu (modal or not) never leaves the user
// stuck in front of an empty window.
class UnbuiltScreen : public Screen {
    Q_OBJECT
public:
    UnbuiltScreen(ScreenRegistry &registry, Ui &ui, const QString &instanceName, const QString &caption);

    QLabel *lblAviso;
    QPushButton *btnFechar;
};
