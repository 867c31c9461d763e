#pragma once

#include "app/Screen.h"

class BackgroundSearch;
class DateEdit;
class QLabel;
class QPushButton;

// The billing-per-vehicle report: a period of days, then the report's preview. The "X" closes it, as
// does its title bar, which every screen keeps.
class Tf_Relatorio : public Screen {
    Q_OBJECT
public:
    Tf_Relatorio(ScreenRegistry &registry, Ui &ui);

    QLabel *Label1;
    QLabel *Label2;
    DateEdit *DateTimePicker1;
    DateEdit *DateTimePicker2;
    QPushButton *SpeedButton1;

public slots:
    void FormActivate();
    // "Gerar Relatório": reads the figures in the background, then shows the preview.
    void SpeedButton1Click();
    void Label2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    QDate requiredDate(DateEdit *edit, const QString &message) const;

    BackgroundSearch *m_search;
};
