#include "admin/AdminCommand.h"

#include "PdfText.h"
#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "app/UserStore.h"
#include "db/Database.h"
#include "db/Decimal.h"
#include "db/Schema.h"
#include "db/TConexao.h"
#include "trips/TripStatement.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <filesystem>
#include <utility>

using testsupport::countRows;
using testsupport::insertRow;
using testsupport::TestDatabase;

namespace {

struct Outcome {
    int code;
    QString out;
    QString err;
    // The prompts shown on the terminal, in order.
    QStringList prompts;
};

// Runs the command as the shell would, with standard input holding stdinText and the
// terminal answering the password prompts with typed, in order.
Outcome runAdmin(const ConnectionSettings &settings, const QStringList &arguments, QString stdinText = {},
                 QStringList typed = {})
{
    QString outText;
    QString errText;
    QTextStream in(&stdinText, QIODevice::ReadOnly);
    QTextStream out(&outText);
    QTextStream err(&errText);
    QStringList prompts;
    AdminCommand command(in, out, err, [&](const QString &prompt) {
        prompts << prompt;
        return typed.isEmpty() ? QString() : typed.takeFirst();
    });
    command.setSettings(settings);
    const int code = command.run(arguments);
    return {code, outText, errText, prompts};
}

qint64 count(const QString &table)
{
    Query q = TConexao().CriarQuery();
    q.setSql(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM %1").arg(table));
    q.open();
    return q.value(QStringLiteral("TOTAL")).toLongLong();
}

QStringList column(const QString &sql, const QString &name)
{
    Query q = TConexao().CriarQuery();
    q.setSql(sql);
    QStringList values;
    for (q.open(); !q.eof(); q.next())
        values << q.text(name);
    return values;
}

// Entries stored under a trip id: negative for a draft, null for a fueling outside a trip.
void insertFueling(qint64 id, const QVariant &trip, double value)
{
    insertRow("ABASTECIMENTO", {{"IDABS", id}, {"IDVIAGEM", trip}, {"VALORTOTAL", value}});
}

void insertExpense(qint64 id, qint64 trip, double value)
{
    insertRow("DESPESA", {{"IDDESPESA", id}, {"IDVIAGEM", trip}, {"VALOR", value}});
}

void insertReservation(qint64 id, const QDateTime &reservedAt)
{
    insertRow("RESERVAVIAGEM", {{"IDRESERVA", id}, {"DATARESERVA", reservedAt}});
}

const QString upperCaseNote =
    QStringLiteral("A senha foi gravada em maiúsculas, como a tela de login a digita.\n");

// What the demo promises, in the order it writes.
const QList<std::pair<QString, int>> demoRows{
    {"FILIAL", 2},   {"MODELO", 8}, {"VEICULO", 12},   {"FUNCIONARIO", 10}, {"HABILITACAO", 13},
    {"PORTARIA", 4}, {"ITEM", 10},  {"FORNECEDOR", 7}, {"BANCO", 4},        {"CONTA", 5},
};

} // namespace

// Commands on a database of each back end, opened by the test as the program's connection.
class AdminCommandTest : public QObject {
    Q_OBJECT

private slots:
    void userAddStoresUpperCaseLoginAndPasswordAndListsUsers()
    {
        TestDatabase db;
        QCOMPARE(runAdmin(db.settings(), {"user", "list"}).out,
                 QStringLiteral("Nenhum usuário cadastrado.\n"));

        const Outcome maria =
            runAdmin(db.settings(), {"user", "add", "maria", "--name", "Maria da Silva", "--password-stdin"},
                     "segredo\n");
        QCOMPARE(maria.code, 0);
        QCOMPARE(maria.err, QString());
        QCOMPARE(maria.out, QStringLiteral("Usuário MARIA cadastrado.\n") + upperCaseNote);
        const Outcome jose = runAdmin(
            db.settings(), {"user", "add", "JOSE", "--name=José Souza", "--password-stdin"}, "X9Y8Z7\n");
        QCOMPARE(jose.code, 0);
        QCOMPARE(jose.out, QStringLiteral("Usuário JOSE cadastrado.\n"));

        const Outcome list = runAdmin(db.settings(), {"user", "list"});
        QCOMPARE(list.code, 0);
        QCOMPARE(list.out, QStringLiteral("Código  Login  Nome\n"
                                          "2       JOSE   José Souza\n"
                                          "1       MARIA  Maria da Silva\n"));

        // The log-in window sends what it upper-cased: only the upper-case password may match.
        const UserStore users;
        QCOMPARE(users.checkLogin("MARIA", "SEGREDO"), UserStore::LoginResult::Accepted);
        QCOMPARE(users.checkLogin("MARIA", "segredo"), UserStore::LoginResult::WrongPassword);
        QCOMPARE(users.checkLogin("JOSE", "X9Y8Z7"), UserStore::LoginResult::Accepted);
    }

    void secondUserWithTheSameLoginIsRefused()
    {
        TestDatabase db;
        QCOMPARE(runAdmin(db.settings(), {"user", "add", "maria", "--name", "Maria", "--password-stdin"},
                          "umdois\n")
                     .code,
                 0);
        const Outcome again = runAdmin(db.settings(), {"user", "add", "Maria", "--name", "Outra Maria"}, {},
                                       {"doistres", "doistres"});
        QCOMPARE(again.code, 1);
        QCOMPARE(again.err, QStringLiteral("Já existe um usuário com o login MARIA.\n"));
        QCOMPARE(again.out, QString());
        QCOMPARE(again.prompts, QStringList()); // refused before asking for a password
        QCOMPARE(UserStore().list().size(), 1);
        QCOMPARE(UserStore().checkLogin("MARIA", "UMDOIS"), UserStore::LoginResult::Accepted);
    }

