#include "db/Database.h"

#include "Rows.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Keys.h"
#include "db/Schema.h"
#include "db/TConexao.h"
#include "db/Transaction.h"

#include <QScopeGuard>
#include <QSqlDatabase>
#include <QTest>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using testsupport::countRows;
using testsupport::scalar;
using testsupport::TestDatabase;

namespace {

void insertItem(const TConexao &conexao, const QString &name)
{
    Transaction transaction(conexao);
    conexao.execute(
        QStringLiteral("INSERT INTO ITEM (IDITEM, ITEM) VALUES (:id, :item)"),
        {{QStringLiteral("id"), nextKey(conexao, QStringLiteral("ITEM"), QStringLiteral("IDITEM"))},
         {QStringLiteral("item"), name}});
    transaction.commit();
}

void insertVehicle(qint64 code, const QString &plate, const QString &chassis, const QString &renavam)
{
    TConexao().execute(QStringLiteral("INSERT INTO VEICULO (CODVEICULO, PLACA, CHASSI, RENAVAM) "
                                      "VALUES (:cod, :placa, :chassi, :renavam)"),
                       {{QStringLiteral("cod"), code},
                        {QStringLiteral("placa"), plate},
                        {QStringLiteral("chassi"), chassis},
                        {QStringLiteral("renavam"), renavam}});
}

// The statements that make a table's indexes, as the back end keeps them.
QStringList indexesOf(const QString &table)
{
    const bool sqlite = Dialect::of(TConexao().GetCon()).backend() == Dialect::Backend::Sqlite;
    Query q = TConexao().CriarQuery();
    q.setSql(
        sqlite ? QStringLiteral("SELECT sql AS D FROM sqlite_master WHERE type = 'index' AND tbl_name = :t "
                                "AND sql IS NOT NULL ORDER BY name")
               : QStringLiteral(
                     "SELECT indexdef AS D FROM pg_indexes WHERE tablename = lower(:t) ORDER BY indexname"));
    q.bind(QStringLiteral("t"), table);
    QStringList all;
    for (q.open(); !q.eof(); q.next())
        all << q.text(QStringLiteral("D"));
    return all;
}

void insertInto(const QString &table, const QString &column, const QString &literal)
{
    TConexao().execute(
        QStringLiteral("INSERT INTO %1 (IDVIAGEM, %2) VALUES (99, %3)").arg(table, column, literal));
}

} // namespace

class SchemaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void createsEveryTableAtTheLatestVersion()
    {
        const QStringList expected{"USUARIO",
                                   "FILIAL",
                                   "FUNCIONARIO",
                                   "HABILITACAO",
                                   "PORTARIA",
                                   "FORNECEDOR",
                                   "ITEM",
                                   "VEICULO",
                                   "MODELO",
                                   "MARCA",
                                   "TIPOMODELO",
                                   "LAYOUTVEICULO",
                                   "GRUPODEVEICULO",
                                   "CENTRODECUSTO",
                                   "COMBUSTIVEL",
                                   "MEDIDA",
                                   "TIPOPROPRIETARIO",
                                   "TIPOVEICULO",
                                   "VIAGEM",
                                   "MOVIMENTAPORTARIA",
                                   "ADIANTAMENTO",
                                   "DESPESA",
                                   "ABASTECIMENTO",
                                   "BANCO",
                                   "CONTA",
                                   "TRANSACOES",
                                   "TIPOOPERACAOBANCO",
                                   "TIPOPESSOA"};
        QStringList tables;
        for (const QString &table : TConexao().GetCon().tables())
            tables << table.toUpper();
        for (const QString &table : expected)
            QVERIFY2(tables.contains(table), qPrintable(table));
        QCOMPARE(Schema::currentVersion(TConexao()), Schema::latestVersion());
    }

    void olderDatabaseIsUpgradedAtStart()
    {
        TConexao().execute(QStringLiteral("DROP TABLE CONTADORRESERVA"));
        TConexao().execute(QStringLiteral("DROP TABLE RESERVAVIAGEM"));
        TConexao().execute(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSAO = 1"));
        insertItem(TConexao(), QStringLiteral("PEDAGIO"));
        const ConnectionSettings settings = m_db->settings();
        Database::close();
        Database::open(settings);
        QCOMPARE(Schema::currentVersion(TConexao()), Schema::latestVersion());
        QCOMPARE(countRows(QStringLiteral("RESERVAVIAGEM")), 0);
        QCOMPARE(countRows(QStringLiteral("ITEM")), 1);
    }

    // A database left at version 3 gets the number checks; rows and indexes stay, and a value
    // that no column may hold (infinity stored by SQLite before) becomes no value.
    void versionThreeDatabaseGetsTheNumberChecks()
    {
        const TConexao conexao;
        for (const QString &table : conexao.GetCon().tables())
            conexao.execute(QStringLiteral("DROP TABLE %1").arg(table));
        Schema::upgrade(conexao, 3);
        QCOMPARE(Schema::currentVersion(conexao), 3);
        conexao.execute(
            QStringLiteral("INSERT INTO VIAGEM (IDVIAGEM, PLACA, VLFRETE) VALUES (7, 'RHX4B21', 1500.5)"));
        conexao.execute(QStringLiteral("INSERT INTO FILIAL (CODIGO, NUMERO) VALUES (1, 'NaN')"));
        const QStringList indexes = indexesOf(QStringLiteral("VIAGEM"));

        Schema::upgrade(conexao);

        QCOMPARE(Schema::currentVersion(conexao), Schema::latestVersion());
        QCOMPARE(scalar("SELECT VLFRETE FROM VIAGEM WHERE IDVIAGEM = 7").toDouble(), 1500.5);
        QCOMPARE(scalar("SELECT PLACA FROM VIAGEM WHERE IDVIAGEM = 7").toString(), "RHX4B21");
        QVERIFY(scalar("SELECT NUMERO FROM FILIAL WHERE CODIGO = 1").isNull());
        QCOMPARE(indexesOf(QStringLiteral("VIAGEM")), indexes);
        QVERIFY(indexes.size() >= 3);
        QVERIFY_THROWS_EXCEPTION(DbError, insertInto("VIAGEM", "VLFRETE", "'NaN'"));
    }

    // Nothing stores infinity or NaN in a numeric column, whatever writes it.
    void numericColumnsRefuseInfinityAndNaN_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value"); // bound
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("freight, bound infinity") << "VIAGEM"
                                                 << "VLFRETE" << QVariant(inf);
        QTest::newRow("freight, bound minus infinity") << "VIAGEM"
                                                       << "VLFRETE" << QVariant(-inf);
        QTest::newRow("freight, text NaN") << "VIAGEM"
                                           << "VLFRETE" << QVariant("NaN");
        QTest::newRow("unlimited column, text Infinity") << "FILIAL"
                                                         << "NUMERO" << QVariant("Infinity");
        QTest::newRow("unlimited column, text NaN") << "FILIAL"
                                                    << "NUMERO" << QVariant("NaN");
        QTest::newRow("litres, text 1e999") << "ABASTECIMENTO"
                                            << "QTDE" << QVariant("1e999");
    }

    void numericColumnsRefuseInfinityAndNaN()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        const QString key = table == "VIAGEM" ? "IDVIAGEM" : table == "FILIAL" ? "CODIGO" : "IDABS";
        QVERIFY_THROWS_EXCEPTION(
            DbError, TConexao().execute(
                         QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, :v)").arg(table, key, column),
                         {{QStringLiteral("v"), value}}));
        QCOMPARE(countRows(table), 0);
        // A NaN bound as a double: SQLite stores it as no value, PostgreSQL refuses it.
        try {
            TConexao().execute(
                QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (2, :v)").arg(table, key, column),
                {{QStringLiteral("v"), std::numeric_limits<double>::quiet_NaN()}});
            QVERIFY(scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)).isNull());
        } catch (const DbError &) {
            QCOMPARE(countRows(table), 0);
        }
    }

    void columnsKeepTheirDocumentedOrder()
    {
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("SELECT * FROM MOVIMENTAPORTARIA"));
        q.open();
        QCOMPARE(q.columns().join(',').toUpper().split(','),
                 (QStringList{"IDMOVIMENTACAO", "IDPOTARIASAIDA", "KMSAIDA", "DATASAIDA", "IDPORTARIAENTRADA",
                              "KMENTRADA", "DATAENTRADA", "IDVIAGEM"}));
    }

    void reopeningAnUpToDateDatabaseChangesNothing()
    {
        const ConnectionSettings settings = m_db->settings();
        Database::close();
        Database::open(settings);
        QCOMPARE(countRows(QStringLiteral("SCHEMA_VERSION")), 1);
        QCOMPARE(countRows(QStringLiteral("TIPOPESSOA")), 3);
    }

    void writesTheCounterpartyKinds()
    {
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("SELECT ID, DESCRICAO FROM TIPOPESSOA ORDER BY ID"));
        QStringList rows;
        for (q.open(); !q.eof(); q.next())
            rows << q.text(QStringLiteral("ID")) + '=' + q.text(QStringLiteral("DESCRICAO"));
        QCOMPARE(rows, (QStringList{"1=FORNECEDOR", "2=CLIENTE", "3=FUNCIONARIO"}));
    }

    void bankOperationsCarryTheirSign()
    {
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM TIPOOPERACAOBANCO WHERE OP = '-'"));
        q.open();
        QVERIFY(q.value(QStringLiteral("N")).toInt() > 0);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM TIPOOPERACAOBANCO WHERE COALESCE(OP, '') = ''"));
        q.open();
        QVERIFY(q.value(QStringLiteral("N")).toInt() > 0);
    }

    void duplicateVehicleReportsItsConstraint_data()
    {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("chassis");
        QTest::addColumn<QString>("renavam");
        QTest::addColumn<QString>("constraint");
        QTest::newRow("plate") << "ABC1D23"
                               << "CH-2"
                               << "RN-2"
                               << "PK_VEICULOPLACA";
        QTest::newRow("chassis") << "XYZ9K88"
                                 << "CH-1"
                                 << "RN-2"
                                 << "PK_VEICULOCHASSI";
        QTest::newRow("registration") << "XYZ9K88"
                                      << "CH-2"
                                      << "RN-1"
                                      << "PK_VEICULORENAVAM";
    }

    void duplicateVehicleReportsItsConstraint()
    {
        QFETCH(QString, plate);
        QFETCH(QString, chassis);
        QFETCH(QString, renavam);
        QFETCH(QString, constraint);
        insertVehicle(1, QStringLiteral("ABC1D23"), QStringLiteral("CH-1"), QStringLiteral("RN-1"));
        try {
            insertVehicle(2, plate, chassis, renavam);
            QFAIL("the duplicate was stored");
        } catch (const DbError &e) {
            QCOMPARE(e.constraintName(), constraint);
            QVERIFY2(e.text().startsWith(QStringLiteral("unique constraint (VANTREL.%1)").arg(constraint)),
                     qPrintable(e.text()));
        }
        QCOMPARE(countRows(QStringLiteral("VEICULO")), 1);
    }

    void otherErrorsAreToldInWordsAndKeepTheDatabaseText()
    {
        TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'CAIXA')"));
        try {
            TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'OUTRO')"));
            QFAIL("a duplicate key was stored");
        } catch (const DbError &e) {
            QVERIFY(e.constraintName().isEmpty());
            QCOMPARE(e.text(), QStringLiteral("Já existe um registro com o mesmo valor no campo IDBANCO."));
            QVERIFY2(e.databaseText().contains(QStringLiteral("IDBANCO"), Qt::CaseInsensitive),
                     qPrintable(e.databaseText()));
            QVERIFY(!e.connectionLost());
        }
    }

    void overlongTextIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, insertVehicle(1, QString(21, 'A'), "CH", "RN"));
        insertVehicle(1, QString(20, 'A'), "CH", "RN");
        // Lengths count characters, not bytes.
        TConexao().execute(QStringLiteral("INSERT INTO FILIAL (CODIGO, UF) VALUES (1, :uf)"),
                           {{"uf", QStringLiteral("SÃ")}});
        QCOMPARE(countRows(QStringLiteral("VEICULO")), 1);
    }
};
VANTREL_TEST(SchemaTest, Database)

class KeysAndTransactionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void firstKeyIsOneAndTheHighestIsReused()
    {
        const TConexao conexao;
        {
            Transaction transaction(conexao);
            QCOMPARE(nextKey(conexao, QStringLiteral("VIAGEM"), QStringLiteral("IDVIAGEM")), 1);
        }
        insertItem(conexao, QStringLiteral("PEDAGIO"));
        insertItem(conexao, QStringLiteral("PERNOITE"));
        insertItem(conexao, QStringLiteral("LAVAGEM"));
        TConexao().execute(QStringLiteral("DELETE FROM ITEM WHERE IDITEM = 3"));
        insertItem(conexao, QStringLiteral("BORRACHARIA"));
        Query q = conexao.CriarQuery();
        q.setSql(QStringLiteral("SELECT ITEM FROM ITEM WHERE IDITEM = 3"));
        q.open();
        QCOMPARE(q.text(QStringLiteral("item")), QStringLiteral("BORRACHARIA"));
    }

    void keysAreOnlyHandedOutInsideATransaction()
    {
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 nextKey(TConexao(), QStringLiteral("ITEM"), QStringLiteral("IDITEM")));
    }

    void failingLastStatementLeavesNothingBehind()
    {
        const TConexao conexao;
        try {
            Transaction transaction(conexao);
            TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'ITAU')"));
            TConexao().execute(
                QStringLiteral("INSERT INTO CONTA (IDCONTA, IDBANCO, AGENCIA) VALUES (1, 1, '1234567')"));
            transaction.commit();
            QFAIL("an over-long branch number was stored");
        } catch (const DbError &) {
        }
        QCOMPARE(countRows(QStringLiteral("BANCO")), 0);
        QCOMPARE(countRows(QStringLiteral("CONTA")), 0);
        // The connection is usable again afterwards.
        insertItem(conexao, QStringLiteral("PEDAGIO"));
        QCOMPARE(countRows(QStringLiteral("ITEM")), 1);
    }

    void innerTransactionJoinsTheOuterOne()
    {
        const TConexao conexao;
        {
            Transaction outer(conexao);
            insertItem(conexao, QStringLiteral("PEDAGIO"));
            // The outer operation fails after the inner one committed: both are undone.
        }
        QCOMPARE(countRows(QStringLiteral("ITEM")), 0);
    }

    void companionOnAnotherThreadSeesWhatWasCommitted()
    {
        const TConexao conexao;
        insertItem(conexao, QStringLiteral("PEDAGIO"));
        Transaction open(conexao);
        insertItem(conexao, QStringLiteral("PERNOITE"));
        QStringList seen;
        std::thread([&] {
            Database::openCompanion(conexao.connectionName(), QStringLiteral("companion"));
            {
                Query q = TConexao(QStringLiteral("companion")).open(QStringLiteral("SELECT ITEM FROM ITEM"));
                for (; !q.eof(); q.next())
                    seen << q.text(QStringLiteral("ITEM"));
            }
            Database::close(QStringLiteral("companion"));
        }).join();
        QCOMPARE(seen, QStringList{QStringLiteral("PEDAGIO")});
    }

    void concurrentWritersNeverShareAKey()
    {
        constexpr int writers = 4;
        constexpr int insertsEach = 250;
        std::atomic<int> failures = 0;
        QStringList errors;
        std::mutex errorsLock;
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w) {
            threads.emplace_back([&, w] {
                const QString name = QStringLiteral("writer-%1").arg(w);
                try {
                    Database::open(m_db->settings(), name);
                    const TConexao conexao(name);
                    for (int i = 0; i < insertsEach; ++i)
                        insertItem(conexao, QStringLiteral("ITEM %1-%2").arg(w).arg(i));
                } catch (const DbError &e) {
                    ++failures;
                    const std::lock_guard lock(errorsLock);
                    errors << e.text();
                }
                Database::close(name);
            });
        }
        for (auto &thread : threads)
            thread.join();
        QVERIFY2(failures == 0, qPrintable(errors.join('\n')));
        QCOMPARE(countRows(QStringLiteral("ITEM")), writers * insertsEach);
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("SELECT COUNT(DISTINCT IDITEM) AS N, MAX(IDITEM) AS HIGHEST FROM ITEM"));
        q.open();
        QCOMPARE(q.value(QStringLiteral("N")).toInt(), writers * insertsEach);
        QCOMPARE(q.value(QStringLiteral("HIGHEST")).toInt(), writers * insertsEach);
    }
};
VANTREL_TEST(KeysAndTransactionsTest, Database)

class QueryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void readsColumnsByNameWithoutRegardToCase()
    {
        TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, :nome)"),
                           {{"id", 7}, {"nome", QStringLiteral("O'BRIEN'); DELETE FROM BANCO; --")}});
        Query q = TConexao().CriarQuery();
        q.add(QStringLiteral("SELECT b.idbanco, b.Banco"));
        q.add(QStringLiteral("FROM BANCO b WHERE b.banco = :nome"));
        q.bind(QStringLiteral(":nome"), QStringLiteral("O'BRIEN'); DELETE FROM BANCO; --"));
        q.open();
        QCOMPARE(q.value(QStringLiteral("IDBANCO")).toInt(), 7);
        QCOMPARE(q.text(QStringLiteral("banco")), QStringLiteral("O'BRIEN'); DELETE FROM BANCO; --"));
        QVERIFY(!q.next());
        QVERIFY_THROWS_EXCEPTION(DbError, q.value(QStringLiteral("NAOEXISTE")));
    }

    void readsByPositionAndLooksColumnsUpAfreshForEachStatement()
    {
        TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (3, 'CAIXA')"));
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("SELECT BANCO, IDBANCO FROM BANCO"));
        q.open();
        QCOMPARE(q.columns().join(QLatin1Char(',')).toUpper(), QStringLiteral("BANCO,IDBANCO"));
        QCOMPARE(q.columnIndex(QStringLiteral("IdBanco")), 1);
        QCOMPARE(q.value(0).toString(), QStringLiteral("CAIXA"));
        QCOMPARE(q.value(1).toInt(), 3);
        // The same query object, another statement: the old columns no longer count.
        q.setSql(QStringLiteral("SELECT IDBANCO AS CODIGO, BANCO AS NOME, 'X' AS IDBANCO FROM BANCO"));
        q.open();
        QCOMPARE(q.columns().size(), 3);
        QCOMPARE(q.value(QStringLiteral("codigo")).toInt(), 3);
        QCOMPARE(q.text(QStringLiteral("IDBANCO")), QStringLiteral("X"));
        QVERIFY_THROWS_EXCEPTION(DbError, q.value(QStringLiteral("BANCO")));
        QVERIFY(!q.next());
        QVERIFY(!q.value(0).isValid());
    }

    void datesRoundTripAndCompare()
    {
        TConexao().execute(
            QStringLiteral("INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, DATASAIDA) VALUES (1, :d)"),
            {{"d", QDate(2026, 3, 5)}});
        TConexao().execute(
            QStringLiteral("INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, DATASAIDA) VALUES (2, :d)"),
            {{"d", QDate(2026, 3, 31)}});
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("SELECT IDMOVIMENTACAO, DATASAIDA FROM MOVIMENTAPORTARIA "
                                "WHERE DATASAIDA BETWEEN :inicio AND :fim"));
        q.bind(QStringLiteral("inicio"), QDate(2026, 3, 1));
        q.bind(QStringLiteral("fim"), QDate(2026, 3, 5));
        q.open();
        QCOMPARE(q.value(QStringLiteral("DATASAIDA")).toDate(), QDate(2026, 3, 5));
        QVERIFY(!q.next());
    }

    // The test server runs in UTC; the office's computers in their own zone.
    void dateTimesComeBackAsWrittenInTheComputersZone()
    {
        struct ZoneGuard {
            QByteArray saved = qgetenv("TZ");
            ~ZoneGuard() { saved.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved); }
        } guard;
        qputenv("TZ", "America/Sao_Paulo");
        const ConnectionSettings settings = m_db->settings();
        Database::close();
        Database::open(settings);

        const QDateTime written(QDate(2026, 3, 2), QTime(8, 30));
        TConexao().execute(
            QStringLiteral("INSERT INTO RESERVAVIAGEM (IDRESERVA, DATARESERVA) VALUES (1, :d)"),
            {{"d", written}});
        QCOMPARE(scalar(QStringLiteral("SELECT DATARESERVA FROM RESERVAVIAGEM")).toDateTime(), written);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVAVIAGEM WHERE DATARESERVA < :d"),
                        {{"d", written.addSecs(60)}})
                     .toInt(),
                 1);
    }

    void emptyTextIsStoredAsNoValue()
    {
        TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, :nome)"),
                           {{"nome", QString()}});
        TConexao().execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (2, :nome)"),
                           {{"nome", QString("")}});
        QCOMPARE(countRows(QStringLiteral("BANCO WHERE BANCO IS NULL")), 2);
    }

    void failedStatementLeavesTheConnectionUsable()
    {
        Query q = TConexao().CriarQuery();
        q.setSql(QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());
        QCOMPARE(countRows(QStringLiteral("TIPOPESSOA")), 3);
    }
};
VANTREL_TEST(QueryTest, Database)

