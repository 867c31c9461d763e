/*
 * Passes a found key or an empty name through; an unmatched name focuses the field and throws.
 */
#include "RegisteredName.h"

#include "UserError.h"

#include <QWidget>

qint64 registeredKey(QWidget *field, const QString &name, qint64 key, const QString &message)
{
    if (key != 0 || name.isEmpty())
        return key;
    field->setFocus();
    throw UserError(message);
}
