#include "ScreenRegistry.h"

#include <QWidget>

QList<QObject *> ScreenRegistry::screens() const
{
    QList<QObject *> all;
    for (const auto &instance : m_instances)
        all.append(instance());
    return all;
}

ScreenRegistry::~ScreenRegistry()
{
    // A screen opened from another one is its child window; the registry, not the owner, deletes it.
    for (const auto &object : m_created)
        if (auto *screen = qobject_cast<QWidget *>(object.get()); screen && screen->parentWidget())
            screen->setParent(nullptr);
}
