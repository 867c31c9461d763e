/*
 * Registers and changes branches (filiais) on three tabs: company data, address, and a grid
 * listing every branch. The grid is loaded at construction and again after each save. A click on a
 * row copies it into the fields, stores its code in m_codigo and sets operacao to 1. "Novo" or any
 * window activation returns to operacao 0, where "Salvar" inserts a new branch. Both save paths
 * read every field through lerFilial, which can throw before anything is written, and use a
 * BranchStore built on the window's connection for each call.
 */
#include "Tf_Empresa.h"

#include "BranchStore.h"
#include "common/ActivationWatcher.h"
#include "common/DataGrid.h"
#include "common/TabChain.h"
#include "common/Telephone.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/uFuncoes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

namespace {

// Each entry gives the FILIAL column, its caption, its width in pixels and, for CODIGO only, a
// kind; cxGrid1->value reads CODIGO back by this name.
const QList<GridColumn> branchColumns{
    {QStringLiteral("CODIGO"), QStringLiteral("Filial"), 50, ColumnKind::Integer},
    {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("Razão Social"), 200},
    {QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 150},
    {QStringLiteral("CNPJ"), QStringLiteral("Cnpj"), 140},
    {QStringLiteral("CEP"), QStringLiteral("Cep"), 80},
    {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 200},
    // Shown as stored: a house number is no amount to be given decimals.
    {QStringLiteral("NUMERO"), QStringLiteral("Numero"), 60},
    {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 120},
    {QStringLiteral("MUNICIPIO"), QStringLiteral("Municipio"), 120},
    {QStringLiteral("UF"), QStringLiteral("Estado"), 50},
    {QStringLiteral("PAIS"), QStringLiteral("Pais"), 80},
    {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 120},
    {QStringLiteral("FONE"), QStringLiteral("Fone"), 110},
    {QStringLiteral("EMAIL"), QStringLiteral("E-mail"), 180},
};

// Asked before every change of an existing branch; only Ok goes on to the update.
const QString perguntaAlteracao = QStringLiteral(" Deseja realmente altera o cadastro da filial ?\r\n"
                                                 " a alteração pode ser que impaquita em algum processo !");

// Sets the object name and hands back the same pointer, so a control is created, named and stored
// in one expression.
template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

// Like the supplier form's helper, but every field is tied to a column of FILIAL.
QString texto(const QString &campo, const QLineEdit *edit, const char *coluna)
{
    return TFuncoes::lerTexto(campo, edit->text(), Column{QStringLiteral("FILIAL"), QLatin1String(coluna)});
}

} // namespace

// The branch list is loaded last, once the grid and its columns exist.
Tf_Empresa::Tf_Empresa(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Empresa"), QStringLiteral("Cadastro de Empresa"))
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
    ui.guarded([this] { consultaFilial(); });
}

