#pragma once

#include "LedgerStore.h"
#include "app/Screen.h"

#include <optional>

class BackgroundSearch;
class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordPanelList;

// The bank-transaction ledger: transactions by period, operation type, number or branch, one
// panel each; deletes one, opens the posting screen for a new or the selected transaction, and
// prints the listed ones with their totals per bank.
class Tf_TransacoesFinanceira : public Screen {
    Q_OBJECT
public:
    Tf_TransacoesFinanceira(ScreenRegistry &registry, Ui &ui);

    QLabel *Label6;
    DateEdit *DateTimePicker1;
    DateEdit *DateTimePicker2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QComboBox *ComboBox1;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton6;
    RecordPanelList *DBCtrlGrid1;
    QPushButton *SpeedButton5;
    QPushButton *SpeedButton2;
    QPushButton *SpeedButton4;

    // Runs the list's current statement again (after a posting is saved or a transaction deleted).
    void refreshDados();
    // What the list shows now (and "Imprimir" prints).
    const LedgerFilter &filtro() const { return m_filter; }

public slots:
    void FormActivate();
    void SpeedButton1Click();
    void ComboBox1Change();
    void Edit1KeyUp();
    void Edit2KeyUp();
    void SpeedButton5Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void Label6Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void consulta(const LedgerFilter &filter);
    // The picked period's days; throws UserError for a date that is missing or not a date.
    std::pair<QDate, QDate> periodo() const;
    // The number of the transaction current in the list; tells the user and answers nothing when
    // the list has none.
    std::optional<qint64> selecionada();

    LedgerStore m_store;
    BackgroundSearch *m_search;
    LedgerFilter m_filter;
};
