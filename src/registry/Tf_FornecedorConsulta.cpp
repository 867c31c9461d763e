/*
 * Lists every supplier in a grid and lets the user delete the selected one, or open the shared
 * supplier form either blank for a new supplier or filled from a double-clicked row for a change.
 * Each activation of the window reloads the grid from the store and disables "Excluir". A single
 * click enables "Excluir" only when the clicked row carries a supplier code. Deletion reads the
 * code from the grid's current row, removes it through the store, confirms, reloads and disables
 * the button again. Every handler is wrapped by the Ui's guard.
 */
#include "Tf_FornecedorConsulta.h"

#include "Tf_CFornecedor.h"
#include "app/ScreenRegistry.h"
#include "common/ActivationWatcher.h"
#include "common/DataGrid.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "db/DbError.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each entry gives the query field, its caption and its width, and the code column is marked as an
// integer; these field names are the keys that the click, double-click and delete handlers read
// back from the grid.
const QList<GridColumn> supplierColumns{
    {QStringLiteral("IDFORNEC"), QStringLiteral("Codigo"), 60, ColumnKind::Integer},
    {QStringLiteral("FANTASIA"), QStringLiteral("Fornecedor"), 180},
    {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Razão Social"), 200},
    {QStringLiteral("CNPJ"), QStringLiteral("Cnpj/Cpf"), 130},
    {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 65},
    {QStringLiteral("CEP"), QStringLiteral("Cep"), 80},
    {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 200},
    {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 130},
    {QStringLiteral("UF"), QStringLiteral("Uf"), 35},
    {QStringLiteral("PAIS"), QStringLiteral("Pais"), 90},
};

// The new button is owned by parent and named from the Latin-1 name given.
QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(QLatin1String(name));
    return push;
}

} // namespace

Tf_FornecedorConsulta::Tf_FornecedorConsulta(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_FornecedorConsulta"), QStringLiteral("Fornecedor")),
      m_store(conexao())
{
    // The layout must exist before connectHandlers runs, because that method connects to cxGrid1
    // and the two buttons created here.
    buildLayout();
    connectHandlers();
}

void Tf_FornecedorConsulta::buildLayout()
{
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns(supplierColumns);
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"), this);
    btnExcluir->setEnabled(false);
    btnNovo = button("btnNovo", QStringLiteral("Novo"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExcluir);
    buttons->addWidget(btnNovo);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(buttons);
    setTabChain({cxGrid1->view(), btnExcluir, btnNovo});
    resize(1220, 480);
}

void Tf_FornecedorConsulta::connectHandlers()
{
    // The watcher calls FormActivate on each activation of the window, so the list is read again
    // whenever the user comes back to it, for example after closing the supplier form.
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    connect(cxGrid1, &DataGrid::rowClicked, this,
            [this](int row) { ui().guarded([this, row] { cxGrid1DBTableView1CellClick(row); }); });
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this,
            [this](int row) { ui().guarded([this, row] { cxGrid1DBTableView1CellDblClick(row); }); });
    connect(btnNovo, &QPushButton::clicked, this, ui().guard([this] { btnNovoClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this, ui().guard([this] { btnExcluirClick(); }));
}

void Tf_FornecedorConsulta::consultaFornecedor()
{
    Query fornecedores = m_store.list();
    cxGrid1->load(fornecedores);
}

void Tf_FornecedorConsulta::FormActivate()
{
    consultaFornecedor();
    // A reload can change which row is current, so deletion stays off until a new click picks a
    // row.
    btnExcluir->setEnabled(false);
}

void Tf_FornecedorConsulta::cxGrid1DBTableView1CellClick(int row)
{
    // Enabled only for a real row whose IDFORNEC text is not empty; row -1 or a row without a code
    // disables it.
    btnExcluir->setEnabled(row >= 0 && !cxGrid1->text(row, QStringLiteral("IDFORNEC")).isEmpty());
}

void Tf_FornecedorConsulta::btnNovoClick()
{
    // The supplier form is one shared instance, so its state is reset here: operacao 0 selects
    // insert, the code is cleared and limpatela empties the inputs before the form is shown.
    Tf_CFornecedor *fornecedor = registry().f_CFornecedor;
    fornecedor->operacao = 0;
    fornecedor->codfornec.clear();
    fornecedor->limpatela();
    ui().showModal(fornecedor, this);
}

void Tf_FornecedorConsulta::cxGrid1DBTableView1CellDblClick(int row)
{
    // A double-click outside the rows gives a negative row and opens nothing.
    if (row < 0)
        return;
    const auto field = [this, row](const char *name) {
        return cxGrid1->text(row, QLatin1String(name));
    };
    Tf_CFornecedor *fornecedor = registry().f_CFornecedor;
    // operacao 1 and the IDFORNEC code tell the form which supplier to change; its fields are
    // filled from the grid's cells, not from a new read.
    fornecedor->operacao = 1;
    fornecedor->codfornec = field("IDFORNEC");
    fornecedor->edtCep->setText(field("CEP"));
    fornecedor->edtCidade->setText(field("CIDADE"));
    fornecedor->edtPais->setText(field("PAIS"));
    fornecedor->edtEndereco->setText(field("ENDERECO"));
    fornecedor->edtUF->setText(field("UF"));
    fornecedor->edtRazao->setText(field("RAZAOSOCIAL"));
    fornecedor->edtCNPJ->setText(field("CNPJ"));
    fornecedor->edtFantasia->setText(field("FANTASIA"));
    // Only the code "I" clears Ativo; any other value, including an empty one, leaves it checked.
    fornecedor->ckAtivo->setChecked(field("SITUACAO") != QLatin1String("I"));
    ui().showModal(fornecedor, this);
}

// "Excluir"
void Tf_FornecedorConsulta::btnExcluirClick()
{
    // If deleteFornecedor throws, the reload and the disabling are skipped and the grid keeps its
    // rows.
    deleteFornecedor();
    consultaFornecedor();
    btnExcluir->setEnabled(false);
}

void Tf_FornecedorConsulta::deleteFornecedor()
{
    // With no current row (-1) the user is asked to select a supplier, and the store is never
    // called.
    const int row = cxGrid1->currentRow();
    if (row < 0)
        throw UserError(QStringLiteral("Selecione o fornecedor a excluir."));
    const qint64 codigo = cxGrid1->value(row, QStringLiteral("IDFORNEC")).toLongLong();
    try {
        m_store.remove(codigo);
    } catch (const DbError &erro) {
        // The database error becomes a UserError whose text erro.after builds on this heading; the
        // success message below appears only when remove returned.
        throw UserError(erro.after(QStringLiteral("Erro na exclussão do Fornecedor")));
    }
    ui().message(QStringLiteral("Confirmação"), QStringLiteral("Fornecedor excluirdo com sucesso !"),
                 QMessageBox::Information, QMessageBox::Ok);
}
