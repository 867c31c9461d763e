#pragma once

#include "VehicleSearchStore.h"
#include "app/Screen.h"

#include <optional>

class BackgroundSearch;
class DataGrid;
class QLineEdit;
class QPushButton;
class UpperCaseEdit;

// The vehicle search: every vehicle, or those of one branch; opens a vehicle in the vehicle form
// for a change, prepares the form for a new one, and deletes one.
class TF_ConsultaVeiculo : public Screen {
    Q_OBJECT
public:
    TF_ConsultaVeiculo(ScreenRegistry &registry, Ui &ui);

    UpperCaseEdit *edtFilial;
    QLineEdit *edtFantasia;
    QPushButton *cxButton1;
    QPushButton *cxButton2;
    QPushButton *cxButton3;
    DataGrid *cxGrid1;

    // Reloads the grid with every vehicle, in the background; the vehicle form calls it after a save.
    void consultaTudo();
    // The vehicles of the branch typed in edtFilial; a code that is not a number is refused and the
    // grid keeps its rows.
    void consultaPorFilial();
    // The trade name of the typed branch into edtFantasia.
    void consultaFilial();
    // Copies the current row into the vehicle form's controls.
    void preencheCampo();
    // Asks, deletes the current row's vehicle and reloads the list.
    void deletaRegistro();
    // Whether the current row's vehicle is motorised: anything but 0, no value included.
    bool retornaMotorizado() const;

public slots:
    void edtFilialKeyUp(int key);
    void edtFilialExit();
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxGrid1DBBandedTableView1CellClick(int row);
    void cxGrid1DBBandedTableView1CellDblClick(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void pesquisa(std::optional<qint64> filial);
    QString rowText(const QString &field) const;
    std::optional<qint64> rowCode(const QString &field) const;

    // Look-ups and the delete on the window's connection; the list runs on the worker's.
    VehicleSearchStore m_store;
    BackgroundSearch *m_search;
    // The filter of the list on screen, run again after a delete.
    std::optional<qint64> m_filialPesquisada;
};