    void passwordEntry_data()
    {
        QTest::addColumn<bool>("fromStdin");
        QTest::addColumn<QString>("stdinText");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("storedPassword"); // empty when nothing may be stored

        const QStringList none;
        const QStringList both{"Senha: ", "Repita a senha: "};
        QTest::newRow("stdin line") << true << "Abc123\n" << none << 0 << "" << none << "ABC123";
        QTest::newRow("stdin without line end") << true << "abcdef" << none << 0 << "" << none << "ABCDEF";
        QTest::newRow("stdin windows line end") << true << "abcdef\r\n"
                                                << none << 0 << "" << none << "ABCDEF";
        QTest::newRow("stdin first line only") << true << "umdois\ntres\n"
                                               << none << 0 << "" << none << "UMDOIS";
        QTest::newRow("stdin keeps blanks") << true << " a b c \n" << none << 0 << "" << none << " A B C ";
        QTest::newRow("stdin empty line") << true << "\n"
                                          << none << 1 << "A senha não pode ser vazia.\n"
                                          << none << "";
        QTest::newRow("stdin empty") << true << "" << none << 1
                                     << "Nenhuma senha recebida na entrada padrão.\n"
                                     << none << "";
        QTest::newRow("terminal twice the same")
            << false << "" << QStringList{"çaBcde", "çaBcde"} << 0 << "" << both << "ÇABCDE";
        QTest::newRow("terminal two different")
            << false << "" << QStringList{"abcdef", "abcdeg"} << 1 << "As senhas digitadas não conferem.\n"
            << both << "";
        QTest::newRow("terminal differs in case")
            << false << "" << QStringList{"abcdef", "ABCDEF"} << 1 << "As senhas digitadas não conferem.\n"
            << both << "";
        QTest::newRow("stdin five characters") << true << "abcde\n"
                                               << none << 1 << "A senha deve ter pelo menos 6 caracteres.\n"
                                               << none << "";
        QTest::newRow("terminal too short, asked once") << false << "" << QStringList{"çaBcd", "çaBcd"} << 1
                                                        << "A senha deve ter pelo menos 6 caracteres.\n"
                                                        << QStringList{"Senha: "} << "";
        QTest::newRow("terminal empty, asked once")
            << false << "" << QStringList{"", ""} << 1 << "A senha não pode ser vazia.\n"
            << QStringList{"Senha: "} << "";
    }

    void passwordEntry()
    {
        QFETCH(bool, fromStdin);
        QFETCH(QString, stdinText);
        QFETCH(QStringList, typed);
        QFETCH(int, code);
        QFETCH(QString, err);
        QFETCH(QStringList, prompts);
        QFETCH(QString, storedPassword);
        TestDatabase db;

        QStringList arguments{"user", "add", "ana", "--name", "Ana"};
        if (fromStdin)
            arguments << "--password-stdin";
        const Outcome outcome = runAdmin(db.settings(), arguments, stdinText, typed);
        QCOMPARE(outcome.code, code);
        QCOMPARE(outcome.err, err);
        QCOMPARE(outcome.prompts, prompts);
        if (storedPassword.isEmpty()) {
            QVERIFY(!UserStore().hasUsers());
        } else {
            QCOMPARE(UserStore().checkLogin("ANA", storedPassword), UserStore::LoginResult::Accepted);
        }
    }

    void passwdReplacesThePassword()
    {
        TestDatabase db;
        runAdmin(db.settings(), {"user", "add", "maria", "--name", "Maria", "--password-stdin"}, "velha1\n");

        const Outcome changed =
            runAdmin(db.settings(), {"user", "passwd", "maria"}, {}, {"nova12", "nova12"});
        QCOMPARE(changed.code, 0);
        QCOMPARE(changed.err, QString());
        QCOMPARE(changed.out, QStringLiteral("Senha do usuário MARIA alterada.\n") + upperCaseNote);
        const UserStore users;
        QCOMPARE(users.checkLogin("MARIA", "NOVA12"), UserStore::LoginResult::Accepted);
        QCOMPARE(users.checkLogin("MARIA", "VELHA1"), UserStore::LoginResult::WrongPassword);

        const Outcome unknown = runAdmin(db.settings(), {"user", "passwd", "pedro"}, {}, {"x", "x"});
        QCOMPARE(unknown.code, 1);
        QCOMPARE(unknown.err, QStringLiteral("Nenhum usuário com o login PEDRO.\n"));
        QCOMPARE(unknown.prompts, QStringList());

        // A refused new password leaves the old one in place.
        const Outcome empty = runAdmin(db.settings(), {"user", "passwd", "MARIA", "--password-stdin"}, "\n");
        QCOMPARE(empty.code, 1);
        QCOMPARE(users.checkLogin("MARIA", "NOVA12"), UserStore::LoginResult::Accepted);
    }

