/*
 * Paints band titles as header sections above a grid's visible columns. setBands stores the list
 * and repaints, and each paint asks bandRect where every band lies, clipped to the columns' area
 * so that nothing spills over the vertical header or the scroll bar's corner.
 */
#include "GridBandHeader.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

GridBandHeader::GridBandHeader(QTableView *view, QWidget *parent) : HeaderAlignedStrip(view, parent) {}

void GridBandHeader::setBands(const QList<GridBand> &bands)
{
    m_bands = bands;
    update();
}

// Positions count visible columns only. With bands of 2 and 3 columns, band 1 covers visible
// positions 2 to 4.
QRect GridBandHeader::bandRect(int band) const
{
    int first = 0;
    for (int i = 0; i < band; ++i)
        first += m_bands.at(i).columnCount;
    const int last = first + m_bands.at(band).columnCount - 1;
    QRect rect;
    int visible = 0;
    // Walks sections in on-screen order, skipping hidden ones, and unites the rectangles of those
    // within the band. It stops once past the last one, so a band with no visible column gives an
    // empty rect and is skipped when painting.
    for (int visual = 0; visual < header()->count() && visible <= last; ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (header()->isSectionHidden(logical))
            continue;
        if (visible >= first)
            rect = rect.united(sectionRect(logical));
        ++visible;
    }
    return rect;
}

QSize GridBandHeader::sizeHint() const
{
    return QSize(header()->sizeHint().width(), header()->sizeHint().height());
}

void GridBandHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(columnsArea());
    for (int band = 0; band < m_bands.size(); ++band) {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = bandRect(band);
        if (option.rect.isEmpty())
            continue;
        option.text = m_bands.at(band).title;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        option.orientation = Qt::Horizontal;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
