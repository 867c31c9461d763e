#include "Ui.h"

#include "UserError.h"
#include "WindowOwnership.h"
#include "db/DbError.h"

QMessageBox::StandardButton Ui::message(const QString &title, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return ask(title, text, icon, buttons, defaultButton);
}

void Ui::showModal(QWidget *screen, QWidget *owner)
{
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
        std::rethrow_exception(error);
    } catch (const UserError &e) {
        return e.text();
    } catch (const DbError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}
