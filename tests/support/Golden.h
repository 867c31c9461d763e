#pragma once

#include "reports/ReportDocument.h"

#include <QFile>
#include <QString>
#include <QTest>

namespace testsupport {

// The document's plain text against golden/NAME.txt in the test's folder; VANTREL_UPDATE_GOLDEN=1
// writes the file instead, to be read by eye before it is committed. Each test executable names
// its own folder, so this lives in the header.
inline void compareWithGolden(const report::ReportDocument &document, const QString &name)
{
    const QString text = report::toPlainText(document);
    QFile file(QStringLiteral(VANTREL_GOLDEN_DIR "/%1.txt").arg(name));
    if (qEnvironmentVariableIntValue("VANTREL_UPDATE_GOLDEN") == 1) {
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.fileName()));
        file.write(text.toUtf8());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QCOMPARE(text, QString::fromUtf8(file.readAll()));
}

} // namespace testsupport
