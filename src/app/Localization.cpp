/*
 * Sets the default locale before loading Qt's translations, so formats stay Brazilian even when
 * the load fails.
 */
#include "Localization.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool usePortuguese(QCoreApplication &app)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Parented to the application only after loading succeeded; otherwise the unique_ptr deletes
    // it.
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
}
