#pragma once

#include <QString>

#include <optional>

// The axle-layout pictures: one JPEG per layout, named after its description, in one folder.
class LayoutPictures {
public:
    explicit LayoutPictures(QString folder = installedFolder());

    // The installed data folder (share/vantrel/eixos beside the program's bin folder); a program run
    // from its build tree has none and uses the source tree's resources/eixos instead.
    static QString installedFolder();

    const QString &folder() const { return m_folder; }
    // The description's file inside the folder, whether or not it exists; nothing for a description
    // that is empty or could name a file elsewhere (a path separator, "..", a drive or a root).
    std::optional<QString> fileFor(const QString &descricao) const;

private:
    QString m_folder;
};
