/*
 * Reads and writes the USUARIO table through m_conexao, and each method builds its own Query.
 * Passwords pass only through PasswordHash: hash when written, verify at login. addUser runs
 * inside a Transaction behind a serialisation lock; changePassword is a single UPDATE checked by
 * its row count.
 */
#include "UserStore.h"

#include "PasswordHash.h"
#include "common/UserError.h"
#include "db/Keys.h"
#include "db/Locks.h"
#include "db/Transaction.h"

UserStore::UserStore(TConexao conexao) : m_conexao(std::move(conexao)) {}

// COUNT(*) always returns one row, so TOTAL is read without an eof check; an empty table gives 0
// and false.
bool UserStore::hasUsers() const
{
    Query q = m_conexao.CriarQuery();
    q.setSql(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM USUARIO"));
    q.open();
    return q.value(QStringLiteral("TOTAL")).toLongLong() > 0;
}

UserStore::LoginResult UserStore::checkLogin(const QString &login, const QString &password) const
{
    Query q = m_conexao.CriarQuery();
    q.setSql(QStringLiteral("SELECT A.* FROM USUARIO A WHERE USUARIO = :usuario ORDER BY A.CODIGO"));
    q.bind(QStringLiteral("usuario"), login);
    q.open();
    // An empty USUARIO column is taken as no match. The login is bound exactly as passed, with no
    // upper-casing here.
    if (q.text(QStringLiteral("USUARIO")).isEmpty())
        return LoginResult::UnknownUser;
    return PasswordHash::verify(q.text(QStringLiteral("SENHA")), password) ? LoginResult::Accepted
                                                                           : LoginResult::WrongPassword;
}

void UserStore::addUser(const QString &name, const QString &login, const QString &password) const
{
    // Upper-cased once and used for the duplicate check, the insert and the error text, so "ana"
    // and "ANA" count as the same login.
    const QString upperLogin = login.toUpper();
    Transaction transaction(m_conexao);
    // Until this user is committed, nobody else may find the login free.
    serialize(m_conexao, Serialized::UserLogins);
    Query exists = m_conexao.CriarQuery();
    exists.setSql(QStringLiteral("SELECT CODIGO FROM USUARIO WHERE USUARIO = :usuario"));
    exists.bind(QStringLiteral("usuario"), upperLogin);
    exists.open();
    // Any row means the login is taken. The throw leaves before commit, so nothing is inserted.
    if (!exists.eof())
        throw UserError(QStringLiteral("Já existe um usuário com o login %1.").arg(upperLogin));

    Query insert = m_conexao.CriarQuery();
    insert.setSql(QStringLiteral("INSERT INTO USUARIO (CODIGO, NOME, SENHA, USUARIO) "
                                 "VALUES (:codigo, :nome, :senha, :usuario)"));
    // The key is taken inside the same transaction, after the lock.
    insert.bind(QStringLiteral("codigo"),
                nextKey(m_conexao, QStringLiteral("USUARIO"), QStringLiteral("CODIGO")));
    insert.bind(QStringLiteral("nome"), name);
    insert.bind(QStringLiteral("senha"), PasswordHash::hash(password));
    insert.bind(QStringLiteral("usuario"), upperLogin);
    insert.exec();
    transaction.commit();
}

void UserStore::changePassword(const QString &login, const QString &password) const
{
    Query update = m_conexao.CriarQuery();
    update.setSql(QStringLiteral("UPDATE USUARIO SET SENHA = :senha WHERE USUARIO = :usuario"));
    update.bind(QStringLiteral("senha"), PasswordHash::hash(password));
    update.bind(QStringLiteral("usuario"), login.toUpper());
    update.exec();
    // Zero rows updated means no user has that login, and that case is reported as an error.
    if (update.rowsAffected() == 0)
        throw UserError(QStringLiteral("Nenhum usuário com o login %1.").arg(login.toUpper()));
}

QList<UserRow> UserStore::list() const
{
    Query q = m_conexao.CriarQuery();
    q.setSql(QStringLiteral("SELECT CODIGO, NOME, USUARIO FROM USUARIO ORDER BY USUARIO"));
    QList<UserRow> users;
    for (q.open(); !q.eof(); q.next())
        users.append({q.value(QStringLiteral("CODIGO")).toLongLong(), q.text(QStringLiteral("NOME")),
                      q.text(QStringLiteral("USUARIO"))});
    return users;
}
