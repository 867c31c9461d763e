#pragma once

#include "LayoutPictures.h"

#include <QLabel>

class QTabWidget;

// The framed picture of an axle layout. A layout without a picture leaves the frame empty with a
// short note: a missing file is no error the user can act on.
class LayoutPicture : public QLabel {
    Q_OBJECT
public:
    explicit LayoutPicture(QWidget *parent = nullptr, LayoutPictures pictures = LayoutPictures());

    void showLayout(const QString &descricao);
    // Empty, without the note: no layout chosen.
    void clearLayout();
    bool showsPicture() const { return !pixmap().isNull(); }

    static QString semFigura() { return QStringLiteral("Sem figura para este layout"); }

    // The tab "Layout" with the picture centred on it, as the model screens show it.
    static QTabWidget *layoutTab(QWidget *owner, LayoutPicture *&picture);

private:
    LayoutPictures m_pictures;
};
