#pragma once

#include <QString>

class QWidget;

// A name chosen or typed in a list must name a row of its register: the row's key, or 0 when the
// list was left empty. A name that matches nothing would be stored as key 0 and count for nothing
// in the reports, so it is refused with `message` (a UserError), the focus on the list.
qint64 registeredKey(QWidget *field, const QString &name, qint64 key, const QString &message);
