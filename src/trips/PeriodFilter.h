#pragma once

class DateEdit;
class QHBoxLayout;
class QLineEdit;
class QWidget;

// The branch and period filter both searches start with: "Filial:", "Fantasia:",
// "Data Inicial:" and "Data Final:" in one row, to which each screen adds its buttons.
struct PeriodFilter {
    explicit PeriodFilter(QWidget *parent);

    QLineEdit *edtFilial;
    QLineEdit *edtFantasia;
    DateEdit *Data1;
    DateEdit *data2;
    QHBoxLayout *row;
};
