/*
 * Chains each adjacent pair; a list of one or no widgets sets no tab order.
 */
#include "TabChain.h"

#include <QWidget>

void setTabChain(std::initializer_list<QWidget *> chain)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : chain) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