void Tf_Empresa::buildLayout()
{
    auto *pages = named(new QTabWidget(this), QStringLiteral("cxPageControl1"));
    auto *empresa = named(new QWidget(pages), QStringLiteral("cxTabSheet1"));
    auto *endereco = named(new QWidget(pages), QStringLiteral("cxTabSheet2"));
    auto *filial = named(new QWidget(pages), QStringLiteral("cxTabSheet3"));
    pages->addTab(empresa, QStringLiteral("Empresa"));
    pages->addTab(endereco, QStringLiteral("Endereço"));
    pages->addTab(filial, QStringLiteral("Filial"));

    edtRazao = named(new UpperCaseEdit(empresa), QStringLiteral("edtRazao"));
    edtFantasia = named(new UpperCaseEdit(empresa), QStringLiteral("edtFantasia"));
    edtCnpj = named(new UpperCaseEdit(empresa), QStringLiteral("edtCnpj"));

    edtCep = named(new UpperCaseEdit(endereco), QStringLiteral("edtCep"));
    edtEndereco = named(new UpperCaseEdit(endereco), QStringLiteral("edtEndereco"));
    edtNumero = named(new UpperCaseEdit(endereco), QStringLiteral("edtNumero"));
    edtComplemento = named(new UpperCaseEdit(endereco), QStringLiteral("edtComplemento"));
    edtBairro = named(new UpperCaseEdit(endereco), QStringLiteral("edtBairro"));
    edtUF = named(new UpperCaseEdit(endereco), QStringLiteral("edtUF"));
    edtMunicipio = named(new UpperCaseEdit(endereco), QStringLiteral("edtMunicipio"));
    edtPais = named(new UpperCaseEdit(endereco), QStringLiteral("edtPais"));
    edtEmail = named(new QLineEdit(endereco), QStringLiteral("edtEmail"));
    edtDDD = named(new UpperCaseEdit(endereco), QStringLiteral("edtDDD"));
    edtFone = named(new UpperCaseEdit(endereco), QStringLiteral("edtFone"));

    cxGrid1 = named(new DataGrid(filial), QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->setColumns(branchColumns);

    cxButton1 = named(new QPushButton(QStringLiteral("Novo"), this), QStringLiteral("cxButton1"));
    // "Novo" is enabled only while a clicked row is open for a change; every path back to insert
    // mode disables it again.
    cxButton1->setEnabled(false);
    BtnSalva = named(new QPushButton(QStringLiteral("Salvar"), this), QStringLiteral("BtnSalva"));

    // Each caption is parented to the page that owns the grid and made the buddy label of its
    // field.
    const auto label = [](QGridLayout *grid, const QString &text, QWidget *buddy, int row, int column) {
        auto *caption = new QLabel(text, grid->parentWidget());
        caption->setBuddy(buddy);
        grid->addWidget(caption, row, column);
    };

    auto *empresaGrid = new QGridLayout(empresa);
    empresaGrid->setColumnStretch(1, 1);
    label(empresaGrid, QStringLiteral("Razão"), edtRazao, 0, 0);
    empresaGrid->addWidget(edtRazao, 0, 1);
    label(empresaGrid, QStringLiteral("Fantasia"), edtFantasia, 1, 0);
    empresaGrid->addWidget(edtFantasia, 1, 1);
    label(empresaGrid, QStringLiteral("Cnpj"), edtCnpj, 2, 0);
    empresaGrid->addWidget(edtCnpj, 2, 1);
    empresaGrid->setRowStretch(3, 1);

    auto *enderecoGrid = new QGridLayout(endereco);
    enderecoGrid->setColumnStretch(1, 1);
    enderecoGrid->setColumnStretch(3, 1);
    label(enderecoGrid, QStringLiteral("Cep"), edtCep, 0, 0);
    enderecoGrid->addWidget(edtCep, 0, 1);
    label(enderecoGrid, QStringLiteral("Endereço"), edtEndereco, 1, 0);
    // The street spans columns 1 to 3, as does the e-mail below; the other rows pair two fields
    // side by side.
    enderecoGrid->addWidget(edtEndereco, 1, 1, 1, 3);
    label(enderecoGrid, QStringLiteral("Numero"), edtNumero, 2, 0);
    enderecoGrid->addWidget(edtNumero, 2, 1);
    label(enderecoGrid, QStringLiteral("Complemento"), edtComplemento, 2, 2);
    enderecoGrid->addWidget(edtComplemento, 2, 3);
    label(enderecoGrid, QStringLiteral("Bairro"), edtBairro, 3, 0);
    enderecoGrid->addWidget(edtBairro, 3, 1);
    label(enderecoGrid, QStringLiteral("UF"), edtUF, 3, 2);
    enderecoGrid->addWidget(edtUF, 3, 3);
    label(enderecoGrid, QStringLiteral("Municipio"), edtMunicipio, 4, 0);
    enderecoGrid->addWidget(edtMunicipio, 4, 1);
    label(enderecoGrid, QStringLiteral("País"), edtPais, 4, 2);
    enderecoGrid->addWidget(edtPais, 4, 3);
    label(enderecoGrid, QStringLiteral("E-mail"), edtEmail, 5, 0);
    enderecoGrid->addWidget(edtEmail, 5, 1, 1, 3);
    auto *fone = new QHBoxLayout;
    edtDDD->setMaximumWidth(50);
    fone->addWidget(edtDDD);
    fone->addWidget(new QLabel(QStringLiteral("-"), endereco));
    fone->addWidget(edtFone, 1);
    // The "Fone" caption labels edtDDD, the first of the two telephone fields laid out together in
    // one cell.
    label(enderecoGrid, QStringLiteral("Fone"), edtDDD, 6, 0);
    enderecoGrid->addLayout(fone, 6, 1);
    enderecoGrid->setRowStretch(7, 1);

    auto *filialLayout = new QVBoxLayout(filial);
    filialLayout->addWidget(cxGrid1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(BtnSalva);

    auto *window = new QVBoxLayout(this);
    window->addWidget(pages);
    window->addLayout(buttons);
    // One chain runs across all three tabs, from the company fields through the address, the grid,
    // then both buttons.
    setTabChain({edtRazao, edtFantasia, edtCnpj, edtCep, edtEndereco, edtNumero, edtComplemento, edtBairro,
                 edtUF, edtMunicipio, edtPais, edtEmail, edtDDD, edtFone, cxGrid1->view(), cxButton1,
                 BtnSalva});
    resize(760, 420);
}

void Tf_Empresa::connectHandlers()
{
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    connect(cxGrid1, &DataGrid::rowClicked, this,
            [this](int row) { ui().guarded([this, row] { cxGrid1DBTableView1CellClick(row); }); });
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(BtnSalva, &QPushButton::clicked, this, ui().guard([this] { BtnSalvaClick(); }));
}

void Tf_Empresa::consultaFilial()
{
    // A fresh BranchStore on the window's connection for each load; the query is handed straight
    // to the grid.
    Query filiais = BranchStore(conexao()).branches();
    cxGrid1->load(filiais);
}

void Tf_Empresa::FormActivate()
{
    // Only the mode is reset: fields filled from a row clicked before the window lost focus stay
    // on screen, and "Salvar" would then register them as a new branch.
    operacao = 0;
    cxButton1->setEnabled(false);
}

void Tf_Empresa::cxGrid1DBTableView1CellClick(int row)
{
    preencheCampos(row);
    // The fields are filled before the code and mode change; a CODIGO that cannot be read as a
    // number yields 0.
    m_codigo = cxGrid1->value(row, QStringLiteral("CODIGO")).toLongLong();
    operacao = 1;
    cxButton1->setEnabled(true);
}

void Tf_Empresa::preencheCampos(int row)
{
    // Reads the row's cell as the grid displays it, by column name.
    const auto campo = [this, row](const char *field) {
        return cxGrid1->text(row, QLatin1String(field));
    };
    edtRazao->setText(campo("RAZAOSOCIAL"));
    edtFantasia->setText(campo("FANTASIA"));
    edtCep->setText(campo("CEP"));
    edtEndereco->setText(campo("ENDERECO"));
    edtNumero->setText(campo("NUMERO"));
    edtComplemento->setText(campo("COMPLEMENTO"));
    edtBairro->setText(campo("BAIRRO"));
    edtUF->setText(campo("UF"));
    edtMunicipio->setText(campo("MUNICIPIO"));
    edtPais->setText(campo("PAIS"));
    edtEmail->setText(campo("EMAIL"));
    // Split at the hyphen, not at fixed places, so that a telephone of another shape keeps every digit.
    const Telephone fone = Telephone::split(campo("FONE"));
    edtDDD->setText(fone.ddd);
    edtFone->setText(fone.numero);
    edtCnpj->setText(campo("CNPJ"));
    forgetTypedInput();
}

// "Novo"
void Tf_Empresa::cxButton1Click()
{
    limpaCampos();
    operacao = 0;
    cxButton1->setEnabled(false);
}

void Tf_Empresa::limpaCampos()
{
    // edtEmail is a plain QLineEdit among UpperCaseEdits, so the element type must be given for
    // the braced list to deduce.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{
             edtRazao, edtFantasia, edtCnpj, edtCep, edtEndereco, edtNumero, edtComplemento, edtBairro, edtUF,
             edtMunicipio, edtPais, edtEmail, edtDDD, edtFone})
        edit->clear();
    forgetTypedInput();
}

