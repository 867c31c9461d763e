/*
 * Puts the Ui's requests on the desktop. Every message box is a modal QMessageBox over the active
 * window, run by runBox. present places and shows a screen; runModal shows a dialog with its own
 * exec, and any other screen under a local event loop that HideWatcher ends when the screen hides.
 */
#include "QtUi.h"

#include "common/WindowOwnership.h"
#include "reports/ReportPreview.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QPointer>

namespace {

// Ends a local event loop when the watched window is hidden, which closing it also does.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *window, QEventLoop &loop) : m_window(window), m_loop(loop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && watched == m_window)
            m_loop.quit();
        // Returning false lets the hide reach the window as usual; the filter only watches.
        return false;
    }

private:
    QObject *m_window;
    QEventLoop &m_loop;
};

QMessageBox::StandardButton runBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // For standard buttons, exec returns the StandardButton that was pressed, so the cast is
    // exact.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QMessageBox::StandardButton QtUi::ask(const QString &title, const QString &text, QMessageBox::Icon icon,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton)
{
    return runBox(icon, title, text, buttons, defaultButton);
}

void QtUi::showMessage(const QString &text)
{
    // Plain messages and errors take the application's display name as their title.
    runBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void QtUi::showError(const QString &text)
{
    runBox(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void QtUi::runModal(QWidget *screen)
{
    if (auto *dialog = qobject_cast<QDialog *>(screen)) {
        dialog->exec();
        return;
    }
    // Modality only takes effect when a window is shown.
    screen->hide();
    screen->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // If the screen is deleted while the loop runs, this pointer turns null and the modality reset
    // below is skipped.
    const QPointer<QWidget> alive(screen);
    const HideWatcher watcher(screen, loop);
    present(screen);
    // Returns only when the watcher quits the loop, that is when the screen hides or closes.
    loop.exec(QEventLoop::DialogExec);
    if (alive)
        screen->setWindowModality(Qt::NonModal);
}

void QtUi::present(QWidget *screen)
{
    placeWindow(screen);
    screen->show();
    // Shown, the window knows its frame, which the first placing could only guess.
    placeWindow(screen);
    screen->raise();
    screen->activateWindow();
}

QString QtUi::askSaveFileName(const QString &title, const QString &suggested, const QString &filter,
                              QWidget *owner)
{
    return QFileDialog::getSaveFileName(owner, title, suggested, filter);
}

void QtUi::showReport(const report::ReportDocument &document, QWidget *owner)
{
    // The preview is a local of this call and is destroyed when the call returns.
    report::ReportPreview preview(document, *this);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    showModal(&preview, owner);
}
