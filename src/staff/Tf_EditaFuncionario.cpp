/*
 * Drives the employee search screen. The three filter edits start searches on a BackgroundSearch,
 * which runs an EmployeeStore statement on the worker's connection, fills the employee grid and,
 * depending on the caller, the licence grid. The statement last listed and the employee whose
 * licences are listed are kept in m_funcionarios and m_habilitacoesDe, so that reabreConsultas can
 * run both again after the record form saves. The buttons and double clicks fill the shared record
 * form from the registry and enable its employee or licence fields. They also set its operacao (0
 * new employee, 1 change employee, 2 change licence, 3 new licence) and its codes, then show it
 * modal.
 */
#include "Tf_EditaFuncionario.h"

#include "Tf_Funcionario.h"
#include "app/ScreenRegistry.h"
#include "common/BackgroundSearch.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/RecordSet.h"
#include "common/SearchProgress.h"
#include "common/TabChain.h"
#include "common/Telephone.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/uFuncoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using uFuncoes::TFuncoes;

namespace {

// These columns are also what fromRecords uses to choose how a field read apart is formatted.
// CODFILIAL and COMISAO have no caption and a final true, but they stay in the rows because
// copiaFuncionario copies both into the form.
const QList<GridColumn> employeeColumns{
    {QStringLiteral("MATRICULA"), QStringLiteral("Matricula"), 70, ColumnKind::Integer},
    {QStringLiteral("CODFILIAL"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("NOME"), QStringLiteral("Nome"), 230},
    {QStringLiteral("CPF"), QStringLiteral("Cpf"), 110},
    {QStringLiteral("RG"), QStringLiteral("Rg"), 100},
    {QStringLiteral("OE"), QStringLiteral("Orgão Emissor"), 95},
    {QStringLiteral("DTNASCIMENTO"), QStringLiteral("Data Nascimento"), 110, ColumnKind::Date},
    {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 200},
    {QStringLiteral("NUMERO"), QStringLiteral("Numero"), 60, ColumnKind::Integer},
    {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 130},
    {QStringLiteral("MUNICIPIO"), QStringLiteral("Municipio"), 130},
    {QStringLiteral("UF"), QStringLiteral("Estado"), 50},
    {QStringLiteral("FONE"), QStringLiteral("Fone"), 110},
    {QStringLiteral("EMAIL"), QStringLiteral("E-mail"), 180},
    {QStringLiteral("FUNCAO"), QStringLiteral("Função"), 130},
    {QStringLiteral("COMISAO"), {}, 60, ColumnKind::Number, true},
};

// CODHABILITACAO and CODFUNCIONARIO are read back by the double-click handlers to find the licence
// and its holder.
const QList<GridColumn> licenceColumns{
    {QStringLiteral("CODHABILITACAO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("CODFUNCIONARIO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("HABILITACAO"), QStringLiteral("Habilitação"), 200},
    {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 80},
    {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Data Vencimento"), 120, ColumnKind::Date},
    {QStringLiteral("OE"), QStringLiteral("Orgão Emisor"), 100},
};

template <typename Control>
Control *named(const char *name, QWidget *parent)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *push = named<QPushButton>(name, parent);
    push->setText(caption);
    return push;
}

// A field of a row as an edit receives it, from the grid or from a row read apart.
using Campo = std::function<QString(const QString &field)>;

// The field is read from the grid when the function is called, not when it is built.
Campo fromGrid(const DataGrid *grid, int row)
{
    return [grid, row](const QString &field) {
        return grid->text(row, field);
    };
}

// The first row read, or empty fields when none was.
Campo fromRecords(const RecordSet &records, const QList<GridColumn> &columns = employeeColumns)
{
    // The RecordSet is copied into the closure. The column list is held by reference, which stays
    // valid because the callers pass only the two namespace-level lists. The field's ColumnKind in
    // that list picks its edit format, and a field missing from the list is formatted as text.
    // Example: DATAVENCIMENTO is ColumnKind::Date in licenceColumns, so it arrives as a date edit
    // text.
    return [records, &columns](const QString &field) {
        if (records.rowCount() == 0)
            return QString();
        const int column = RecordSet::fieldIndex(fieldNames(columns), field);
        const ColumnKind kind = column < 0 ? ColumnKind::Text : columns.at(column).kind;
        return cellformat::edit(kind, records.value(0, field));
    };
}

} // namespace

Tf_EditaFuncionario::Tf_EditaFuncionario(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_EditaFuncionario"), QStringLiteral("Funcionario")),
      m_search(new BackgroundSearch(ui, this, conexao()))
{
    // buildLayout hands m_search to a SearchProgress, so m_search has to be created first in the
    // initializer list.
    buildLayout();
    connectHandlers();
}

void Tf_EditaFuncionario::buildLayout()
{
    edtMatricula = named<UpperCaseEdit>("edtMatricula", this);
    edtMatricula->setMaximumWidth(90);
    edtFuncionario = named<UpperCaseEdit>("edtFuncionario", this);
    edtFuncionario->setMaxLength(100);
    edtCpf = named<UpperCaseEdit>("edtCpf", this);
    edtCpf->setMaxLength(30);
    edtCpf->setMaximumWidth(150);

    auto *filtros = new QHBoxLayout;
    // Each filter gets a label whose buddy is its edit; only the name edit stretches.
    const auto campo = [this, filtros](const QString &caption, QWidget *field, int stretch) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        filtros->addWidget(label);
        filtros->addWidget(field, stretch);
    };
    campo(QStringLiteral("Matricula:"), edtMatricula, 0);
    campo(QStringLiteral("Funcionario:"), edtFuncionario, 1);
    campo(QStringLiteral("Cpf:"), edtCpf, 0);

    cxGrid1 = named<DataGrid>("cxGrid1", this);
    cxGrid1->setColumns(employeeColumns);
    cxGrid2 = named<DataGrid>("cxGrid2", this);
    cxGrid2->setColumns(licenceColumns);
    cxGrid2->setMinimumHeight(150);

    cxButton1 = button("cxButton1", QStringLiteral("Cadastrar Habilitação Nova"), this);
    cxButton2 = button("cxButton2", QStringLiteral("Novo Funcionario"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cxButton1);
    botoes->addWidget(cxButton2);

    // The employee grid gets three parts of the spare height for the licence grid's one.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(new SearchProgress(m_search, this));
    layout->addWidget(cxGrid1, 3);
    layout->addWidget(cxGrid2, 1);
    layout->addLayout(botoes);
    setTabChain(
        {edtMatricula, edtFuncionario, edtCpf, cxGrid1->view(), cxGrid2->view(), cxButton1, cxButton2});
    resize(815, 643);
}

void Tf_EditaFuncionario::connectHandlers()
{
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    connect(edtMatricula, &QLineEdit::editingFinished, this, ui().guard([this] { edtMatriculaExit(); }));
    connect(edtFuncionario, &UpperCaseEdit::keyUp, this, ui().guard([this] { edtFuncionarioKeyUp(); }));
    connect(edtCpf, &UpperCaseEdit::keyUp, this, ui().guard([this] { edtCpfKeyUp(); }));
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(cxButton2, &QPushButton::clicked, this, ui().guard([this] { cxButton2Click(); }));
    // A double click on the employee grid opens that employee for change; one on the licence grid
    // opens that licence.
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this,
            ui().guard([this] { cxGrid1DBTableView1CellDblClick(); }));
    connect(cxGrid2, &DataGrid::rowDoubleClicked, this,
            ui().guard([this] { cxGridDBTableView1CellDblClick(); }));
}

void Tf_EditaFuncionario::fechaConsultas()
{
    // Emptying m_funcionarios and resetting m_habilitacoesDe is what makes a later reabreConsultas
    // do nothing more than clear cxGrid2. It goes to consultaHabilitacoes with no employee, which
    // only clears.
    m_search->cancel();
    m_funcionarios = {};
    m_habilitacoesDe.reset();
    cxGrid1->clear();
    cxGrid2->clear();
}

void Tf_EditaFuncionario::reabreConsultas()
{
    // This is copied before the employee search starts, so the licences listed again belong to the
    // same employee as before the save, whatever the new employee rows hold.
    const std::optional<qint64> habilitacoes = m_habilitacoesDe;
    if (!m_funcionarios) {
        // With no employee statement, only the licence list is run again, or cleared.
        consultaHabilitacoes(habilitacoes);
        return;
    }
    // Mantem stops the employee search from choosing a licence holder itself. The licence search
    // is chained into the callback, so it starts only after the employee rows are in.
    consultaFuncionarios(m_funcionarios, Licencas::Mantem,
                         [this, habilitacoes](const RecordSet &) { consultaHabilitacoes(habilitacoes); });
}

void Tf_EditaFuncionario::consultaFuncionarios(Statement statement, Licencas licencas,
                                               std::function<void(const RecordSet &)> depois)
{
    // The statement is stored before the search starts, so reabreConsultas repeats the latest one
    // even while it is still running.
    m_funcionarios = statement;
    // The first function runs with the worker's connection wrapped in a store of its own; the
    // second receives the rows read.
    m_search->start(
        [statement](const TConexao &worker) { return statement(EmployeeStore(worker)); },
        [this, licencas, depois](const RecordSet &rows) {
            cxGrid1->setRecords(rows);
            // depois runs before any licence search, and it sees the rows just shown.
            if (depois)
                depois(rows);
            // DoPrimeiro lists the licences of row 0's MATRICULA, or clears the licence list when
            // no employee was found.
            if (licencas == Licencas::DoPrimeiro)
                consultaHabilitacoes(
                    cxGrid1->rowCount() == 0
                        ? std::nullopt
                        : std::optional<qint64>(cxGrid1->value(0, QStringLiteral("MATRICULA")).toLongLong()));
        });
}

void Tf_EditaFuncionario::consultaHabilitacoes(std::optional<qint64> matricula)
{
    // This is recorded even when empty, so reabreConsultas knows that the licence list was
    // cleared.
    m_habilitacoesDe = matricula;
    // The list is cleared before the search, so the previous employee's licences are not shown
    // while the new ones are read.
    cxGrid2->clear();
    if (!matricula)
        return;
    const qint64 m = *matricula;
    m_search->start([m](const TConexao &worker) { return EmployeeStore(worker).licences(m); },
                    [this](const RecordSet &rows) { cxGrid2->setRecords(rows); });
}

void Tf_EditaFuncionario::edtMatriculaExit()
{
    const QString texto = edtMatricula->text().trimmed();
    // Leaving an empty number field starts no search and keeps both lists.
    if (texto.isEmpty())
        return;
    const qint64 matricula =
        TFuncoes::lerInteiro(QStringLiteral("Matricula"), texto,
                             Column{QStringLiteral("FUNCIONARIO"), QStringLiteral("MATRICULA")});
    // The name and tax-number edits are filled from the row found, or emptied when no employee has
    // that number. Mantem leaves the licence list as it was.
    consultaFuncionarios([matricula](const EmployeeStore &store) { return store.employee(matricula); },
                         Licencas::Mantem,
                         [this](const RecordSet &rows) {
                             const Campo campo = fromRecords(rows);
                             edtFuncionario->setText(campo(QStringLiteral("NOME")));
                             edtCpf->setText(campo(QStringLiteral("CPF")));
                         });
}

void Tf_EditaFuncionario::edtFuncionarioKeyUp()
{
    const QString nome = edtFuncionario->text();
    // An emptied name clears both lists, along with what reabreConsultas would repeat.
    if (nome.isEmpty()) {
        fechaConsultas();
        return;
    }
    consultaFuncionarios([nome](const EmployeeStore &store) { return store.employeesByName(nome); },
                         Licencas::DoPrimeiro);
}

void Tf_EditaFuncionario::edtCpfKeyUp()
{
    const QString cpf = edtCpf->text();
    // An emptied tax number clears only the employee list. The licence list and m_habilitacoesDe
    // stay, so reabreConsultas still reruns that licence search.
    if (cpf.isEmpty()) {
        m_search->cancel();
        m_funcionarios = {};
        cxGrid1->clear();
        return;
    }
    // With Mantem, typing a tax number does not change whose licences are listed.
    consultaFuncionarios([cpf](const EmployeeStore &store) { return store.employeesByCpf(cpf); },
                         Licencas::Mantem);
}

int Tf_EditaFuncionario::funcionarioAtual() const
{
    // The result is negative when no row is current, and the callers test for this.
    return cxGrid1->currentRow();
}

void Tf_EditaFuncionario::copiaFuncionario(const std::function<QString(const QString &)> &campo,
                                           bool comissao)
{
    Tf_Funcionario *form = registry().f_Funcionario;
    // Each form edit is paired with the field it takes. dataNasc takes the date in the same text
    // form as the other edits.
    const std::pair<QLineEdit *, const char *> campos[] = {
        {form->edtFilial, "CODFILIAL"},
        {form->edtNome, "NOME"},
        {form->edtCPF, "CPF"},
        {form->edtRG, "RG"},
        {form->edtOE, "OE"},
        {form->edtEndereco, "ENDERECO"},
        {form->edtNumero, "NUMERO"},
        {form->edtBairro, "BAIRRO"},
        {form->edtMunicipio, "MUNICIPIO"},
        {form->edtUF, "UF"},
        {form->edtEmail, "EMAIL"},
        {form->edtFuncao, "FUNCAO"},
        {form->dataNasc, "DTNASCIMENTO"},
    };
    for (const auto &[edit, field] : campos)
        edit->setText(campo(QLatin1String(field)));
    // Split at the hyphen, whatever the length of the area code, so that saving again loses no digit.
    const Telephone fone = Telephone::split(campo(QStringLiteral("FONE")));
    form->edtDDD->setText(fone.ddd);
    form->edtFone->setText(fone.numero);
    // When comissao is false, the commission edit keeps whatever it held. The two licence
    // operations that pass false write no employee.
    if (comissao)
        form->edtComsissao->setText(campo(QStringLiteral("COMISAO")));
}

void Tf_EditaFuncionario::copiaHabilitacao(const Campo &campo)
{
    Tf_Funcionario *form = registry().f_Funcionario;
    form->edtHabilitacao->setText(campo(QStringLiteral("HABILITACAO")));
    form->edtCategoria->setText(campo(QStringLiteral("CATEGORIA")));
    form->dateVencimento->setText(campo(QStringLiteral("DATAVENCIMENTO")));
    form->edtOECart->setText(campo(QStringLiteral("OE")));
}

void Tf_EditaFuncionario::habilitaCampos(bool funcionario, bool habilitacao)
{
    Tf_Funcionario *form = registry().f_Funcionario;
    // Disabled fields still show what was copied into them; only the group that the operation
    // writes is enabled.
    for (QWidget *campo : std::initializer_list<QWidget *>{
             form->edtFilial, form->edtNome, form->edtCPF, form->edtRG, form->edtOE, form->edtEndereco,
             form->edtNumero, form->edtBairro, form->edtMunicipio, form->edtUF, form->edtEmail, form->edtDDD,
             form->edtFone, form->edtFuncao, form->dataNasc, form->edtComsissao})
        campo->setEnabled(funcionario);
    for (QWidget *campo : std::initializer_list<QWidget *>{form->edtHabilitacao, form->edtCategoria,
                                                           form->dateVencimento, form->edtOECart})
        campo->setEnabled(habilitacao);
}

bool Tf_EditaFuncionario::semFuncionario()
{
    // A current row means there is an employee to use. Otherwise the user is warned and the caller
    // stops.
    if (funcionarioAtual() >= 0)
        return false;
    ui().message(QStringLiteral("Atenção !"), QStringLiteral("Não foi encontrado registro !"),
                 QMessageBox::Warning, QMessageBox::Ok);
    return true;
}

// "Novo Funcionario"
void Tf_EditaFuncionario::cxButton2Click()
{
    Tf_Funcionario *form = registry().f_Funcionario;
    // Both groups are enabled because insertEmployee writes the employee and the first licence
    // together.
    habilitaCampos(true, true);
    // Zero codes and operacao 0 make Salvar insert. limpaCampos clears what an earlier opening
    // left in the fields it lists.
    form->operacao = 0;
    form->codfuncionario = 0;
    form->codhabilitacao = 0;
    form->limpaCampos();
    ui().showModal(form, this);
}

// Double click on an employee: the employee opened for change.
void Tf_EditaFuncionario::cxGrid1DBTableView1CellDblClick()
{
    const int row = funcionarioAtual();
    // A double click with no current row opens nothing.
    if (row < 0)
        return;
    Tf_Funcionario *form = registry().f_Funcionario;
    const qint64 matricula = cxGrid1->value(row, QStringLiteral("MATRICULA")).toLongLong();
    copiaFuncionario(fromGrid(cxGrid1, row), true);
    // The licences listed are the first employee's. For another one, their own first licence is read,
    // so that an employee with a licence can be changed and one without still cannot.
    const int licenca = cxGrid2->currentRow();
    // The licence selected is used only when it belongs to this employee.
    if (licenca >= 0 && cxGrid2->value(licenca, QStringLiteral("CODFUNCIONARIO")).toLongLong() == matricula) {
        copiaHabilitacao(fromGrid(cxGrid2, licenca));
    } else {
        // This is read at once on the screen's own connection, not through the background search.
        // fromRecords gives empty licence fields when the employee has none.
        Query licencas = EmployeeStore(conexao()).licences(matricula);
        copiaHabilitacao(fromRecords(RecordSet::read(licencas), licenceColumns));
    }
    // The licence fields are shown but cannot be edited. camposObrigatorios still requires them to
    // be filled, so an employee without a licence stops at that check.
    habilitaCampos(true, false);
    // Fills in the branch name beside the branch code just copied.
    form->edtFilialExit();
    form->codfuncionario = matricula;
    // Changing an employee writes no licence.
    form->codhabilitacao = 0;
    form->operacao = 1;
    ui().showModal(form, this);
}

// Double click on a licence: the licence opened for change, beside the employee who holds it.
void Tf_EditaFuncionario::cxGridDBTableView1CellDblClick()
{
    const int licenca = cxGrid2->currentRow();
    if (licenca < 0)
        return;
    Tf_Funcionario *form = registry().f_Funcionario;
    const qint64 titular = cxGrid2->value(licenca, QStringLiteral("CODFUNCIONARIO")).toLongLong();
    // The employee row selected may be another one than the holder: the holder is shown.
    int row = -1;
    // The search stops at the first row with the holder's number.
    for (int r = 0; r < cxGrid1->rowCount() && row < 0; ++r) {
        if (cxGrid1->value(r, QStringLiteral("MATRICULA")).toLongLong() == titular)
            row = r;
    }
    if (row >= 0) {
        copiaFuncionario(fromGrid(cxGrid1, row), false);
    } else {
        // When the holder is not among the rows listed, it is read from the database at once; if
        // it is not found there, the employee fields come out empty.
        Query holder = EmployeeStore(conexao()).employee(titular);
        copiaFuncionario(fromRecords(RecordSet::read(holder)), false);
    }
    copiaHabilitacao(fromGrid(cxGrid2, licenca));
    // Only the licence fields can be edited. The employee's fields are shown for reference, and
    // updateLicence writes only the licence.
    habilitaCampos(false, true);
    form->edtFilialExit();
    form->codfuncionario = titular;
    form->codhabilitacao = cxGrid2->value(licenca, QStringLiteral("CODHABILITACAO")).toLongLong();
    form->operacao = 2;
    ui().showModal(form, this);
}

// "Cadastrar Habilitação Nova"
void Tf_EditaFuncionario::cxButton1Click()
{
    // A current employee is needed because the new licence is written under that employee's
    // number.
    if (semFuncionario())
        return;
    const int row = funcionarioAtual();
    Tf_Funcionario *form = registry().f_Funcionario;
    copiaFuncionario(fromGrid(cxGrid1, row), false);
    // The licence fields start empty for the new licence.
    copiaHabilitacao([](const QString &) { return QString(); });
    habilitaCampos(false, true);
    form->edtFilialExit();
    form->codfuncionario = cxGrid1->value(row, QStringLiteral("MATRICULA")).toLongLong();
    form->codhabilitacao = 0;
    // operacao 3 makes Salvar insert a licence for codfuncionario after the user confirms.
    form->operacao = 3;
    ui().showModal(form, this);
}
