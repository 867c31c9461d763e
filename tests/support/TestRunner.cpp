#include "TestRunner.h"

#include "TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace testsupport {

namespace {

struct Entry {
    const char *name;
    Needs needs;
    std::function<QObject *()> make;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> all;
    return all;
}

bool hasTestFunction(const QObject &test, const QString &argument)
{
    const QByteArray name = argument.section(QLatin1Char(':'), 0, 0).toLatin1() + "()";
    return test.metaObject()->indexOfMethod(name.constData()) >= 0;
}

// A test function named on the command line runs only in the classes that have it.
bool selected(const QObject &test, const QStringList &arguments)
{
    bool anyNamed = false;
    for (const Entry &entry : entries()) {
        const std::unique_ptr<QObject> other(entry.make());
        for (const QString &argument : arguments)
            anyNamed = anyNamed || hasTestFunction(*other, argument);
    }
    if (!anyNamed)
        return true;
    return std::any_of(arguments.begin(), arguments.end(),
                       [&](const QString &argument) { return hasTestFunction(test, argument); });
}

// Every QSettings of this run, and of the programs it starts, lives in `folder`, never in the user's own
// settings; `run` names a fresh sub-folder, so that what one test class leaves there does not reach
// the next.
void useSettingsFolder(const QTemporaryDir &folder, int run)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    const QString path = folder.filePath(QString::number(run));
    QDir().mkpath(path);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, path);
}

} // namespace

TestRegistration::TestRegistration(const char *name, Needs needs, std::function<QObject *()> make)
{
    entries().push_back({name, needs, std::move(make)});
}

} // namespace testsupport

int main(int argc, char **argv)
{
    using namespace testsupport;
    // A crash must end the run, not wait on a debugger printing its stack.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    const QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid())
        qFatal("no temporary folder for the tests' settings");
    useSettingsFolder(settingsFolder, 0);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VantrelTests"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Command-line options (a test function name, -v2) pass on to every class.
    const QStringList arguments = app.arguments();
    int failures = 0;
    int runs = 0;
    for (const Entry &entry : entries()) {
        const QList<Backend> backends =
            entry.needs == Needs::Database ? availableBackends() : QList<Backend>{Backend::Sqlite};
        for (Backend backend : backends) {
            setCurrentBackend(backend);
            const std::unique_ptr<QObject> test(entry.make());
            if (!selected(*test, arguments.mid(1)))
                continue;
            useSettingsFolder(settingsFolder, ++runs);
            if (entry.needs == Needs::Database)
                qInfo("=== %s on %s", entry.name, qPrintable(backendName(backend)));
            // An exception escaping a test is reported by QtTest and rethrown: count it, go on.
            try {
                failures += QTest::qExec(test.get(), arguments);
            } catch (...) {
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
