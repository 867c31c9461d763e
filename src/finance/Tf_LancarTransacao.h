#pragma once

#include "app/Screen.h"

#include <QString>

class BackgroundSearch;
class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class UpperCaseComboBox;
struct Posting;
enum class CounterpartyField;

// Posting a bank transaction, or rewriting one, for the ledger. The ledger sets operacao (and, for a
// rewrite, calls carregaTransacao) and shows the screen beside itself.
class Tf_LancarTransacao : public Screen {
    Q_OBJECT
public:
    Tf_LancarTransacao(ScreenRegistry &registry, Ui &ui);

    int operacao = 0; // set by the ledger before it shows the screen: 0 new posting, 1 rewrite
    // The stored transaction that "Confirmar" rewrites (operacao 1); the screen shows its values.
    void carregaTransacao(qint64 idTransacao);

    int tipoPessoa = 0; // counterparty kind chosen: 0 supplier, 1 client, 2 employee

    QLabel *Label16; // the transaction's number
    QLabel *Label13; // "X"
    QLabel *Label8;  // the clock
    QLabel *Label3;  // names the counterparty kind
    UpperCaseComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QComboBox *ComboBox5;
    QComboBox *ComboBox6;
    QComboBox *ComboBox3;
    QLineEdit *Edit3;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    DataGrid *DBGrid1;
    QLineEdit *Edit4;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
    QTimer *Timer1;

    void FormActivate();
    void carregaComboBox();

public slots:
    void ComboBox1Change();
    void ComboBox3Change();
    void Edit1KeyUp();
    void Edit2KeyUp();
    void DBGrid1CellClick(int row);
    void Timer1Timer();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Label13Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    void fecharLista();
    void pesquisa(CounterpartyField field, const QString &text);
    void mostraNumero(qint64 numero);
    // The screen's values, checked and resolved; throws UserError before anything is written.
    Posting lerLancamento() const;
    void Grava();
    // False when no stored transaction was rewritten.
    bool EditaRegistro();

    BackgroundSearch *m_search;
    bool m_listaAberta = false; // the grid holds the rows of a counterparty search
    bool m_aberta = false;      // shown and activated since it was last hidden
    bool m_carregada = false;   // carregaTransacao filled the screen for the next activation
    qint64 m_idTransacao = 0;   // the transaction a rewrite changes
};
