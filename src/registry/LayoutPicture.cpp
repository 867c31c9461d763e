#include "LayoutPicture.h"

#include <QImage>
#include <QPixmap>

LayoutPicture::LayoutPicture(QWidget *parent, LayoutPictures pictures)
    : QLabel(parent), m_pictures(std::move(pictures))
{
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignCenter);
    setFixedSize(404, 254);
}

void LayoutPicture::showLayout(const QString &descricao)
{
    const std::optional<QString> file = m_pictures.fileFor(descricao);
    QImage image;
    if (!file || !image.load(*file, "JPEG")) {
        clear();
        setText(semFigura());
        return;
    }
    setPixmap(QPixmap::fromImage(
        image.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void LayoutPicture::clearLayout()
{
    clear();
}
