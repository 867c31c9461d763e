/*
 * Keeps a widget's cells lined up with a table view's horizontal header. The constructor repaints
 * on every header or scroll change, and the geometry helpers turn the header's section positions
 * into the strip's own coordinates.
 */
#include "HeaderAlignedStrip.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

HeaderAlignedStrip::HeaderAlignedStrip(QTableView *view, QWidget *parent)
    : QWidget(parent), m_header(view->horizontalHeader())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const auto repaint = [this] {
        update();
    };
    connect(m_header, &QHeaderView::sectionResized, this, repaint);
    connect(m_header, &QHeaderView::sectionMoved, this, repaint);
    connect(m_header, &QHeaderView::geometriesChanged, this, repaint);
    connect(m_header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QRect HeaderAlignedStrip::columnsArea() const
{
    // The offset is measured through the window, so the strip need not share a parent with the
    // header. With a 40-pixel vertical header and the strip starting at the view's left edge, left
    // is 40.
    const int left = m_header->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    return QRect(left, 0, m_header->width(), height());
}

QRect HeaderAlignedStrip::sectionRect(int logicalColumn) const
{
    const QRect area = columnsArea();
    // sectionViewportPosition already takes off the horizontal scroll, so a scrolled-out column
    // falls outside the columns' area and the painters' clip hides it.
    return QRect(area.left() + m_header->sectionViewportPosition(logicalColumn), 0,
                 m_header->sectionSize(logicalColumn), height());
}
