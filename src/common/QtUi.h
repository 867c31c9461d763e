#pragma once

#include "Ui.h"

// The program's Ui: real message boxes, and screens shown on the desktop.
class QtUi : public Ui {
public:
    QMessageBox::StandardButton message(const QString &title, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    // Blocks until the screen is closed (or hidden); a dialog runs its own exec().
    void showModal(QWidget *screen) override;
    void showModeless(QWidget *screen) override;
};
