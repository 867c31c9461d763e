#include "TestRunner.h"
#include "app/Localization.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void unreachableDatabaseEndsStartUpWithTheReason()
    {
        QProcess vantrel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTREL_DATABASE"),
                           QStringLiteral("postgresql://nobody:secret123@127.0.0.1:1/none"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        vantrel.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        vantrel.start(QStringLiteral(VANTREL_BINARY), {});
        QVERIFY2(vantrel.waitForFinished(30000), "vantrel did not end");
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));

        const QString errors = QString::fromUtf8(vantrel.readAllStandardError());
        const QString output = QString::fromUtf8(vantrel.readAllStandardOutput());
        QCOMPARE(vantrel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vantrel.exitCode(), 1);
        QVERIFY2(errors.contains(QStringLiteral("\nVantrel: ")) ||
                     errors.startsWith(QStringLiteral("Vantrel: ")),
                 qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("127.0.0.1")), qPrintable(errors));
        QVERIFY(!errors.contains(QStringLiteral("secret123")));
        QVERIFY(!output.contains(QStringLiteral("secret123")));
    }

    void standardButtonsSpeakPortuguese()
    {
        QVERIFY(usePortuguese(*QApplication::instance()));
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const auto caption = [&box](QMessageBox::StandardButton button) {
            return box.button(button)->text().remove(QLatin1Char('&'));
        };
        QCOMPARE(caption(QMessageBox::Yes), QStringLiteral("Sim"));
        QCOMPARE(caption(QMessageBox::No), QStringLiteral("Não"));
        QCOMPARE(caption(QMessageBox::Cancel), QStringLiteral("Cancelar"));
    }
};

VANTREL_TEST(StartupTest, Nothing)

#include "StartupTest.moc"
