#include "AdminCommand.h"
#include "TerminalPrompt.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

void dropDriverChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (AdminCommand::isDriverChatter(type, context.category, message))
        return;
    if (qtDefaultHandler)
        qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    qtDefaultHandler = qInstallMessageHandler(dropDriverChatter);
    QCoreApplication app(argc, argv);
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