void Tf_Empresa::BtnSalvaClick()
{
    // Mode 0 inserts; mode 1 changes only when a code was stored; any other combination does
    // nothing, without a message.
    if (operacao == 0)
        insereFilial();
    else if (operacao == 1 && m_codigo)
        alteraFilial();
}

Branch Tf_Empresa::lerFilial() const
{
    Branch b;
    b.razaoSocial = texto(QStringLiteral("Razão"), edtRazao, "RAZAOSOCIAL");
    b.fantasia = texto(QStringLiteral("Fantasia"), edtFantasia, "FANTASIA");
    b.cnpj = texto(QStringLiteral("Cnpj"), edtCnpj, "CNPJ");
    b.cep = texto(QStringLiteral("Cep"), edtCep, "CEP");
    b.endereco = texto(QStringLiteral("Endereço"), edtEndereco, "ENDERECO");
    // The house number is the only field read as a number, after trimming, instead of as text.
    b.numero = TFuncoes::lerNumeroOpcional(QStringLiteral("Numero"), edtNumero->text().trimmed(),
                                           Column{QStringLiteral("FILIAL"), QStringLiteral("NUMERO")});
    b.complemento = texto(QStringLiteral("Complemento"), edtComplemento, "COMPLEMENTO");
    b.bairro = texto(QStringLiteral("Bairro"), edtBairro, "BAIRRO");
    b.uf = texto(QStringLiteral("UF"), edtUF, "UF");
    b.municipio = texto(QStringLiteral("Municipio"), edtMunicipio, "MUNICIPIO");
    b.pais = texto(QStringLiteral("País"), edtPais, "PAIS");
    b.email = texto(QStringLiteral("E-mail"), edtEmail, "EMAIL");
    // DDD and number are joined into one value and checked as a whole against FONE; preencheCampos
    // splits it back at the hyphen.
    b.fone = TFuncoes::lerTexto(QStringLiteral("Fone"), Telephone{edtDDD->text(), edtFone->text()}.joined(),
                                Column{QStringLiteral("FILIAL"), QStringLiteral("FONE")});
    return b;
}

void Tf_Empresa::insereFilial()
{
    // Read first: a value refused by its column throws before anything is written or reloaded.
    const Branch branch = lerFilial();
    BranchStore(conexao()).insertBranch(branch);
    // Reloaded so the new branch appears in the grid; the grid's current row is not reopened for a
    // change.
    consultaFilial();
    ui().message(QString(), QStringLiteral("Filial Cadastrada com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
    forgetTypedInput();
    // The saved values stay on the screen; a second "Salvar" registers another branch with them.
    operacao = 0;
    cxButton1->setEnabled(false);
}

void Tf_Empresa::alteraFilial()
{
    // Checked before asking: a change that would be refused is not worth confirming.
    const Branch branch = lerFilial();
    if (ui().message(QString(), perguntaAlteracao, QMessageBox::Question,
                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // m_codigo is dereferenced only after BtnSalvaClick has checked that it holds a code.
    BranchStore(conexao()).updateBranch(*m_codigo, branch);
    // Reloaded so the grid shows the changed values; operacao stays 1, so a second "Salvar"
    // changes the same branch again.
    consultaFilial();
    ui().message(QString(), QStringLiteral("Cadastro Alterado com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
    forgetTypedInput();
}
