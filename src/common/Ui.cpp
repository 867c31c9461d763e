#include "Ui.h"

#include "UserError.h"
#include "db/DbError.h"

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
