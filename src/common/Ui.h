#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>
#include <utility>

class QWidget;

// Every message box, question, error display and showing of a screen goes through here,
// so that tests can answer questions and see every message without a display.
class Ui {
public:
    virtual ~Ui() = default;

    virtual QMessageBox::StandardButton message(const QString &title, const QString &text, QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons) = 0;
    // A plain message without title or icon.
    virtual void showMessage(const QString &text) = 0;
    // The default error display: a modal box with the error's text.
    virtual void showError(const QString &text) = 0;
    virtual void showModal(QWidget *screen) = 0;
    virtual void showModeless(QWidget *screen) = 0;

    // Runs a handler; whatever escapes it is shown once by the default error display.
    template <typename Handler> void guarded(Handler &&handler)
    {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            showError(describe(std::current_exception()));
        }
    }

    // Wraps a handler for connect(): connect(button, &QPushButton::clicked, this, ui.guard([this] { ... })).
    template <typename Handler> auto guard(Handler handler)
    {
        return [this, handler](auto &&...) mutable { guarded(handler); };
    }

    static QString describe(std::exception_ptr error);
};
