/*
 * Provides a fake UI that records every call as a UiCall in calls and answers questions from
 * queues instead of opening dialogs. ask takes scripted answers from answers in order and fails
 * the test when an answer is not among the offered buttons. With none left, it returns the
 * question's default or else the first offered button in buttonNames order. runModal shows the
 * screen, calls openedModally and the optional whileModal hook, then returns without any modal
 * loop, while present only shows the screen. log renders every call through UiCall::describe,
 * texts extracts message and error text, and askSaveFileName consumes the fileNames queue.
 */
#include "FakeUi.h"

#include "WindowBlocking.h"

#include <QTest>
#include <QWidget>

#include <utility>

namespace testsupport {

namespace {

// Ok and Yes first: an unscripted question is answered with the first button offered.
const std::pair<QMessageBox::StandardButton, const char *> buttonNames[] = {
    {QMessageBox::Ok, "Ok"},
    {QMessageBox::Yes, "Yes"},
    {QMessageBox::YesToAll, "YesToAll"},
    {QMessageBox::No, "No"},
    {QMessageBox::NoToAll, "NoToAll"},
    {QMessageBox::Save, "Save"},
    {QMessageBox::SaveAll, "SaveAll"},
    {QMessageBox::Open, "Open"},
    {QMessageBox::Abort, "Abort"},
    {QMessageBox::Retry, "Retry"},
    {QMessageBox::Ignore, "Ignore"},
    {QMessageBox::Close, "Close"},
    {QMessageBox::Cancel, "Cancel"},
    {QMessageBox::Discard, "Discard"},
    {QMessageBox::Help, "Help"},
    {QMessageBox::Apply, "Apply"},
    {QMessageBox::Reset, "Reset"},
    {QMessageBox::RestoreDefaults, "RestoreDefaults"},
};

// Joins the set flags in table order with "|", so Yes|No gives "Yes|No". An empty set gives an
// empty string, and flags missing from the table are dropped.
QString names(QMessageBox::StandardButtons buttons)
{
    QStringList list;
    for (const auto &[button, name] : buttonNames)
        if (buttons.testFlag(button))
            list << QString::fromLatin1(name);
    return list.join(QLatin1Char('|'));
}

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::NoIcon:
        return QStringLiteral("NoIcon");
    case QMessageBox::Information:
        return QStringLiteral("Information");
    case QMessageBox::Warning:
        return QStringLiteral("Warning");
    case QMessageBox::Critical:
        return QStringLiteral("Critical");
    case QMessageBox::Question:
        return QStringLiteral("Question");
    }
    // An icon value outside the five handled cases is printed as its number.
    return QString::number(icon);
}

// Returns the first set flag in table order: Yes|No gives Yes, No|Cancel gives No, and an empty
// set gives NoButton.
QMessageBox::StandardButton defaultAnswer(QMessageBox::StandardButtons buttons)
{
    for (const auto &[button, name] : buttonNames)
        if (buttons.testFlag(button))
            return button;
    return QMessageBox::NoButton;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

QString UiCall::describe() const
{
    switch (kind) {
    case Kind::Message: {
        const QString line = QStringLiteral("message %1 %2 %3 %4")
                                 .arg(quoted(title), quoted(text), iconName(icon), names(buttons));
        // " default" is appended only when the question named a default button.
        return defaultButton == QMessageBox::NoButton
                   ? line
                   : line + QStringLiteral(" default ") + names(defaultButton);
    }
    case Kind::PlainMessage:
        return QStringLiteral("showMessage %1").arg(quoted(text));
    case Kind::Error:
        return QStringLiteral("error %1").arg(quoted(text));
    case Kind::Modal:
        return QStringLiteral("modal %1").arg(screenName);
    case Kind::Modeless:
        return QStringLiteral("modeless %1").arg(screenName);
    case Kind::Report:
        return QStringLiteral("report %1").arg(quoted(title));
    }
    // Reached only for a kind value outside the handled cases.
    return {};
}

QMessageBox::StandardButton FakeUi::ask(const QString &title, const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    // The call is recorded before answering so that a failure can describe it through
    // calls.last().
    calls.append({UiCall::Kind::Message, title, text, icon, buttons, defaultButton, {}, {}});
    if (answers.isEmpty())
        return defaultButton != QMessageBox::NoButton ? defaultButton : defaultAnswer(buttons);
    const QMessageBox::StandardButton answer = answers.takeFirst();
    // qFail records the failure but lets execution continue, so the unoffered answer is still
    // returned.
    if (!buttons.testFlag(answer))
        QTest::qFail(qPrintable(QStringLiteral("scripted answer %1 is not offered by %2")
                                    .arg(names(answer), calls.last().describe())),
                     __FILE__, __LINE__);
    return answer;
}

void FakeUi::showMessage(const QString &text)
{
    calls.append({UiCall::Kind::PlainMessage, {}, text, QMessageBox::NoIcon, {}, {}, {}, {}});
}

void FakeUi::showError(const QString &text)
{
    calls.append({UiCall::Kind::Error, {}, text, QMessageBox::NoIcon, {}, {}, {}, {}});
}

void FakeUi::runModal(QWidget *screen)
{
    calls.append({UiCall::Kind::Modal, {}, {}, QMessageBox::NoIcon, {}, {}, screen, screen->objectName()});
    screen->show();
    // No modal loop runs here: code after a modal call in the screen under test continues as soon
    // as whileModal returns.
    openedModally(screen);
    if (whileModal)
        whileModal(screen);
}

void FakeUi::present(QWidget *screen)
{
    calls.append({UiCall::Kind::Modeless, {}, {}, QMessageBox::NoIcon, {}, {}, screen, screen->objectName()});
    screen->show();
}

void FakeUi::showReport(const report::ReportDocument &document, QWidget *owner)
{
    calls.append({UiCall::Kind::Report, document.title, {}, QMessageBox::NoIcon, {}, {}, owner, {}});
    // The full document is kept in reports, while the call log keeps only its title.
    reports.append(document);
}

QString FakeUi::askSaveFileName(const QString &, const QString &, const QString &, QWidget *)
{
    // Returns an empty string once no name is queued.
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QStringList FakeUi::log() const
{
    QStringList lines;
    for (const UiCall &call : calls)
        lines << call.describe();
    return lines;
}

// Keeps call order and skips modal, modeless and report calls.
QStringList FakeUi::texts() const
{
    QStringList list;
    for (const UiCall &call : calls)
        if (call.kind == UiCall::Kind::Message || call.kind == UiCall::Kind::PlainMessage ||
            call.kind == UiCall::Kind::Error)
            list << call.text;
    return list;
}

} // namespace testsupport
