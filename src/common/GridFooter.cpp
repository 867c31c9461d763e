/*
 * Draws bold, right-aligned footer texts under a grid's columns. Each text is placed by its
 * logical column through sectionRect, so it follows the columns as they are resized, moved and
 * scrolled; setTexts stores the texts and repaints.
 */
#include "GridFooter.h"

#include <QHeaderView>
#include <QPainter>

namespace {

constexpr int Padding = 4;

} // namespace

GridFooter::GridFooter(QTableView *view, QWidget *parent) : HeaderAlignedStrip(view, parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void GridFooter::setTexts(const QHash<int, QString> &texts)
{
    m_texts = texts;
    update();
}

QSize GridFooter::sizeHint() const
{
    // One line of text, Padding above and below, and one pixel for the rule drawn along the top.
    return QSize(header()->sizeHint().width(), fontMetrics().height() + 2 * Padding + 1);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    painter.setClipRect(columnsArea());
    painter.setPen(palette().color(QPalette::ButtonText));
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        // A hidden column keeps its text but shows nothing.
        if (header()->isSectionHidden(it.key()))
            continue;
        const QRect cell = sectionRect(it.key()).adjusted(Padding, 1, -Padding, 0);
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, it.value());
    }
}
