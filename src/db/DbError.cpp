/*
 * Builds the user-facing wording of a DbError. causeOf turns a sorted Failure into one Portuguese
 * sentence per kind, falling back to the back end's own message or the driver text for Other.
 * shapedText puts the constraint-shaped line before that sentence when a named unique constraint
 * broke. Every public constructor and factory passes into the private one, which stores the cause,
 * the shaped text and the kind, and gives the same text to std::runtime_error.
 */
#include "DbError.h"

namespace {

// With no constraint name the cause is the whole text; with one, the shaped line comes first and
// the cause follows on the next line.
QString shapedText(const QString &cause, const QString &constraintName)
{
    if (constraintName.isEmpty())
        return cause;
    return QStringLiteral("unique constraint (VANTREL.%1) violated\n%2").arg(constraintName, cause);
}

// Column names are shown in upper case whatever case the back end reported, so "placa" reads as
// "PLACA".
QString field(const QString &column)
{
    return column.toUpper();
}

// One sentence per kind, worded without reference to the back end, so that both read alike.
QString causeOf(const QString &databaseText, const DbError::Failure &failure)
{
    using Kind = DbError::Kind;
    switch (failure.kind) {
    case Kind::TextTooLong:
        // The detailed sentence needs both a column and a positive limit. The PostgreSQL path of
        // Dialect gives only a limit, so it gets the general sentence.
        if (!failure.column.isEmpty() && failure.limit > 0)
            return QStringLiteral("O campo %1 aceita no máximo %2 caracteres.")
                .arg(field(failure.column))
                .arg(failure.limit);
        return QStringLiteral("Um texto é maior do que o campo permite.");
    case Kind::NumberOutOfRange:
        return QStringLiteral("Um número está fora do limite que o campo permite.");
    case Kind::Duplicate:
        if (!failure.column.isEmpty())
            return QStringLiteral("Já existe um registro com o mesmo valor no campo %1.")
                .arg(field(failure.column));
        return QStringLiteral("Já existe um registro com estes dados.");
    case Kind::MissingReference:
        return QStringLiteral("O registro referenciado não existe, ou outro registro ainda depende deste.");
    case Kind::Required:
        if (!failure.column.isEmpty())
            return QStringLiteral("O campo %1 é obrigatório.").arg(field(failure.column));
        return QStringLiteral("Um campo obrigatório não foi preenchido.");
    case Kind::InvalidValue:
        return QStringLiteral("Um valor informado não é aceito pelo banco de dados.");
    case Kind::ConnectionLost:
        return DbError::lostConnectionText();
    case Kind::Busy:
        return QStringLiteral(
            "O banco de dados está ocupado por outro usuário. Aguarde um instante e tente novamente.");
    case Kind::DiskFull:
        return QStringLiteral(
            "Não há espaço para gravar no banco de dados. Libere espaço em disco e tente novamente.");
    case Kind::ReadOnly:
        return QStringLiteral("O banco de dados está aberto somente para leitura: nada foi gravado.");
    case Kind::Corrupt:
        return QStringLiteral(
            "O arquivo do banco de dados está danificado. Restaure uma cópia de segurança.");
    case Kind::NoPermission:
        return QStringLiteral("O usuário do banco de dados não tem permissão para esta operação.");
    case Kind::FileError:
        return QStringLiteral(
            "Não foi possível ler ou gravar o arquivo do banco de dados. Verifique o disco e "
            "as permissões do arquivo e da sua pasta.");
    case Kind::Other:
        break;
    }
    // A driver may fail without a word; the user still gets a sentence.
    const QString reason = failure.message.isEmpty() ? databaseText.trimmed() : failure.message;
    // The reason is Failure::message when there is one, otherwise the trimmed driver text; the
    // no-reason sentence appears only when both are empty.
    if (reason.isEmpty())
        return QStringLiteral("O banco de dados recusou a operação sem informar o motivo.");
    return QStringLiteral("O banco de dados recusou a operação: %1").arg(reason);
}

} // namespace

// The driver text is taken as already readable and becomes the cause unchanged. Only a blank text
// goes through causeOf with a default Failure (kind Other, empty message), which yields the
// no-reason sentence.
DbError::DbError(const QString &databaseText, const QString &constraintName)
    : DbError(databaseText, constraintName,
              databaseText.trimmed().isEmpty() ? causeOf(databaseText, {}) : databaseText, Kind::Other)
{
}

DbError::DbError(const QString &databaseText, const Failure &failure, const QString &constraintName)
    : DbError(databaseText, constraintName, causeOf(databaseText, failure), failure.kind)
{
}

// shapedText is computed twice from the same inputs, so what() and text() always agree.
DbError::DbError(const QString &databaseText, const QString &constraintName, const QString &cause, Kind kind)
    : std::runtime_error(shapedText(cause, constraintName).toStdString()), m_databaseText(databaseText),
      m_constraintName(constraintName), m_cause(cause), m_text(shapedText(cause, constraintName)),
      m_kind(kind)
{
}

DbError DbError::lostConnection(const QString &databaseText, const QString &text)
{
    return DbError(databaseText, {}, text, Kind::ConnectionLost);
}

QString DbError::lostConnectionText()
{
    return QStringLiteral("Conexão com o banco de dados perdida. Tente novamente.");
}

DbError DbError::reworded(const QString &text) const
{
    // The constraint name is dropped, so text() is exactly the new words. Kind and databaseText
    // are kept, so connectionLost() still holds on the copy.
    return DbError(m_databaseText, {}, text, m_kind);
}

QString DbError::after(const QString &message) const
{
    // This uses the cause rather than text(), so the constraint-shaped line never reaches a screen
    // message.
    return message + QLatin1Char('\n') + m_cause;
}
