#pragma once

#include <QWidget>

class QHeaderView;
class QTableView;

// A row painted outside a table view (band titles above it, footer sums below it) whose
// cells follow the view's column sections as they are resized, moved and scrolled.
class HeaderAlignedStrip : public QWidget {
    Q_OBJECT

public:
    explicit HeaderAlignedStrip(QTableView *view, QWidget *parent = nullptr);

    // Where a column of the view lies in this strip's coordinates.
    QRect sectionRect(int logicalColumn) const;

protected:
    QHeaderView *header() const { return m_header; }
    // The part of the strip above or below the columns (not the scroll bar's corner).
    QRect columnsArea() const;

private:
    QHeaderView *m_header;
};
