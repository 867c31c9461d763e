/*
 * Paints each item-view cell itself. It copies the style option, strips the selection and focus
 * states, and picks background and text colours from selection and row parity before the style
 * draws it.
 */
#include "ZebraDelegate.h"

#include <QApplication>

ZebraDelegate::ZebraDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void ZebraDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    // Rows count from one for the stripes, so view row 0 is the first, odd row and gets
    // OddRowColor.
    const bool odd = (index.row() + 1) % 2 == 1;
    // The style's own selection and focus drawing would paint over the documented colours.
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.backgroundBrush = selected ? SelectedRowColor : (odd ? OddRowColor : EvenRowColor);
    cell.palette.setColor(QPalette::Text, selected ? SelectedTextColor : TextColor);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}
