#pragma once

#include <QComboBox>

class UpperCaseEdit;

// An editable drop-down list whose text is upper case, typed or pasted, and may be a text
// that is not among its items (typing one does not add it to the list).
class UpperCaseComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit UpperCaseComboBox(QWidget *parent = nullptr);

    UpperCaseEdit *edit() const;
};
