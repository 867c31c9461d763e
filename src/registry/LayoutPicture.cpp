/*
 * Shows the picture of an axle layout in a fixed frame: showLayout asks LayoutPictures for the
 * file, loads it as JPEG and scales it into the frame, or shows the semFigura note when there is
 * no file or it does not load.
 */
#include "LayoutPicture.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>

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
    // Scaled to the space inside the frame, keeping proportions: an 800×400 image in a 400×250
    // area becomes 400×200.
    setPixmap(QPixmap::fromImage(
        image.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void LayoutPicture::clearLayout()
{
    clear();
}

QTabWidget *LayoutPicture::layoutTab(QWidget *owner, LayoutPicture *&picture)
{
    auto *figura = new QWidget;
    picture = new LayoutPicture(figura);
    picture->setObjectName(QStringLiteral("Image1"));
    auto *centro = new QHBoxLayout(figura);
    centro->addWidget(picture, 0, Qt::AlignCenter);
    auto *tab = new QTabWidget(owner);
    tab->setObjectName(QStringLiteral("tabLayout"));
    tab->addTab(figura, QStringLiteral("Layout"));
    return tab;
}