    void initUsesAnOpenConnectionOrOpensAndClosesItsOwn()
    {
        TestDatabase db;
        const QString ready = QStringLiteral("Banco de dados pronto: %1 (versão do esquema %2).\n")
                                  .arg(db.settings().describe())
                                  .arg(Schema::latestVersion());
        const Outcome onOpen = runAdmin(db.settings(), {"init"});
        QCOMPARE(onOpen.code, 0);
        QCOMPARE(onOpen.out, ready);
        QVERIFY(TConexao().GetCon().isOpen());

        runAdmin(db.settings(), {"user", "add", "ana", "--name", "Ana", "--password-stdin"}, "abcdef\n");
        Database::close();
        const Outcome reopened = runAdmin(db.settings(), {"init"});
        QCOMPARE(reopened.code, 0);
        QCOMPARE(reopened.out, ready);
        QVERIFY(!QSqlDatabase::contains(Database::defaultConnectionName()));
        const Outcome list = runAdmin(db.settings(), {"user", "list"});
        QCOMPARE(list.code, 0);
        QVERIFY2(list.out.contains("ANA"), qPrintable(list.out));
        QVERIFY(!QSqlDatabase::contains(Database::defaultConnectionName()));
    }

    void demoFillsAnEmptyDatabaseOnce()
    {
        TestDatabase db;
        const Outcome demo = runAdmin(db.settings(), {"demo"});
        QCOMPARE(demo.code, 0);
        QCOMPARE(demo.err, QString());
        QString summary =
            QStringLiteral("Dados de demonstração gravados em %1:\n").arg(db.settings().describe());
        for (const auto &[table, rows] : demoRows) {
            QCOMPARE(count(table), rows);
            summary += QStringLiteral("  %1 %2\n").arg(table.leftJustified(12)).arg(rows);
        }
        QCOMPARE(demo.out, summary);
        for (const QString table : {"VIAGEM", "MOVIMENTAPORTARIA", "ABASTECIMENTO", "TRANSACOES", "USUARIO"})
            QCOMPARE(count(table), 0);

        const Outcome again = runAdmin(db.settings(), {"demo"});
        QCOMPARE(again.code, 1);
        QCOMPARE(again.err,
                 QStringLiteral("O banco de dados já tem filiais, veículos ou viagens: os dados de "
                                "demonstração só são gravados num banco vazio.\n"));
        for (const auto &[table, rows] : demoRows)
            QCOMPARE(count(table), rows);
    }

    void demoFleetPrintsWhatItWrote()
    {
        TestDatabase db;
        const Outcome fleet =
            runAdmin(db.settings(), {"demo", "--fleet-years=1", "--vehicles", "1", "--seed", "42"});
        QCOMPARE(fleet.code, 0);
        QString summary =
            QStringLiteral("Frota de demonstração (1 veículos, 1 anos até %1, semente 42) gravada em %2:\n")
                .arg(QDate::currentDate().toString("dd/MM/yyyy"), db.settings().describe());
        const QStringList tables{"FILIAL",       "MODELO",        "VEICULO", "FUNCIONARIO",
                                 "HABILITACAO",  "PORTARIA",      "ITEM",    "FORNECEDOR",
                                 "BANCO",        "CONTA",         "VIAGEM",  "MOVIMENTAPORTARIA",
                                 "ADIANTAMENTO", "ABASTECIMENTO", "DESPESA", "TRANSACOES"};
        for (const QString &table : tables) {
            summary += QStringLiteral("  %1 %2\n").arg(table.leftJustified(18)).arg(count(table));
            // Progress goes to standard error, one line per table.
            QVERIFY2(fleet.err.contains(QStringLiteral("  %1 ").arg(table.leftJustified(18))),
                     qPrintable(fleet.err));
        }
        QCOMPARE(fleet.out, summary);
        QCOMPARE(count("VIAGEM"), 250);
        QVERIFY(fleet.err.contains("ANALYZE"));
    }

