#include "DbError.h"

namespace {

QString shapedText(const QString &databaseText, const QString &constraintName)
{
    // A driver may fail without a word; the user still gets a sentence.
    if (databaseText.trimmed().isEmpty())
        return QStringLiteral("O banco de dados recusou a operação sem informar o motivo.");
    if (constraintName.isEmpty())
        return databaseText;
    return QStringLiteral("unique constraint (VANTREL.%1) violated\n%2").arg(constraintName, databaseText);
}

} // namespace

DbError::DbError(const QString &databaseText, const QString &constraintName)
    : DbError(databaseText, constraintName, shapedText(databaseText, constraintName), false)
{
}

DbError::DbError(const QString &databaseText, const QString &constraintName, const QString &text,
                 bool connectionLost)
    : std::runtime_error(text.toStdString()), m_databaseText(databaseText), m_constraintName(constraintName),
      m_text(text), m_connectionLost(connectionLost)
{
}

DbError DbError::lostConnection(const QString &databaseText, const QString &text)
{
    return DbError(databaseText, {}, text, true);
}

QString DbError::lostConnectionText()
{
    return QStringLiteral("Conexão com o banco de dados perdida. Tente novamente.");
}
