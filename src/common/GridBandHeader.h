#pragma once

#include "HeaderAlignedStrip.h"

#include <QList>
#include <QString>

// A title over a run of a grid's visible columns.
struct GridBand {
    QString title;
    int columnCount = 0;
};

// The row of band titles above a grid's column titles. Bands cover the visible columns in
// their on-screen order, one run after the other.
class GridBandHeader : public HeaderAlignedStrip {
    Q_OBJECT

public:
    explicit GridBandHeader(QTableView *view, QWidget *parent = nullptr);

    void setBands(const QList<GridBand> &bands);
    const QList<GridBand> &bands() const { return m_bands; }
    // Where a band lies in this strip; empty when its columns are not shown.
    QRect bandRect(int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<GridBand> m_bands;
};
