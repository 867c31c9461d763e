#pragma once

#include "HeaderAlignedStrip.h"

#include <QHash>
#include <QString>

// The footer row of a grid: a text (a sum) under some of its columns.
class GridFooter : public HeaderAlignedStrip {
    Q_OBJECT

public:
    explicit GridFooter(QTableView *view, QWidget *parent = nullptr);

    // Texts by logical column; columns without one stay blank.
    void setTexts(const QHash<int, QString> &texts);
    QString text(int logicalColumn) const { return m_texts.value(logicalColumn); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<int, QString> m_texts;
};
