/*
 * A screen that collects a new vehicle model's fields on two tab widgets, with combo boxes for
 * model type, layout and brand, a layout picture and a save button. Three private loaders fill
 * those lists, and Insert returns the new model's code through the owned ModelStore.
 */
#pragma once

#include "ModelStore.h"
#include "app/Screen.h"

class LayoutPicture;
class QComboBox;
class QPushButton;
class QTabWidget;
class UpperCaseComboBox;
class UpperCaseEdit;

// A new vehicle model, opened from the model picker.
class Tf_TipoDeTransporte : public Screen {
    Q_OBJECT
public:
    Tf_TipoDeTransporte(ScreenRegistry &registry, Ui &ui);

    QTabWidget *tabInformacoes;
    UpperCaseEdit *edtModelo;
    UpperCaseEdit *edtQuantidadeEstepe;
    UpperCaseComboBox *edtTipoModelo;
    QComboBox *edtLayout;
    UpperCaseComboBox *edtMarca;
    QPushButton *cxButton1;
    QTabWidget *tabLayout;
    LayoutPicture *Image1;

public slots:
    // "Salvar"
    void cxButton1Click();
    void edtLayoutClick();

private:
    void buildLayout();
    void connectHandlers();
    void carregaComboBoxLayout();
    void carregaComboBoxMarca();
    void carregaComboBoxTipo();
    // Returns the new model's code.
    qint64 Insert();

    ModelStore m_store;
};