    // The rows read the way the screens read them.
    void demoRowsFitTheScreens()
    {
        TestDatabase db;
        QCOMPARE(runAdmin(db.settings(), {"demo"}).code, 0);

        QCOMPARE(column("SELECT codigo||' - '||Fantasia Fantasia FROM FILIAL ORDER BY CODIGO", "Fantasia"),
                 QStringList({"1 - MATRIZ CURITIBA", "2 - FILIAL JOINVILLE"}));
        // Every vehicle reaches each of its reference rows, and its model is listed by the model picker.
        QCOMPARE(column("SELECT COUNT(*) AS TOTAL FROM VEICULO V"
                        " JOIN MODELO M ON M.CODMODELO = V.CODMODELO"
                        " JOIN LAYOUTVEICULO L ON L.CODLAYOUT = M.CODLAYOUT"
                        " JOIN MARCA MA ON MA.CODMARCA = M.CODMARCA"
                        " JOIN TIPOMODELO TM ON TM.CODTIPOMODELO = M.CODTIPOMODELO"
                        " JOIN GRUPODEVEICULO G ON G.CODGRUPOVEICULO = V.CODGRUPO"
                        " JOIN FILIAL F ON F.CODIGO = V.CODFILIAL"
                        " JOIN CENTRODECUSTO C ON C.CODCENTRODECUSTO = V.CODCENTRODECUSTO"
                        " JOIN MEDIDA ME ON ME.CODMEDIDA = V.CODMEDIDA"
                        " JOIN COMBUSTIVEL CB ON CB.CODCOMBUSTIVAL = V.CODCOMBUSTIVEL1"
                        " JOIN TIPOPROPRIETARIO TP ON TP.CODTIPOPROPRIETARIO = V.CODTIPOPROPRIETARIO"
                        " JOIN TIPOVEICULO TV ON TV.CODTIPOVEICULO = V.CODTIPO"
                        " WHERE V.SITUACAO IN ('ATIVO', 'INATIVO', 'VENDIDO')"
                        " AND (V.CODCOMBUSTIVEL2 = 0 OR V.CODCOMBUSTIVEL2 IN"
                        " (SELECT CODCOMBUSTIVAL FROM COMBUSTIVEL))",
                        "TOTAL"),
                 QStringList{"12"});
        // Drivers earn a commission, nobody else does; everyone holds a licence, as the employee form needs.
        QCOMPARE(column("SELECT NOME FROM FUNCIONARIO WHERE (FUNCAO = 'MOTORISTA') <> (COMISAO > 0)", "NOME"),
                 QStringList());
        QCOMPARE(column("SELECT COUNT(*) AS TOTAL FROM FUNCIONARIO WHERE FUNCAO = 'MOTORISTA'", "TOTAL"),
                 QStringList{"6"});
        QCOMPARE(column("SELECT NOME FROM FUNCIONARIO F WHERE NOT EXISTS"
                        " (SELECT 1 FROM HABILITACAO H WHERE H.CODFUNCIONARIO = F.MATRICULA)",
                        "NOME"),
                 QStringList());
        QCOMPARE(column("SELECT FONE FROM FILIAL WHERE SUBSTR(FONE, 3, 1) <> '-' UNION ALL"
                        " SELECT FONE FROM FUNCIONARIO WHERE SUBSTR(FONE, 3, 1) <> '-'",
                        "FONE"),
                 QStringList());
        QCOMPARE(
            column("SELECT SITUACAO, COUNT(*) AS TOTAL FROM FORNECEDOR GROUP BY SITUACAO ORDER BY SITUACAO",
                   "TOTAL"),
            QStringList({"6", "1"}));
        QCOMPARE(
            column("SELECT DESCRICAO FROM CONTA WHERE DESCRICAO <> 'AG:' || AGENCIA || ' CONTA:' || CONTA"
                   " OR TITULAR <> UPPER(TITULAR)",
                   "DESCRICAO"),
            QStringList());
        QCOMPARE(column("SELECT B.BANCO FROM CONTA C JOIN BANCO B ON B.IDBANCO = C.IDBANCO"
                        " WHERE C.DESCRICAO = 'AG:1234 CONTA:56789-0'",
                        "BANCO"),
                 QStringList{"BANCO DO BRASIL"});
    }

    void demoRefusesADatabaseThatHoldsData_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QStringList>("arguments");
        const QStringList fleet{"demo", "--fleet-years", "1", "--vehicles", "1"};
        QTest::newRow("a branch") << "INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'PROPRIA')"
                                  << QStringList{"demo"};
        QTest::newRow("a vehicle") << "INSERT INTO VEICULO (CODVEICULO, PLACA) VALUES (7, 'ABC1D23')"
                                   << QStringList{"demo"};
        QTest::newRow("a trip") << "INSERT INTO VIAGEM (IDVIAGEM, SITUACAO) VALUES (7, 'ABERTO')"
                                << QStringList{"demo"};
        QTest::newRow("fleet, a branch")
            << "INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'PROPRIA')" << fleet;
        QTest::newRow("fleet, a trip")
            << "INSERT INTO VIAGEM (IDVIAGEM, SITUACAO) VALUES (7, 'ABERTO')" << fleet;
    }

    void demoRefusesADatabaseThatHoldsData()
    {
        QFETCH(QString, insert);
        QFETCH(QStringList, arguments);
        TestDatabase db;
        Query q = TConexao().CriarQuery();
        q.setSql(insert);
        q.exec();

        const Outcome demo = runAdmin(db.settings(), arguments);
        QCOMPARE(demo.code, 1);
        QVERIFY2(demo.err.startsWith("O banco de dados já tem filiais, veículos ou viagens"),
                 qPrintable(demo.err));
        QCOMPARE(count("FILIAL") + count("VEICULO") + count("VIAGEM"), 1);
        for (const auto &[table, rows] : demoRows)
            if (table != "FILIAL" && table != "VEICULO")
                QCOMPARE(count(table), 0);
    }

    void draftsListsEachDraftWithItsCountsAndTotals()
    {
        TestDatabase db;
        const Outcome none = runAdmin(db.settings(), {"drafts"});
        QCOMPARE(none.code, 0);
        QCOMPARE(none.out, QStringLiteral("Nenhum rascunho de viagem.\n"));

        insertReservation(3, QDateTime(QDate(2026, 3, 2), QTime(8, 30)));
        insertReservation(5, QDateTime(QDate(2026, 3, 1), QTime(17, 5)));
        insertReservation(9, QDateTime());
        insertFueling(1, -3, 1000.1234);
        insertFueling(2, -3, 234.4567);
        insertExpense(1, -3, 20);
        // Its reservation is gone. Summed exactly and rounded once: 1,255 makes 1,26, where amounts
        // rounded one by one would make 1,27.
        insertFueling(3, -7, 0.125);
        insertFueling(4, -7, 0.125);
        insertFueling(5, -7, 1.005);
        // A saved trip's entries and a fueling outside a trip belong to no draft.
        insertFueling(6, 3, 50);
        insertExpense(2, 5, 50);
        insertFueling(7, QVariant(QMetaType::fromType<qint64>()), 10);

        const Outcome list = runAdmin(db.settings(), {"drafts"});
        QCOMPARE(list.code, 0);
        QCOMPARE(list.err, QString());
        QCOMPARE(
            list.out,
            QStringLiteral("Reserva  Reservado em      Abastecimentos        Valor  Despesas     Valor\n"
                           "      7  sem reserva                    3      R$ 1,26         0   R$ 0,00\n"
                           "      9  sem data                       0      R$ 0,00         0   R$ 0,00\n"
                           "      5  01/03/2026 17:05               0      R$ 0,00         0   R$ 0,00\n"
                           "      3  02/03/2026 08:30               2  R$ 1.234,58         1  R$ 20,00\n"));
    }

