#include "ScreenRegistry.h"

QList<QObject *> ScreenRegistry::screens() const
{
    QList<QObject *> all;
    for (const auto &object : m_created)
        all.append(object.get());
    return all;
}
