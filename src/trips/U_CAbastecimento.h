#pragma once

#include "TripSearchStore.h"
#include "app/Screen.h"

class BackgroundSearch;
class DataGrid;
class DateEdit;
class QLineEdit;
class QPushButton;

// The fueling search: fuelings of trips and individual ones dated within a period, optionally
// of one branch; starts the entry of a new individual fueling.
class Tf_CAbastecimento1 : public Screen {
    Q_OBJECT
public:
    Tf_CAbastecimento1(ScreenRegistry &registry, Ui &ui);

    QLineEdit *edtFilial;
    QLineEdit *edtFantasia;
    DateEdit *Data1;
    DateEdit *data2;
    QPushButton *cxButton1;
    QPushButton *cxButton2;
    DataGrid *cxGrid1;

    void consulta();
    void consultacomFilial();
    void consultaFilial();

public slots:
    void FormActivate();
    void edtFilialExit();
    void cxButton1Click();
    void cxButton2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void pesquisa(std::optional<qint64> filial);

    // The branch look-up of the window's own thread; the search uses a store on the worker's connection.
    TripSearchStore m_store;
    BackgroundSearch *m_search;
};
