#include "TestRunner.h"
#include "app/Localization.h"
#include "db/Database.h"
#include "db/TConexao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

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

    // Runs vantrel on database and returns what it wrote on standard error; as root, as an ordinary
    // user, since root may write any file whatever its permissions say.
    QString failedStartUp(const QString &database)
    {
        QProcess vantrel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTREL_DATABASE"), database);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        vantrel.setProcessEnvironment(environment);
        if (::geteuid() == 0)
            vantrel.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups",
                                                      QStringLiteral(VANTREL_BINARY)});
        else
            vantrel.start(QStringLiteral(VANTREL_BINARY), {});
        if (!vantrel.waitForFinished(30000)) {
            vantrel.kill();
            vantrel.waitForFinished();
            return QStringLiteral("vantrel did not end");
        }
        if (vantrel.exitCode() != 1)
            return QStringLiteral("exit code %1").arg(vantrel.exitCode());
        return QString::fromUtf8(vantrel.readAllStandardError());
    }

private slots:
    void unusableSqliteFileEndsStartUpSayingWhatToDo_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("corrupt")
            << "corrupt"
            << "Vantrel: O arquivo %1 está danificado ou não é um banco de dados do Vantrel. "
               "Restaure uma cópia de segurança desse arquivo ou, para começar um banco "
               "novo, mova-o para outro lugar.\n";
        QTest::newRow("read-only file")
            << "file"
            << "Vantrel: O arquivo do banco de dados %1 está protegido contra gravação. Verifique as "
               "permissões: quem usa o Vantrel precisa poder ler e gravar nesse arquivo.\n";
        QTest::newRow("read-only folder")
            << "folder"
            << "Vantrel: A pasta %1, onde fica o banco de dados, está protegida contra gravação. "
               "Verifique as permissões: o Vantrel precisa criar nela o banco e os seus arquivos "
               "auxiliares (-wal e -shm).\n";
    }

    void unusableSqliteFileEndsStartUpSayingWhatToDo()
    {
        QFETCH(QString, problem);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("dados"));
        const QString path = folder + QStringLiteral("/vantrel.db");
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        if (problem == QLatin1String("corrupt")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("isto não é um banco de dados\n").repeated(200));
        } else {
            onDatabase(path, {});
            for (const char *side : {"-wal", "-shm"})
                QFile::remove(path + side);
        }
        const bool root = ::geteuid() == 0;
        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadOther;
        if (problem == QLatin1String("file")) {
            QFile::setPermissions(folder, all);
            QFile::setPermissions(path, root ? readable | QFile::WriteOwner : readable);
        } else if (problem == QLatin1String("corrupt")) {
            QFile::setPermissions(folder, all);
            QFile::setPermissions(path, all);
        } else {
            // The ordinary user may write the file but not the folder.
            QFile::setPermissions(path, all);
            QFile::setPermissions(folder, root ? all & ~(QFile::WriteOther)
                                               : readable | QFile::ExeOwner | QFile::ExeOther);
        }
        const QString errors = failedStartUp(path);
        QCOMPARE(errors.section(QLatin1Char('\n'), -2),
                 message.arg(problem == QLatin1String("folder") ? folder : path));
        QFile::setPermissions(folder, all);
    }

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

    // What start-up timing relies on: the program ends by itself, successfully, once its log-in
    // window is up.
    void quitWhenShownEndsOnceTheLoginWindowIsUp()
    {
        const QString path = m_folder.filePath("quit.db");
        onDatabase(path, {});
        QProcess vantrel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VANTREL_DATABASE"), path);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VANTREL_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
        vantrel.setProcessEnvironment(environment);
        vantrel.start(QStringLiteral(VANTREL_BINARY), {});
        QVERIFY2(vantrel.waitForFinished(30000), "vantrel did not end");
        QCOMPARE(vantrel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(vantrel.exitCode(), 0);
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
