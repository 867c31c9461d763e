#pragma once

#include "ItemStore.h"
#include "app/Screen.h"

class QPushButton;
class UpperCaseEdit;

// A new item, or a new name for the item opened from the item list.
class Tf_Item : public Screen {
    Q_OBJECT
public:
    Tf_Item(ScreenRegistry &registry, Ui &ui);

    UpperCaseEdit *edtItem;
    QPushButton *cxButton1;

    // 0: a new item; otherwise the item coditem is changed.
    int operacao = 0;
    // The item opened for change: the list's current row may move while this form is open.
    qint64 coditem = 0;

public slots:
    // "Cadastrar"
    void cxButton1Click();

private:
    void buildLayout();
    void connectHandlers();

    ItemStore m_store;
};
