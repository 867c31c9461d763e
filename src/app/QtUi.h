#pragma once

#include "common/Ui.h"

// The program's Ui: real message boxes, and screens shown on the desktop.
class QtUi : public Ui {
public:
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    void showReport(const report::ReportDocument &document, QWidget *owner) override;
    QString askSaveFileName(const QString &title, const QString &suggested, const QString &filter,
                            QWidget *owner) override;

protected:
    QMessageBox::StandardButton ask(const QString &title, const QString &text, QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    // Blocks until the screen is closed (or hidden); a dialog runs its own exec().
    void runModal(QWidget *screen) override;
    void present(QWidget *screen) override;
};
