/*
 * Runs the pdftotext and pdfinfo command-line tools on a PDF and returns what they print, so tests
 * can check a generated document's words and page count. A shared helper starts the tool and
 * either returns its standard output or fills a failure text. Each public function returns that
 * failure text in place of the output.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace testsupport {

namespace {

// The tool's standard output; empty with `failure` set when it cannot run or fails.
QString runTool(const QString &tool, const QStringList &arguments, QString &failure)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that runs past 30 seconds, crashes or exits nonzero counts as failed. The message
    // joins its standard error with QProcess's own error string.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        failure =
            QStringLiteral("<%1 failed (scripts/setup installs poppler-utils): %2>")
                .arg(tool, QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString &path)
{
    QString failure;
    const QString text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, failure);
    return failure.isEmpty() ? text : failure;
}

QString pdfInfo(const QString &path)
{
    QString failure;
    const QString info = runTool(QStringLiteral("pdfinfo"), {path}, failure);
    return failure.isEmpty() ? info : failure;
}

int pdfPageCount(const QString &path)
{
    const QString info = pdfInfo(path);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    // A failure text has no "Pages:" line, so it gives -1.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

} // namespace testsupport
