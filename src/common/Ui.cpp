/*
 * Carries the non-virtual parts of Ui. message hands over to ask, the show functions adopt the
 * screen under its owner before running or presenting it, and describe maps a rethrown exception
 * to display text.
 */
#include "Ui.h"

#include "UserError.h"
#include "WindowOwnership.h"
#include "db/DbError.h"

namespace {

// An error box always says something, even when the error itself carries no text.
QString orFallback(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Ocorreu um erro sem descrição. Tente novamente.")
                                    : text;
}

} // namespace

QMessageBox::StandardButton Ui::message(const QString &title, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return ask(title, text, icon, buttons, defaultButton);
}

void Ui::showModal(QWidget *screen, QWidget *owner)
{
    // Adopting before showing makes the screen appear already as the owner's window, not as a
    // free-standing one.
    adoptWindow(screen, owner);
    runModal(screen);
}

void Ui::showModeless(QWidget *screen, QWidget *owner)
{
    adoptWindow(screen, owner);
    present(screen);
}

QString Ui::describe(std::exception_ptr error)
{
    try {
        // UserError is a std::runtime_error, so its handler must come before the std::exception
        // one.
        std::rethrow_exception(error);
    } catch (const UserError &e) {
        return orFallback(e.text());
    } catch (const DbError &e) {
        return orFallback(e.text());
    } catch (const std::exception &e) {
        return orFallback(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}
