#include "TestRunner.h"
#include "app/Localization.h"
#include "db/Database.h"
#include "db/TConexao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString fixtureConnection = QStringLiteral("startup-fixture");

// Runs the statements on the SQLite database at path, created at the latest schema if need be.
QStringList onDatabase(const QString &path, const QStringList &statements, const QString &read = {})
{
    Database::open(ConnectionSettings::fromText(path), fixtureConnection);
    QStringList values;
    {
        const TConexao conexao(fixtureConnection);
        for (const QString &statement : statements)
            conexao.execute(statement);
        if (!read.isEmpty())
            for (Query q = conexao.open(read); !q.eof(); q.next())
                values << q.text(q.columns().constFirst());
    }
    Database::close(fixtureConnection);
    return values;
}

// Two drafts reserved long ago: the first empty, the second with a fueling.
const QStringList abandonedDrafts{
    "INSERT INTO RESERVAVIAGEM (IDRESERVA, DATARESERVA) VALUES (1, '2000-01-01T08:00:00.000')",
    "INSERT INTO RESERVAVIAGEM (IDRESERVA, DATARESERVA) VALUES (2, '2000-01-01T08:00:00.000')",
    "INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, VALORTOTAL) VALUES (1, -2, 100)",
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    void startVantrel(QProcess &vantrel, const QString &database)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTREL_DATABASE"), database);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        vantrel.setProcessEnvironment(environment);
        vantrel.start(QStringLiteral(VANTREL_BINARY), {});
        QVERIFY(vantrel.waitForStarted());
    }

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

    void startUpRemovesAbandonedEmptyDrafts()
    {
        const QString path = m_folder.filePath("limpeza.db");
        onDatabase(path, abandonedDrafts);
        QProcess vantrel;
        startVantrel(vantrel, path);
        QTRY_COMPARE_WITH_TIMEOUT(onDatabase(path, {}, "SELECT IDRESERVA FROM RESERVAVIAGEM"),
                                  QStringList{"2"}, 20000);
        QCOMPARE(vantrel.state(), QProcess::Running);
        QVERIFY(!QString::fromUtf8(vantrel.readAllStandardError()).contains("aviso"));
        vantrel.kill();
        vantrel.waitForFinished();
    }

    void failingCleanUpWarnsAndStartUpGoesOn()
    {
        const QString path = m_folder.filePath("sem-reservas.db");
        onDatabase(path, {"DROP TABLE RESERVAVIAGEM"});
        QProcess vantrel;
        startVantrel(vantrel, path);
        QString errors;
        const auto errorsSoFar = [&] {
            return errors += QString::fromUtf8(vantrel.readAllStandardError());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
            errorsSoFar().contains(
                "Vantrel: aviso: os rascunhos de viagem abandonados não foram removidos: "),
            qPrintable(errors), 20000);
        // Still running: the log-in window is up.
        QVERIFY2(!vantrel.waitForFinished(1000), qPrintable(errors));
        vantrel.kill();
        vantrel.waitForFinished();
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
