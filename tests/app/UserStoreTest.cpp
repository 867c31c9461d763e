/*
 * Checks that two sessions adding logins that differ only in letter case end with one row and a
 * refusal in words for the second. The first insert stays inside an open Transaction, so the
 * second, run through SecondUser with its own TConexao, must wait on a lock; committing releases
 * it, and then the second's failure text and the table are read.
 */
#include "app/UserStore.h"

#include "Rows.h"
#include "SecondUser.h"
#include "TestDatabase.h"
#include "TestRunner.h"
#include "db/Transaction.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace testsupport;

class UserStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // The second user to take a login is told it is taken, not shown the database's refusal.
    void loginTakenWhileAnotherAddsItIsRefusedInWords()
    {
        // Held in an optional so that reset() ends the transaction at a chosen point, right after
        // commit.
        std::optional<Transaction> open(std::in_place, TConexao());
        UserStore().addUser(QStringLiteral("Maria"), QStringLiteral("maria"), QStringLiteral("segredo1"));
        SecondUser second(m_db->settings(), [](const TConexao &own) {
            UserStore(own).addUser(QStringLiteral("Maria Souza"), QStringLiteral("MARIA"),
                                   QStringLiteral("outra22"));
        });
        // Checked before the commit, which proves the second insert was blocked rather than merely
        // run afterwards.
        QVERIFY(second.waitsForALock());
        open->commit();
        open.reset();
        QCOMPARE(second.failure(), QStringLiteral("Já existe um usuário com o login MARIA."));
        QCOMPARE(countRows(QStringLiteral("USUARIO")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT NOME FROM USUARIO")).toString(), QStringLiteral("Maria"));
    }
};
VANTREL_TEST(UserStoreTest, Database)

#include "UserStoreTest.moc"
