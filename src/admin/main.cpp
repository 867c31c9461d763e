#include "AdminCommand.h"
#include "TerminalPrompt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

void dropDriverChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (AdminCommand::isDriverChatter(type, context.category, message))
        return;
    // Reports lay out on the offscreen platform, which wants a desktop session's runtime folder
    // that it never uses.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (qtDefaultHandler)
        qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    qtDefaultHandler = qInstallMessageHandler(dropDriverChatter);
    // Laying out a report measures text, which takes a GUI application; it never shows a window,
    // so it needs no display.
    std::unique_ptr<QCoreApplication> app;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (AdminCommand::paints(arguments)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The same names as the program's, so that both read the same settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));

    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    AdminCommand command(in, out, err, [&](const QString &prompt) {
        out.flush();
        err.flush();
        return TerminalPrompt::readPassword(prompt);
    });
    return command.run(QCoreApplication::arguments().mid(1));
}
