#pragma once

#include "app/Screen.h"

#include <QString>

#include <functional>

class DateEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;
class UpperCaseComboBox;
class UpperCaseEdit;
struct Fueling;

// Fueling entry, on a trip or on its own. The caller sets codoperacao (0 individual fueling,
// 1 fueling of the trip on the trip record, 2 change of numabastecimento from the trip record,
// 3 change of numabastecimento from elsewhere, which leaves the trip record alone), prepares the
// controls and shows the screen.
class Tf_Abastecimento : public Screen {
    Q_OBJECT
public:
    Tf_Abastecimento(ScreenRegistry &registry, Ui &ui);

    int codoperacao = 0;
    QString numabastecimento;

    UpperCaseComboBox *cbFilial;
    UpperCaseEdit *edtPlaca;
    UpperCaseEdit *edtVeiculo;
    DateEdit *data;
    QLineEdit *kmAbs;
    UpperCaseComboBox *cbCombustivel;
    QLineEdit *edtQt;
    UpperCaseComboBox *cbFornecedor;
    UpperCaseComboBox *cbFunc;
    QLineEdit *edtDocumento;
    UpperCaseEdit *edtValor;
    QCheckBox *ckPago;
    QPushButton *cxButton1;

    void carregaFilial();
    void carregaCombustivel();
    void carregaFunc();
    void carregaFornec();
    void limpacampos();

signals:
    // A change of numabastecimento was saved (codoperacao 3).
    void fuelingCorrected(qint64 idAbs);

public slots:
    void edtPlacaExit();
    void cxButton1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    // The values typed, checked and turned into keys; throws UserError before anything is written.
    Fueling lerAbastecimento() const;
    void AbastecimentoIndividual();
    void AbastecimentoViagem();
    void updateAbastecimento();
    void corrigeAbastecimento();
    // Runs one write. Success: confirms and clears; failure: shows the database's message and
    // keeps what was typed. Returns whether it was written.
    bool grava(const std::function<void()> &write, const QString &mensagem);
    bool insere(const Fueling &fueling);
    // The trip record's grid shows what was just written; the screen closes.
    void concluiNaViagem();
};
