#include "DbError.h"

namespace {

QString shapedText(const QString &databaseText, const QString &constraintName)
{
    if (constraintName.isEmpty())
        return databaseText;
    return QStringLiteral("unique constraint (VANTREL.%1) violated\n%2").arg(constraintName, databaseText);
}

} // namespace

DbError::DbError(const QString &databaseText, const QString &constraintName)
    : std::runtime_error(shapedText(databaseText, constraintName).toStdString()),
      m_databaseText(databaseText),
      m_constraintName(constraintName),
      m_text(shapedText(databaseText, constraintName))
{
}
