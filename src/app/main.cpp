#include "Localization.h"
#include "ScreenRegistry.h"
#include "app/QtUi.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "trips/TripStore.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Without a display (offscreen, minimal) nobody could close the box, so the reason goes to
// standard error only.
bool canShowWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Start-up cannot go on: the reason (never a password) to standard error and, on a desktop,
// in a box.
int failStartUp(const DbError &error)
{
    std::fprintf(stderr, "Vantrel: %s\n", qPrintable(error.text()));
    if (canShowWindows())
        QMessageBox::critical(nullptr, QStringLiteral("Vantrel"), error.text());
    return 1;
}

void warnDraftsKept(const QString &reason)
{
    std::fprintf(stderr, "Vantrel: aviso: os rascunhos de viagem abandonados não foram removidos: %s\n",
                 qPrintable(reason));
}

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/resources/icon/vantrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    // Lets the desktop match the running windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantrel"));
    QApplication::setWindowIcon(programIcon());
    if (!usePortuguese(app))
        std::fprintf(stderr,
                     "Vantrel: Qt translations for pt_BR not found; standard buttons stay in English.\n");
    try {
        Database::open(ConnectionSettings::load());
    } catch (const DbError &e) {
        return failStartUp(e);
    }
    // Housekeeping only: whatever goes wrong here must not keep anyone from working.
    try {
        TripStore().removeAbandonedDrafts();
    } catch (const DbError &e) {
        warnDraftsKept(e.text());
    } catch (const std::exception &e) {
        warnDraftsKept(QString::fromUtf8(e.what()));
    }

    int result = 0;
    {
        QtUi ui;
        std::unique_ptr<ScreenRegistry> registry;
        try {
            registry = std::make_unique<ScreenRegistry>(ui);
            registry->f_Login.get();
        } catch (const DbError &e) {
            Database::close();
            return failStartUp(e);
        }
        // The log-in window is the main window: closing it ends the program, whatever is open.
        QObject::connect(registry->f_Login, &Screen::closed, &app, &QCoreApplication::quit);
        registry->f_Login->show();
        // For start-up timing: end as soon as the log-in window has been painted once.
        if (qEnvironmentVariableIsSet("VANTREL_QUIT_WHEN_SHOWN")) {
            QWidget *login = registry->f_Login;
            QTimer::singleShot(0, login, [login] {
                login->repaint();
                QCoreApplication::quit();
            });
        }
        result = QApplication::exec();
    }
    Database::close();
    return result;
}
