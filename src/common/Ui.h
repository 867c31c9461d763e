#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace report {
struct ReportDocument;
}

// Every message box, question, error display and showing of a screen goes through here,
// so that tests can answer questions and see every message without a display.
class Ui {
public:
    virtual ~Ui() = default;

    // A box with the given buttons; Return or Enter clicks defaultButton (when given).
    QMessageBox::StandardButton message(const QString &title, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // A plain message without title or icon.
    virtual void showMessage(const QString &text) = 0;
    // The default error display: a modal box with the error's text.
    virtual void showError(const QString &text) = 0;

    // A screen opened from another one is owned by it: in front of it, centred on it, usable while
    // the owner is modal, and closed when the owner closes. Without an owner it stands on its own.
    void showModal(QWidget *screen, QWidget *owner = nullptr);
    void showModeless(QWidget *screen, QWidget *owner = nullptr);

    // The print preview of a laid-out report (print, save as PDF), modal, owned by `owner` when given.
    virtual void showReport(const report::ReportDocument &document, QWidget *owner) = 0;

    // Asks where to save a file (a "Salvar" dialog starting at `suggested`, showing files of `filter`,
    // e.g. "Planilha do Excel (*.xlsx)"). Empty when the user gave up.
    virtual QString askSaveFileName(const QString &title, const QString &suggested, const QString &filter,
                                    QWidget *owner) = 0;

    // Runs a handler; whatever escapes it is shown once by the default error display.
    template <typename Handler>
    void guarded(Handler &&handler)
    {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            showError(describe(std::current_exception()));
        }
    }

    // Wraps a handler for connect(): connect(button, &QPushButton::clicked, this, ui.guard([this] { ... })).
    template <typename Handler>
    auto guard(Handler handler)
    {
        return [this, handler](auto &&...) mutable {
            guarded(handler);
        };
    }

    static QString describe(std::exception_ptr error);

protected:
    virtual QMessageBox::StandardButton ask(const QString &title, const QString &text, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) = 0;
    // Shows an owned (or stand-alone) screen and waits until it is closed or hidden.
    virtual void runModal(QWidget *screen) = 0;
    virtual void present(QWidget *screen) = 0;
};