    void draftsPurgeRemovesOnlyTheOldDraftsAndTheirEntries()
    {
        TestDatabase db;
        const QDateTime now = QDateTime::currentDateTime();
        insertReservation(1, now.addDays(-10));
        insertFueling(1, -1, 100);
        insertExpense(1, -1, 10);
        insertReservation(2, now.addDays(-2));
        insertFueling(2, -2, 200);
        insertExpense(2, -4, 40); // no reservation: counts as old
        insertFueling(3, 1, 300); // saved trip 1
        insertExpense(3, 1, 30);
        insertFueling(4, QVariant(QMetaType::fromType<qint64>()), 400);

        const Outcome purge = runAdmin(db.settings(), {"drafts", "purge", "--older-than", "5"});
        QCOMPARE(purge.code, 0);
        QCOMPARE(purge.err, QString());
        QCOMPARE(purge.out, QStringLiteral("Rascunhos de viagem removidos: 2\n"
                                           "Abastecimentos removidos: 1\n"
                                           "Despesas removidas: 2\n"));
        QCOMPARE(column("SELECT IDRESERVA FROM RESERVAVIAGEM", "IDRESERVA"), QStringList{"2"});
        QCOMPARE(column("SELECT IDABS FROM ABASTECIMENTO ORDER BY IDABS", "IDABS"),
                 QStringList({"2", "3", "4"}));
        QCOMPARE(column("SELECT IDDESPESA FROM DESPESA", "IDDESPESA"), QStringList{"3"});

        const Outcome all = runAdmin(db.settings(), {"drafts", "purge", "--older-than=0"});
        QCOMPARE(all.code, 0);
        QCOMPARE(all.out, QStringLiteral("Rascunhos de viagem removidos: 1\n"
                                         "Abastecimentos removidos: 1\n"
                                         "Despesas removidas: 0\n"));
        QCOMPARE(runAdmin(db.settings(), {"drafts"}).out, QStringLiteral("Nenhum rascunho de viagem.\n"));
        QCOMPARE(column("SELECT IDABS FROM ABASTECIMENTO ORDER BY IDABS", "IDABS"), QStringList({"3", "4"}));
        QCOMPARE(countRows("DESPESA"), 1);
    }

    void draftsPurgeIsAllOrNothing()
    {
        TestDatabase db;
        insertReservation(1, QDateTime::currentDateTime().addDays(-10));
        insertFueling(1, -1, 100);
        insertExpense(1, -1, 10);
        // Removing the reservation, the last step, fails.
        const TConexao conexao;
        if (testsupport::currentBackend() == testsupport::Backend::Sqlite) {
            conexao.execute("CREATE TRIGGER BLOQUEIA BEFORE DELETE ON RESERVAVIAGEM "
                            "BEGIN SELECT RAISE(ABORT, 'reserva bloqueada'); END");
        } else {
            conexao.execute("CREATE FUNCTION BLOQUEIA() RETURNS TRIGGER LANGUAGE plpgsql AS "
                            "$$ BEGIN RAISE EXCEPTION 'reserva bloqueada'; END $$");
            conexao.execute("CREATE TRIGGER BLOQUEIA BEFORE DELETE ON RESERVAVIAGEM "
                            "FOR EACH ROW EXECUTE FUNCTION BLOQUEIA()");
        }

        const Outcome purge = runAdmin(db.settings(), {"drafts", "purge", "--older-than", "1"});
        QCOMPARE(purge.code, 1);
        QVERIFY2(purge.err.contains("reserva bloqueada"), qPrintable(purge.err));
        QCOMPARE(purge.out, QString());
        QCOMPARE(countRows("RESERVAVIAGEM"), 1);
        QCOMPARE(countRows("ABASTECIMENTO"), 1);
        QCOMPARE(countRows("DESPESA"), 1);
    }
};

VANTREL_TEST(AdminCommandTest, Database)

// What needs no database, or must not reach one.
class AdminCommandLineTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;

    ConnectionSettings unusedDatabase() const
    {
        return ConnectionSettings::fromText(m_folder.filePath("nunca.db"));
    }