// A PostgreSQL session ended under the program (server restart, administrator), seen from a second
// session that ends it. SQLite files are never lost this way.
class LostConnectionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;
    const QString m_other = QStringLiteral("other-session");

    qint64 programSession() { return scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong(); }

    // Waits until the session is really gone, so that the program's next statement is the one to find out.
    void endSession(qint64 pid)
    {
        QVERIFY(scalar(QStringLiteral("SELECT pg_terminate_backend(:pid, 10000)"), {{"pid", pid}},
                       TConexao(m_other))
                    .toBool());
    }

    static void expectLost(const std::function<void()> &statement,
                           const QString &text = DbError::lostConnectionText())
    {
        try {
            statement();
            QFAIL("the statement ran on a lost connection");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), text);
            QVERIFY(e.connectionLost());
        }
    }

private slots:
    void init()
    {
        if (testsupport::currentBackend() != testsupport::Backend::Postgres)
            QSKIP("a SQLite file has no session to lose");
        m_db = std::make_unique<TestDatabase>();
        Database::open(m_db->settings(), m_other);
    }
    void cleanup()
    {
        Database::close(m_other);
        m_db.reset();
    }

    void endedSessionFailsOneStatementAndTheNextReconnects()
    {
        const qint64 before = programSession();
        endSession(before);
        expectLost([] { countRows(QStringLiteral("TIPOPESSOA")); });
        QCOMPARE(countRows(QStringLiteral("TIPOPESSOA")), 3);
        QVERIFY(programSession() != before);
    }

    void lossInsideATransactionFailsItToTheEnd()
    {
        const TConexao conexao;
        {
            Transaction outer(conexao);
            conexao.execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'ITAU')"));
            endSession(programSession());
            const auto insertBank = [&](int id) {
                conexao.execute(QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:id, 'CAIXA')"),
                                {{"id", id}});
            };
            expectLost([&] { insertBank(2); });
            // Not reopened while the transaction lasts: on a new session these would be written alone.
            expectLost([&] { insertBank(3); });
            expectLost([&] {
                Transaction inner(conexao);
                insertBank(4);
                inner.commit();
            });
            expectLost([&] { outer.commit(); });
        }
        QCOMPARE(countRows(QStringLiteral("BANCO")), 0);
        QCOMPARE(countRows(QStringLiteral("BANCO"), TConexao(m_other)), 0);
        insertItem(conexao, QStringLiteral("PEDAGIO"));
        QCOMPARE(countRows(QStringLiteral("ITEM"), TConexao(m_other)), 1);
    }

    void failedReopeningSaysWhyAndTheNextStatementTriesAgain()
    {
        const TConexao other(m_other);
        const QString name = m_db->settings().databaseName;
        // The other session is the one allowed.
        other.execute(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT 1").arg(name));
        const auto allowConnections = [&] {
            other.execute(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT -1").arg(name));
        };
        // Later tests connect to this database again, whatever happens here.
        auto allow = qScopeGuard(allowConnections);
        endSession(programSession());
        expectLost([] { countRows(QStringLiteral("TIPOPESSOA")); });
        try {
            countRows(QStringLiteral("TIPOPESSOA"));
            QFAIL("reopened a database that refuses sessions");
        } catch (const DbError &e) {
            QVERIFY(e.connectionLost());
            const ConnectionSettings &s = m_db->settings();
            QVERIFY2(e.text().startsWith(QStringLiteral("Não foi possível reconectar ao banco de dados "
                                                        "(PostgreSQL %1@%2:%3/%4): ")
                                             .arg(s.user, s.host)
                                             .arg(s.port)
                                             .arg(name)),
                     qPrintable(e.text()));
            QVERIFY2(e.text().contains(QStringLiteral("too many connections for database")),
                     qPrintable(e.text()));
        }
        allow.dismiss();
        allowConnections();
        QCOMPARE(countRows(QStringLiteral("TIPOPESSOA")), 3);
    }
};
VANTREL_TEST(LostConnectionTest, Database)

class ConnectionSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsAPostgresAddress()
    {
        const auto s =
            ConnectionSettings::fromText(QStringLiteral("postgresql://frota:s3gr3d0@db.local:6543/empresa"));
        QCOMPARE(s.backend, ConnectionSettings::Backend::Postgres);
        QCOMPARE(s.host, QStringLiteral("db.local"));
        QCOMPARE(s.port, 6543);
        QCOMPARE(s.databaseName, QStringLiteral("empresa"));
        QCOMPARE(s.user, QStringLiteral("frota"));
        QCOMPARE(s.password, QStringLiteral("s3gr3d0"));
        QVERIFY(!s.describe().contains(QStringLiteral("s3gr3d0")));
    }

    void anythingElseIsASqliteFile()
    {
        const auto s = ConnectionSettings::fromText(QStringLiteral("/var/lib/vantrel/frota.db"));
        QCOMPARE(s.backend, ConnectionSettings::Backend::Sqlite);
        QCOMPARE(s.sqlitePath, QStringLiteral("/var/lib/vantrel/frota.db"));
    }

    void environmentOverridesTheSettings()
    {
        qputenv("VANTREL_DATABASE", "postgresql://u@h/d");
        const auto s = ConnectionSettings::load();
        qunsetenv("VANTREL_DATABASE");
        QCOMPARE(s.backend, ConnectionSettings::Backend::Postgres);
        QCOMPARE(ConnectionSettings::load().backend, ConnectionSettings::Backend::Sqlite);
    }

    void unreachableServerIsAClearErrorWithoutThePassword()
    {
        auto s =
            ConnectionSettings::fromText(QStringLiteral("postgresql://frota:s3gr3d0@127.0.0.1:1/empresa"));
        try {
            Database::open(s, QStringLiteral("unreachable"));
            QFAIL("opened a server that is not there");
        } catch (const DbError &e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("Não foi possível abrir o banco de dados")),
                     qPrintable(e.text()));
            QVERIFY(!e.text().contains(QStringLiteral("s3gr3d0")));
        }
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("unreachable")));
    }
};
VANTREL_TEST(ConnectionSettingsTest, Nothing)

#include "DatabaseTest.moc"
