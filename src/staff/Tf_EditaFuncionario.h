#pragma once

#include "EmployeeStore.h"
#include "app/Screen.h"

#include <functional>
#include <optional>

class BackgroundSearch;
class DataGrid;
class QPushButton;
class RecordSet;
class UpperCaseEdit;

// The employee search: employees found by number, name or tax number, the licences of the first
// one found, and the record form opened for a new employee, a change or a new licence.
class Tf_EditaFuncionario : public Screen {
    Q_OBJECT
public:
    Tf_EditaFuncionario(ScreenRegistry &registry, Ui &ui);

    UpperCaseEdit *edtMatricula;
    UpperCaseEdit *edtFuncionario;
    UpperCaseEdit *edtCpf;
    DataGrid *cxGrid1;
    DataGrid *cxGrid2;
    QPushButton *cxButton1;
    QPushButton *cxButton2;

    // Both lists empty, as closed queries: no search is repeated by reabreConsultas().
    void fechaConsultas();
    // Runs the lists' last searches again, so that they show what was just saved.
    void reabreConsultas();

public slots:
    void edtMatriculaExit();
    void edtFuncionarioKeyUp();
    void edtCpfKeyUp();
    void cxButton1Click();
    void cxButton2Click();
    void cxGrid1DBTableView1CellDblClick();
    void cxGridDBTableView1CellDblClick();

private:
    using Statement = std::function<Query(const EmployeeStore &)>;

    void buildLayout();
    void connectHandlers();

    // Lists the employees of the statement; `licencas` then says whose licences to list: none
    // (the list stays as it is), or the first employee found.
    enum class Licencas { Mantem, DoPrimeiro };
    void consultaFuncionarios(Statement statement, Licencas licencas,
                              std::function<void(const RecordSet &)> depois = {});
    void consultaHabilitacoes(std::optional<qint64> matricula);

    // The record form's employee fields from an employee row's fields as edits receive them; the
    // commission too when asked.
    void copiaFuncionario(const std::function<QString(const QString &)> &campo, bool comissao);
    // The licence fields from the licence grid's row; empty for no row.
    void copiaHabilitacao(const std::function<QString(const QString &field)> &campo);
    void habilitaCampos(bool funcionario, bool habilitacao);
    int funcionarioAtual() const;
    // Warns when no employee row is current.
    bool semFuncionario();

    BackgroundSearch *m_search;
    // The lists' current statements: what reabreConsultas() runs again.
    Statement m_funcionarios;
    std::optional<qint64> m_habilitacoesDe;
};