private slots:
    void helpGoesToStandardOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("after a command") << QStringList{"user", "add", "--help"};
    }

    void helpGoesToStandardOutput()
    {
        QFETCH(QStringList, arguments);
        const Outcome help = runAdmin(unusedDatabase(), arguments);
        QCOMPARE(help.code, 0);
        QCOMPARE(help.out, AdminCommand::usage());
        QCOMPARE(help.err, QString());
        QVERIFY(help.out.contains("user add LOGIN --name NOME [--password-stdin]"));
        QVERIFY(help.out.contains("Login e senha são gravados em MAIÚSCULAS"));
        QVERIFY(help.out.contains("drafts purge --older-than DIAS"));
        QVERIFY(!QFile::exists(m_folder.filePath("nunca.db")));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList() << "Informe um comando.";
        QTest::newRow("unknown command") << QStringList{"backup"} << "Comando desconhecido: backup";
        QTest::newRow("user alone") << QStringList{"user"}
                                    << "Informe o que fazer com usuários: add, passwd ou list.";
        QTest::newRow("unknown user action")
            << QStringList{"user", "remove", "ana"} << "Comando desconhecido: user remove";
        QTest::newRow("add without login")
            << QStringList{"user", "add", "--name", "Ana"} << "Informe o login do usuário.";
        QTest::newRow("add with empty login")
            << QStringList{"user", "add", "", "--name", "Ana"} << "Informe o login do usuário.";
        QTest::newRow("add with blank login")
            << QStringList{"user", "add", "  ", "--name", "Ana"} << "Informe o login do usuário.";
        QTest::newRow("add with control character in login")
            << QStringList{"user", "add", "ana\tbia", "--name", "Ana"}
            << "O login não pode conter caracteres de controle.";
        QTest::newRow("passwd with line break in login")
            << QStringList{"user", "passwd", "ana\n"} << "O login não pode conter caracteres de controle.";
        QTest::newRow("add without name") << QStringList{"user", "add", "ana", "--password-stdin"}
                                          << "Informe o nome do usuário com --name.";
        QTest::newRow("add with blank name")
            << QStringList{"user", "add", "ana", "--name= "} << "Informe o nome do usuário com --name.";
        QTest::newRow("name without value")
            << QStringList{"user", "add", "ana", "--name"} << "A opção --name exige um valor.";
        QTest::newRow("name followed by option")
            << QStringList{"user", "add", "ana", "--name", "--password-stdin"}
            << "A opção --name exige um valor.";
        QTest::newRow("unknown option") << QStringList{"init", "--force"} << "Opção desconhecida: --force";
        QTest::newRow("list with argument")
            << QStringList{"user", "list", "todos"} << "Argumento inesperado: todos";
        QTest::newRow("passwd with two logins")
            << QStringList{"user", "passwd", "ana", "bia"} << "Argumento inesperado: bia";
        QTest::newRow("name on passwd") << QStringList{"user", "passwd", "ana", "--name", "Ana"}
                                        << "A opção --name só vale para user add.";
        const QString years = "O valor de --fleet-years deve ser um número inteiro de anos, de 1 a 50: ";
        QTest::newRow("no years") << QStringList{"demo", "--fleet-years", "0"} << years + "0";
        QTest::newRow("too many years") << QStringList{"demo", "--fleet-years=51"} << years + "51";
        QTest::newRow("years in words") << QStringList{"demo", "--fleet-years", "cinco"} << years + "cinco";
        QTest::newRow("years without value")
            << QStringList{"demo", "--fleet-years"} << "A opção --fleet-years exige um valor.";
        QTest::newRow("negative seed")
            << QStringList{"demo", "--fleet-years", "1", "--seed", "-3"}
            << "O valor de --seed deve ser um número inteiro, maior ou igual a zero: -3";
        QTest::newRow("no vehicles")
            << QStringList{"demo", "--fleet-years", "1", "--vehicles=0"}
            << "O valor de --vehicles deve ser um número inteiro de veículos, de 1 a 10000: 0";
        QTest::newRow("seed without years")
            << QStringList{"demo", "--seed", "3"}
            << "As opções --seed e --vehicles só valem com demo --fleet-years.";
        QTest::newRow("years on init") << QStringList{"init", "--fleet-years", "2"}
                                       << "As opções --fleet-years, --seed e --vehicles só valem para demo.";
        QTest::newRow("stdin on demo") << QStringList{"demo", "--password-stdin"}
                                       << "A opção --password-stdin só vale para user add e user passwd.";
        const QString days =
            "O valor de --older-than deve ser um número inteiro de dias, maior ou igual a zero: ";
        QTest::newRow("unknown drafts action")
            << QStringList{"drafts", "clear"} << "Comando desconhecido: drafts clear";
        QTest::newRow("purge without age")
            << QStringList{"drafts", "purge"}
            << "Informe com --older-than DIAS a idade dos rascunhos a remover.";
        QTest::newRow("older-than without value")
            << QStringList{"drafts", "purge", "--older-than"} << "A opção --older-than exige um valor.";
        QTest::newRow("negative days") << QStringList{"drafts", "purge", "--older-than", "-1"} << days + "-1";
        QTest::newRow("fraction of days")
            << QStringList{"drafts", "purge", "--older-than", "2,5"} << days + "2,5";
        QTest::newRow("days in words") << QStringList{"drafts", "purge", "--older-than=dez"} << days + "dez";
        QTest::newRow("empty days") << QStringList{"drafts", "purge", "--older-than="} << days;
        QTest::newRow("older-than on the list") << QStringList{"drafts", "--older-than", "3"}
                                                << "A opção --older-than só vale para drafts purge.";
        QTest::newRow("report alone")
            << QStringList{"report"} << "Informe o relatório: faturamento, viagem ou razao.";
        QTest::newRow("ledger without period") << QStringList{"report", "razao", "--pdf", "a.pdf"}
                                               << "Informe o período com --de DD/MM/AAAA e --ate DD/MM/AAAA.";
        QTest::newRow("bank in words")
            << QStringList{"report",     "razao",   "--de", "01/01/2026", "--ate",
                           "31/01/2026", "--banco", "itau", "--pdf",      "a.pdf"}
            << "O valor de --banco deve ser o código do banco, um número inteiro maior que zero: itau";
        QTest::newRow("bank on billing")
            << QStringList{"report",     "faturamento", "--de", "01/01/2026", "--ate",
                           "31/01/2026", "--banco",     "1",    "--pdf",      "a.pdf"}
            << "A opção --banco só vale para report razao.";
        QTest::newRow("unknown report")
            << QStringList{"report", "frota", "--pdf", "a.pdf"} << "Relatório desconhecido: frota";
        QTest::newRow("billing without period")
            << QStringList{"report", "faturamento", "--pdf", "a.pdf"}
            << "Informe o período com --de DD/MM/AAAA e --ate DD/MM/AAAA.";
        QTest::newRow("billing without file")
            << QStringList{"report", "faturamento", "--de", "01/01/2026", "--ate", "31/01/2026"}
            << "Informe com --pdf ARQUIVO onde gravar o relatório.";
        QTest::newRow("trip without number")
            << QStringList{"report", "viagem", "--pdf", "a.pdf"} << "Informe o número da viagem.";
        QTest::newRow("trip number in words")
            << QStringList{"report", "viagem", "trinta", "--pdf", "a.pdf"}
            << "O número da viagem deve ser um número inteiro maior que zero: trinta";
        QTest::newRow("period on the trip")
            << QStringList{"report", "viagem", "37", "--de", "01/01/2026", "--pdf", "a.pdf"}
            << "As opções --de e --ate só valem para report faturamento e report razao.";
        QTest::newRow("file on init")
            << QStringList{"init", "--pdf", "a.pdf"} << "A opção --pdf só vale para report.";
        QTest::newRow("purge with argument") << QStringList{"drafts", "purge", "velhos", "--older-than", "3"}
                                             << "Argumento inesperado: velhos";
    }

    // The command line writes the document the screens preview, whole, or nothing and says why.
    void reportsWritePdfOrSayWhyNot()
    {
        TestDatabase db;
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ"}});
        insertRow("VEICULO",
                  {{"CODVEICULO", 7}, {"VEICULO", "SCANIA R440"}, {"PLACA", "ABC1D23"}, {"CODFILIAL", 1}});
        insertRow("VIAGEM", {{"IDVIAGEM", 37}, {"PLACA", "ABC1D23"}, {"CODFILIAL", 1}, {"VLFRETE", 2000}});
        const QString billing = m_folder.filePath("faturamento.pdf");
        const QString trip = m_folder.filePath("viagem.pdf");

        const Outcome billed = runAdmin(db.settings(), {"report", "faturamento", "--de", "01/01/2026",
                                                        "--ate=31/01/2026", "--pdf", billing});
        QCOMPARE(billed.err, QString());
        QCOMPARE(billed.code, 0);
        QCOMPARE(
            billed.out,
            QStringLiteral("Relatório \"Faturamento Por Veiculo\" gravado em %1 (1 página).\n").arg(billing));
        const QString billingText = testsupport::pdfText(billing);
        QVERIFY2(billingText.contains("Periodo de: 01/01/2026 ate 31/01/2026"), qPrintable(billingText));
        QVERIFY2(billingText.contains("7 - SCANIA R440 / ABC1D23"), qPrintable(billingText));

        const Outcome printed = runAdmin(db.settings(), {"report", "viagem", "37", "--pdf", trip});
        QCOMPARE(printed.err, QString());
        QCOMPARE(printed.code, 0);
        const QString tripText = testsupport::pdfText(trip);
        QVERIFY2(tripText.contains("Viagem - 00000037"), qPrintable(tripText));
        QCOMPARE(testsupport::pdfPageCount(trip),
                 report::tripStatementDocument(TConexao(), 37).value().pages.size());

        // The ledger of one bank: its rows and totals, not the other bank's.
        insertRow("BANCO", {{"IDBANCO", 1}, {"BANCO", "BANCO AZUL"}});
        insertRow("BANCO", {{"IDBANCO", 2}, {"BANCO", "BANCO VERDE"}});
        insertRow("CONTA", {{"IDCONTA", 1}, {"IDBANCO", 1}, {"DESCRICAO", "AG:1 CONTA:10"}});
        insertRow("CONTA", {{"IDCONTA", 2}, {"IDBANCO", 2}, {"DESCRICAO", "AG:2 CONTA:20"}});
        const auto posting = [](int id, int bank, const char *value) {
            insertRow("TRANSACOES", {{"IDTRANSACOES", id},
                                     {"BANCO", bank},
                                     {"CONTA", bank},
                                     {"VALOR", Decimal::fromPlainText(value)},
                                     {"DATA", QDateTime(QDate(2026, 1, 10 + id), QTime(9, 0))},
                                     {"DESCRICAO", QStringLiteral("LANCAMENTO %1").arg(id)}});
        };
        posting(1, 1, "1500.25");
        posting(2, 1, "-200.10");
        posting(3, 2, "999.99");
        const QString ledger = m_folder.filePath("razao.pdf");
        const Outcome ledgered = runAdmin(db.settings(), {"report", "razao", "--de", "01/01/2026", "--ate",
                                                          "31/01/2026", "--banco", "1", "--pdf", ledger});
        QCOMPARE(ledgered.err, QString());
        QCOMPARE(ledgered.code, 0);
        const QString ledgerText = testsupport::pdfText(ledger);
        QVERIFY2(ledgerText.contains("BANCO AZUL / AG:1 CONTA:10"), qPrintable(ledgerText));
        QVERIFY2(ledgerText.contains("1.300,15"), qPrintable(ledgerText));
        QVERIFY2(!ledgerText.contains("BANCO VERDE"), qPrintable(ledgerText));

        struct Refusal {
            QStringList arguments;
            QString message;
        };
        const QString kept = m_folder.filePath("nunca.pdf");
        const QList<Refusal> refusals{
            {{"report", "viagem", "38", "--pdf", kept}, "Nenhuma viagem com o número 38.\n"},
            {{"report", "faturamento", "--de", "31/02/2026", "--ate", "31/03/2026", "--pdf", kept},
             "Data inválida em --de: 31/02/2026 (use DD/MM/AAAA).\n"},
            {{"report", "faturamento", "--de", "01/03/2026", "--ate", "1/3/26", "--pdf", kept},
             "Data inválida em --ate: 1/3/26 (use DD/MM/AAAA).\n"},
            {{"report", "faturamento", "--de", "01/04/2026", "--ate", "31/03/2026", "--pdf", kept},
             "O período começa depois de terminar: 01/04/2026 a 31/03/2026.\n"},
            {{"report", "razao", "--de", "01/01/2026", "--ate", "32/01/2026", "--pdf", kept},
             "Data inválida em --ate: 32/01/2026 (use DD/MM/AAAA).\n"},
            {{"report", "viagem", "37", "--pdf", m_folder.filePath("sem-pasta/viagem.pdf")},
             QStringLiteral("Não foi possível salvar o PDF em %1.\n")
                 .arg(m_folder.filePath("sem-pasta/viagem.pdf"))},
        };
        for (const Refusal &refusal : refusals) {
            const Outcome outcome = runAdmin(db.settings(), refusal.arguments);
            QCOMPARE(outcome.code, 1);
            QCOMPARE(outcome.err, refusal.message);
            QCOMPARE(outcome.out, QString());
        }
        QVERIFY(!QFile::exists(kept));
        QVERIFY(!QFileInfo::exists(m_folder.filePath("sem-pasta")));
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome outcome = runAdmin(unusedDatabase(), arguments, "senha\n");
        QCOMPARE(outcome.code, 2);
        QCOMPARE(outcome.err, message + "\n\n" + AdminCommand::usage());
        QCOMPARE(outcome.out, QString());
        QVERIFY(!QFile::exists(m_folder.filePath("nunca.db")));
    }

    void databaseThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("message");
        QFile blocker(m_folder.filePath("arquivo"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QTest::newRow("SQLite folder is a file")
            << m_folder.filePath("arquivo/vantrel.db")
            << QStringLiteral("Não foi possível criar a pasta %1 para o banco de dados. Verifique as "
                              "permissões da pasta acima dela.\n")
                   .arg(m_folder.filePath("arquivo"));
        QTest::newRow("PostgreSQL server not running")
            << "postgresql://ana:segredo@127.0.0.1:1/frota"
            << "Não foi possível abrir o banco de dados (PostgreSQL ana@127.0.0.1:1/frota): ";
    }

    void databaseThatCannotBeOpened()
    {
        QFETCH(QString, database);
        QFETCH(QString, message);
        const Outcome outcome = runAdmin(ConnectionSettings::fromText(database), {"user", "list"});
        QCOMPARE(outcome.code, 1);
        QCOMPARE(outcome.out, QString());
        QVERIFY2(outcome.err.startsWith(message), qPrintable(outcome.err));
        QVERIFY(!outcome.err.contains("segredo"));
        QVERIFY(!QSqlDatabase::contains(Database::defaultConnectionName()));
    }

    void initCreatesANewSqliteDatabase()
    {
        const QString path = m_folder.filePath("novo/vantrel.db");
        const Outcome init = runAdmin(ConnectionSettings::fromText(path), {"init"});
        QCOMPARE(init.code, 0);
        QCOMPARE(init.out, QStringLiteral("Banco de dados pronto: SQLite %1 (versão do esquema %2).\n")
                               .arg(path)
                               .arg(Schema::latestVersion()));
        QVERIFY(QFile::exists(path));
        QVERIFY(!QSqlDatabase::contains(Database::defaultConnectionName()));

        Database::open(ConnectionSettings::fromText(path));
        QCOMPARE(Schema::currentVersion(TConexao()), Schema::latestVersion());
        TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'CAIXA')"));
        // The office's data is nobody else's to read, side files included.
        for (const QString &file : {path, path + "-wal", path + "-shm"})
            QCOMPARE(std::filesystem::status(file.toStdString()).permissions(),
                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        Database::close();
    }

    void onlyTheDriversChatterIsSilenced_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("statement not freed")
            << int(QtWarningMsg) << "default"
            << "Unable to free statement: server closed the connection" << true;
        QTest::newRow("connection still in use")
            << int(QtWarningMsg) << "default"
            << "QSqlDatabasePrivate::removeDatabase: connection 'vantrel' is still in use" << true;
        QTest::newRow("sql category") << int(QtWarningMsg) << "qt.sql.postgresql"
                                      << "anything" << true;
        QTest::newRow("other warning") << int(QtWarningMsg) << "default"
                                       << "QFile::open: No such file" << false;
        QTest::newRow("critical from a driver") << int(QtCriticalMsg) << "default"
                                                << "Unable to free statement: x" << false;
    }

    void onlyTheDriversChatterIsSilenced()
    {
        QFETCH(int, type);
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(bool, dropped);
        QCOMPARE(AdminCommand::isDriverChatter(QtMsgType(type), category.toUtf8().constData(), message),
                 dropped);
    }
};

VANTREL_TEST(AdminCommandLineTest, Nothing)

#include "AdminCommandTest.moc"
