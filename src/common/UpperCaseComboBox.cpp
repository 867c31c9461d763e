/*
 * Fits an editable combo box with an UpperCaseEdit, which edit() casts back to, and never inserts
 * typed text into the list.
 */
#include "UpperCaseComboBox.h"

#include "UpperCaseEdit.h"

UpperCaseComboBox::UpperCaseComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setLineEdit(new UpperCaseEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
}

UpperCaseEdit *UpperCaseComboBox::edit() const
{
    return static_cast<UpperCaseEdit *>(lineEdit());
}
