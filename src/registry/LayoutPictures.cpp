/*
 * Maps a layout description to a JPEG path in one folder, refusing descriptions that could reach
 * outside it.
 */
#include "LayoutPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

LayoutPictures::LayoutPictures(QString folder) : m_folder(std::move(folder)) {}

QString LayoutPictures::installedFolder()
{
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/" VANTREL_PICTURES_FROM_BIN));
    return QFileInfo(installed).isDir() ? installed : QStringLiteral(VANTREL_SOURCE_PICTURES);
}

std::optional<QString> LayoutPictures::fileFor(const QString &descricao) const
{
    // Whitespace-only descriptions count as empty, and "a..b" is refused too, since any ".." is.
    if (descricao.trimmed().isEmpty() || descricao.contains(QLatin1Char('/')) ||
        descricao.contains(QLatin1Char('\\')) || descricao.contains(QLatin1Char(':')) ||
        descricao.contains(QStringLiteral("..")))
        return std::nullopt;
    // Control characters such as a newline or a tab are refused as well.
    for (const QChar c : descricao)
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    return QDir(m_folder).filePath(descricao + QStringLiteral(".jpg"));
}
