#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints the rows of a grid striped: odd record numbers light grey, even ones darker grey,
// near-black text; selected cells near-white on dark grey. The record number is row + 1.
class ZebraDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr QColor OddRowColor{0xF3, 0xF3, 0xF3};
    static constexpr QColor EvenRowColor{0xCA, 0xCA, 0xCA};
    static constexpr QColor TextColor{0x21, 0x21, 0x21};
    static constexpr QColor SelectedTextColor{0xF5, 0xF5, 0xF5};
    static constexpr QColor SelectedRowColor{0x57, 0x57, 0x57};

    explicit ZebraDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
