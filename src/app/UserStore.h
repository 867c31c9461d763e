#pragma once

#include "db/TConexao.h"

#include <QList>
#include <QString>

struct UserRow {
    qint64 codigo = 0;
    QString nome;
    QString usuario;
};

// The users allowed to log in. Log-ins are upper case, as the log-in window types them;
// passwords are stored as Argon2id hashes of exactly the text given.
class UserStore {
public:
    enum class LoginResult { UnknownUser, WrongPassword, Accepted };

    explicit UserStore(TConexao conexao = {});

    bool hasUsers() const;
    LoginResult checkLogin(const QString &login, const QString &password) const;
    // Throws UserError when the log-in is already taken.
    void addUser(const QString &name, const QString &login, const QString &password) const;
    // Throws UserError when no user has that log-in.
    void changePassword(const QString &login, const QString &password) const;
    QList<UserRow> list() const;

private:
    TConexao m_conexao;
};
