/*
 * Checks that when the server ends the saving session partway through a trip save, the trip screen
 * reports the lost connection, leaves none of the three tables it writes with a row, keeps the
 * typed values, and saves normally once the cause is gone. init opens a second named connection
 * next to the fixture's and seeds the lookup rows the form refers to. Each data row then installs,
 * through that second connection, a trigger that terminates whichever backend fires it, at a
 * different point of the save. Counts are read through the second connection, which never inserts
 * and so is never ended by the trigger.
 */
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "db/Database.h"
#include "trips/U_CadastroViagem.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace testsupport;

// The program's PostgreSQL session ends in the middle of saving a trip, as when the server restarts
// or an administrator ends it.
class ConnectionLossTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_fixture;
    // A second session, opened in init and closed in cleanup, used to install and drop the trigger
    // and to count rows; because it never inserts into the watched tables, the trigger never ends
    // it.
    const TConexao m_other{QStringLiteral("other-session")};

    FakeUi &ui() { return m_fixture->ui; }
    Tf_CadastrodeViagem *tela() { return m_fixture->registry.f_CadastrodeViagem; }

    // Sets up the record screen for a new trip with operation 0, clears and reloads its lists,
    // then fills branch, plate, driver, route, departure, gateway and advance, so that a
    // successful save writes one row each to VIAGEM, MOVIMENTAPORTARIA and ADIANTAMENTO.
    void typeTrip()
    {
        Tf_CadastrodeViagem *tela = this->tela();
        tela->codviagem = tela->retornacodviagem();
        tela->operacao = 0;
        tela->limpatela();
        tela->carregacomboBox();
        tela->show();
        tela->activateWindow();
        // Typed keys go to the focused widget, so the window must be active before any input is
        // sent.
        QVERIFY(QTest::qWaitForWindowActive(tela));
        // Leaving branch and plate fills in their names, as a user moving on with Tab does.
        const auto typeAndLeave = [](QWidget *field, const QString &text) {
            field->setFocus();
            type(field, text);
            press(field, Qt::Key_Tab);
        };
        typeAndLeave(tela->edtFilial, "1");
        typeAndLeave(tela->edtPlaca, "RHX4B21");
        pick(tela->cbMotorista, "JOAO DA SILVA");
        type(tela->edtRota, "CURITIBA - SANTOS");
        type(tela->dataSaida, "02/03/2026");
        type(tela->edtKmSaida, "120345");
        pick(tela->cbPortariaSaida, "PORTARIA CENTRAL");
        type(tela->dtAdiantamento, "01/03/2026");
        type(tela->edtValorAdiantamento, "800,25");
    }

private slots:
    void init()
    {
        // Only a PostgreSQL server can end a session from inside a trigger, so on any other
        // backend each test of this class is skipped before a fixture is built.
        if (currentBackend() != Backend::Postgres)
            QSKIP("a SQLite file has no session to lose");
        m_fixture = std::make_unique<ScreenFixture>();
        // The second connection uses the fixture database's own settings, so it sees the same
        // tables and, once committed, the rows the screen writes.
        Database::open(m_fixture->database.settings(), m_other.connectionName());
        // Lookup rows the typed trip refers to: branch 1, the vehicle with the typed plate, the
        // driver and the departure gateway of branch 1.
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
        insertRow("VEICULO", {{"CODVEICULO", 1}, {"PLACA", "RHX4B21"}, {"VEICULO", "SCANIA R450"}});
        insertRow("FUNCIONARIO", {{"MATRICULA", 10}, {"NOME", "JOAO DA SILVA"}});
        insertRow("PORTARIA", {{"CODIGOPORTARIA", 1}, {"CODFILIAL", 1}, {"PORTARIA", "PORTARIA CENTRAL"}});
    }
    void cleanup()
    {
        Database::close(m_other.connectionName());
        m_fixture.reset();
    }

    // A BEFORE INSERT trigger fires as soon as a row reaches its table, while the deferred
    // constraint trigger on VIAGEM fires only when the transaction commits, after every insert has
    // run. The table column names where each trigger sits so it can be dropped later.
    void sessionEndedDuringASaveWritesNothingAndTheNextSaveWorks_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("trigger");
        const QString before = QStringLiteral(
            "CREATE TRIGGER encerra BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION encerra()");
        QTest::newRow("first write") << "MOVIMENTAPORTARIA" << before.arg("MOVIMENTAPORTARIA");
        QTest::newRow("last write") << "VIAGEM" << before.arg("VIAGEM");
        QTest::newRow("at commit") << "VIAGEM"
                                   << "CREATE CONSTRAINT TRIGGER encerra AFTER INSERT ON VIAGEM "
                                      "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION encerra()";
    }

    void sessionEndedDuringASaveWritesNothingAndTheNextSaveWorks()
    {
        QFETCH(QString, table);
        QFETCH(QString, trigger);
        typeTrip();
        // The server ends the session that writes the row, as pg_terminate_backend from outside would.
        m_other.execute(
            "CREATE FUNCTION encerra() RETURNS trigger AS $$ BEGIN "
            "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ LANGUAGE plpgsql");
        // The trigger is created only after typing, so loading the screen's lists and the lookups
        // done on Tab all run with no trigger in place.
        m_other.execute(trigger);

        // Clears the fake UI's log so that only the messages of this save are compared.
        ui().clear();
        click(tela()->btnSalvar);
        // Exactly one error message and nothing else, so no success box was shown after the
        // session ended.
        QCOMPARE(ui().log(), QStringList{"showMessage \"ERRO AO CADASTRA VIAGEM TABELA SYSTEM.VIAGEM\n"
                                         "Conexão com o banco de dados perdida. Tente novamente.\""});
        // Whichever point the session ended at, all three tables stay empty, so the save's earlier
        // inserts were undone together with the failing one.
        for (const char *written : {"VIAGEM", "MOVIMENTAPORTARIA", "ADIANTAMENTO"})
            QCOMPARE(countRows(written, m_other), 0);
        // The screen stays open and keeps what was typed, so the user can save again without
        // retyping.
        QVERIFY(tela()->isVisible());
        QCOMPARE(tela()->edtRota->text(), "CURITIBA - SANTOS");

        // With the trigger gone, the same click on Salvar must succeed, which requires the screen
        // to reach the database through a working connection after the loss.
        m_other.execute(QStringLiteral("DROP TRIGGER encerra ON %1").arg(table));
        ui().clear();
        click(tela()->btnSalvar);
        QCOMPARE(ui().log(),
                 QStringList{"message \"Confirmação\" \"Viagem cadastrado com Sucesso !\" Information Ok"});
        for (const char *written : {"VIAGEM", "MOVIMENTAPORTARIA", "ADIANTAMENTO"})
            QCOMPARE(countRows(written, m_other), 1);
        // The advance typed as 800,25 with a decimal comma must be stored as 800.25.
        QCOMPARE(scalar("SELECT VALORADIANTAMENTO FROM ADIANTAMENTO", {}, m_other).toDouble(), 800.25);
    }
};
VANTREL_TEST(ConnectionLossTest, Database)

#include "ConnectionLossTest.moc"
