/*
 * Declares the gate form: cbFilial and edtPortaria feed btnSalvaClick, which calls insert and then
 * limpa; FormActivate refills the branch combo through FFuncoes, and both FFuncoes and m_store are
 * constructed on the window's connection.
 */
#pragma once

#include "GateStore.h"
#include "app/Screen.h"
#include "common/uFuncoes.h"

class QPushButton;
class QTabWidget;
class UpperCaseComboBox;
class UpperCaseEdit;

// Registers the gates of a branch; every save writes a new gate.
class Tf_CPortaria : public Screen {
    Q_OBJECT
public:
    Tf_CPortaria(ScreenRegistry &registry, Ui &ui);

    QTabWidget *PageControl1;
    UpperCaseComboBox *cbFilial;
    UpperCaseEdit *edtPortaria;
    QPushButton *btnSalva;

    void carregaComboBoxFilial();
    void insert();
    qint64 retornaIdPortaria() const;
    qint64 retornaCodFilial() const;
    void limpa();

public slots:
    void FormActivate();
    void btnSalvaClick();

private:
    void buildLayout();
    void connectHandlers();

    GateStore m_store;
    uFuncoes::TFuncoes FFuncoes;
};
