#pragma once

#include "TripSearchStore.h"
#include "app/Screen.h"
#include "common/RecordSet.h"
#include "reports/ReportDocument.h"

#include <optional>

class BackgroundSearch;
class DataGrid;
class DateEdit;
class QLineEdit;
class QPushButton;

// The trip search: trips that left within a period, optionally of one branch, with their gate
// movement, advance and spending totals. Opens a trip, or a new one, in the trip record.
class Tf_ViagemPesquisa : public Screen {
    Q_OBJECT
public:
    Tf_ViagemPesquisa(ScreenRegistry &registry, Ui &ui);

    QLineEdit *edtFilial;
    QLineEdit *edtFantasia;
    DateEdit *Data1;
    DateEdit *data2;
    QPushButton *cxButton1;
    QPushButton *cxButton2;
    QPushButton *cxButton3;
    DataGrid *cxGrid1;

    // Shows only this trip (nothing once it is deleted); the trip record calls it after a save.
    // Like consulta(), it runs in the background and replaces a search under way.
    void consuotaPorcodviagem(const QString &idViagem);
    void consulta();
    // Copies the selected trip, its advance and gate movement into the trip record.
    void editaviagem();
    void consultaAdiantamento();
    void consultaMovimentacao();
    // The printed statement of a trip; nullopt when the trip is gone.
    std::optional<report::ReportDocument> consultaPrint(qint64 idViagem) const;

public slots:
    void FormActivate();
    void edtFilialExit();
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxGrid1DBTableView1CellDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    std::optional<qint64> selectedTrip() const;
    QString selectedText(const QString &field) const;

    // The quick look-ups of the window's own thread; the searches use a store on the worker's connection.
    TripSearchStore m_store;
    BackgroundSearch *m_search;
    RecordSet m_adiantamento;
    RecordSet m_movimenta;
};
