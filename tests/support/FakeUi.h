#pragma once

#include "common/Ui.h"
#include "reports/ReportDocument.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace testsupport {

struct UiCall {
    enum class Kind { Message, PlainMessage, Error, Modal, Modeless, Report };

    Kind kind;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QPointer<QWidget> screen;
    QString screenName;

    // One line, for comparing whole conversations: message "Atenção !" "Senha Invalida !" Information Ok
    // (with " default No" when the box has a default button); showMessage "..."; error "...";
    // modal f_Relatorio; modeless f_Principal; report "Faturamento Por Veiculo".
    QString describe() const;
};

// The Ui of tests: records every call, answers questions from a script and never blocks.
// Screens asked for are shown (modal ones too, without waiting), so that a test can work them;
// a modal screen blocks the windows it does not own until it is hidden, as in Qt, and the
// testsupport helpers fail a test that works a blocked window.
class FakeUi : public Ui {
public:
    QList<UiCall> calls;
    // Buttons that message() clicks, first in first out. Without one it clicks the box's default
    // button, or else Ok, or else Yes, or else the first button offered. A scripted button that the
    // box does not offer fails the test.
    QList<QMessageBox::StandardButton> answers;
    // Runs while a screen is shown modally, before showModal() returns: the test's user at work.
    std::function<void(QWidget *)> whileModal;
    // Every report shown, in order, instead of a preview window.
    QList<report::ReportDocument> reports;

    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    void showReport(const report::ReportDocument &document, QWidget *owner) override;
    // Answers file-name questions from `fileNames`, first in first out; none left: the user gives up.
    QString askSaveFileName(const QString &title, const QString &suggested, const QString &filter,
                            QWidget *owner) override;
    QStringList fileNames;

    // describe() of every call, in order.
    QStringList log() const;
    // The texts of the message boxes, plain messages and error displays, in order.
    QStringList texts() const;
    void clear() { calls.clear(); }

protected:
    QMessageBox::StandardButton ask(const QString &title, const QString &text, QMessageBox::Icon icon,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    void runModal(QWidget *screen) override;
    void present(QWidget *screen) override;
};

} // namespace testsupport
