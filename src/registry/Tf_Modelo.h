#pragma once

#include "ModelStore.h"
#include "app/Screen.h"

class DataGrid;
class LayoutPicture;
class QLabel;
class QPushButton;
class QTabWidget;

// The vehicle models with their axle layouts: one is handed to the vehicle form, deleted, or a
// new one registered.
class Tf_Modelo : public Screen {
    Q_OBJECT
public:
    Tf_Modelo(ScreenRegistry &registry, Ui &ui);

    QLabel *Label1;
    QTabWidget *tabModelo;
    QPushButton *cxButton1;
    QPushButton *cxButton2;
    DataGrid *DBGrid1;
    QLabel *Label2;
    QTabWidget *tabLayout;
    LayoutPicture *Image1;

    // Reads the models again; the given model becomes the current row when it is listed.
    void consulta(qint64 codmodelo = 0);

public slots:
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    // "Excluir"
    void cxButton1Click();
    // "Novo Modelo"
    void cxButton2Click();

private:
    void buildLayout();
    void connectHandlers();
    void formataDbgri();
    void excluir();

    ModelStore m_store;
};
