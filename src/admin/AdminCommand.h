#pragma once

#include "db/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

#include <functional>

namespace report {
struct ReportDocument;
}
#include <optional>

// vantrel-admin: creates the database, manages users, seeds demo data, clears trip drafts and writes
// reports to PDF. Works on streams and returns the exit code, so that tests run it without a process.
class AdminCommand {
public:
    enum ExitCode { Ok = 0, Failure = 1, UsageError = 2 };

    // Shows the prompt and reads one password from the terminal without echoing it.
    using PasswordPrompt = std::function<QString(const QString &prompt)>;

    AdminCommand(QTextStream &in, QTextStream &out, QTextStream &err, PasswordPrompt prompt);

    // The database to work on; ConnectionSettings::load() when not set. When the program's
    // connection is already open it is used as it is.
    void setSettings(const ConnectionSettings &settings);

    // The arguments after the program's name.
    int run(const QStringList &arguments);

    static QString usage();
    // Whether the command may lay out text, which needs a GUI application (though no display).
    static bool paints(const QStringList &arguments);

    // Whether a Qt message is the SQL drivers' own chatter ("Unable to free statement", connections
    // still in use at removal), which would stand ahead of the reason the command reports itself.
    static bool isDriverChatter(QtMsgType type, const char *category, const QString &message);

    // What the command line asks for.
    struct Invocation;

private:
    void execute(const Invocation &invocation);
    void init();
    void addUser(const QString &login, const QString &name, bool passwordFromStdin);
    void changePassword(const QString &login, bool passwordFromStdin);
    void listUsers();
    void fillDemo(const Invocation &invocation);
    void listDrafts();
    void purgeDrafts(qint64 olderThanDays);
    void writeBillingReport(const Invocation &invocation);
    void writeTripReport(const Invocation &invocation);
    void writeLedgerReport(const Invocation &invocation);
    void writeReport(const report::ReportDocument &document, const QString &path);

    // The new password as typed; refused when empty or, on the terminal, typed differently twice.
    QString readNewPassword(bool fromStdin);
    void noteUpperCase(const QString &password);
    bool loginExists(const QString &login) const;

    QTextStream &m_in;
    QTextStream &m_out;
    QTextStream &m_err;
    PasswordPrompt m_prompt;
    std::optional<ConnectionSettings> m_settings;
};
