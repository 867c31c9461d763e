/*
 * Builds and runs the supplier form: two tabs of upper-case fields and an "Ativo" box, saved
 * through SupplierStore on the window's connection. The supplier search sets operacao and
 * codfornec before it shows the form. "Salvar" then either checks the three required fields and
 * inserts, taking the new code into codfornec, or changes the supplier codfornec. lerFornecedor
 * reads every field and can throw UserError before anything is written, and a DbError from the
 * store is rethrown as UserError. Only after a save succeeds is the search's list reloaded and the
 * form cleared and closed; any failure leaves the typed values on screen.
 */
#include "Tf_CFornecedor.h"

#include "Tf_FornecedorConsulta.h"
#include "app/ScreenRegistry.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "common/uFuncoes.h"
#include "db/DbError.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

namespace {

const QString Confirmacao = QStringLiteral("Confirmação");

UpperCaseEdit *edit(const char *name, QWidget *parent)
{
    auto *field = new UpperCaseEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// Reads one edit through lerTexto, naming the field by its caption for messages and tying it to a
// FORNECEDOR column, so the text is checked against that column.
QString texto(const QString &campo, const UpperCaseEdit *field, const char *column)
{
    return TFuncoes::lerTexto(campo, field->text(), {QStringLiteral("FORNECEDOR"), QLatin1String(column)});
}

} // namespace

// The widgets must exist before connectHandlers wires them, so buildLayout runs first.
Tf_CFornecedor::Tf_CFornecedor(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_CFornecedor"), QStringLiteral("Cadastro de Fornecedor")),
      m_store(conexao())
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
}

void Tf_CFornecedor::buildLayout()
{
    edtRazao = edit("edtRazao", this);
    edtCNPJ = edit("edtCNPJ", this);
    edtCNPJ->setMaximumWidth(220);
    edtFantasia = edit("edtFantasia", this);
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    // The default is active, and limpatela restores the same state, so a cleared form matches a
    // fresh one.
    ckAtivo->setChecked(true);
    // As wide as its caption: a click beside it toggles nothing.
    ckAtivo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    edtCep = edit("edtCep", this);
    edtCep->setMaximumWidth(160);
    edtCidade = edit("edtCidade", this);
    edtPais = edit("edtPais", this);
    edtEndereco = edit("edtEndereco", this);
    edtUF = edit("edtUF", this);
    edtUF->setMaximumWidth(60);

    auto *informacao = new QWidget;
    informacao->setObjectName(QStringLiteral("tabInformacao"));
    auto *informacaoForm = new QFormLayout(informacao);
    informacaoForm->addRow(QStringLiteral("Razão Social"), edtRazao);
    informacaoForm->addRow(QStringLiteral("CNPJ/CPF"), edtCNPJ);
    informacaoForm->addRow(QStringLiteral("Nome Fantasia"), edtFantasia);
    informacaoForm->addRow(QString(), ckAtivo);

    auto *endereco = new QWidget;
    endereco->setObjectName(QStringLiteral("tabEndereco"));
    auto *enderecoForm = new QFormLayout(endereco);
    enderecoForm->addRow(QStringLiteral("CEP"), edtCep);
    enderecoForm->addRow(QStringLiteral("Cidade"), edtCidade);
    enderecoForm->addRow(QStringLiteral("País"), edtPais);
    enderecoForm->addRow(QStringLiteral("Endereço"), edtEndereco);
    enderecoForm->addRow(QStringLiteral("Estado"), edtUF);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(informacao, QStringLiteral("Informação"));
    cxPageControl1->addTab(endereco, QStringLiteral("Endereço"));

    cxButton3 = new QPushButton(QStringLiteral("Salvar"), this);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxPageControl1, 1);
    layout->addLayout(buttons);
    // Each tab gets its own chain: the first ends at "Salvar", the second runs through the address
    // fields only.
    setTabChain({edtRazao, edtCNPJ, edtFantasia, ckAtivo, cxButton3});
    setTabChain({edtCep, edtCidade, edtPais, edtEndereco, edtUF});
    resize(520, 260);
}

void Tf_CFornecedor::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Every showing starts on the "Informação" tab with focus on Razão Social, whichever tab was
    // open when the form last closed.
    cxPageControl1->setCurrentIndex(0);
    edtRazao->setFocus();
}

void Tf_CFornecedor::connectHandlers()
{
    connect(cxButton3, &QPushButton::clicked, this, ui().guard([this] { cxButton3Click(); }));
}

// "Salvar"
void Tf_CFornecedor::cxButton3Click()
{
    // Any non-zero operacao means a change of the supplier in codfornec.
    if (operacao == 0) {
        // What was typed stays for the user to complete.
        if (!insertFornecedor())
            return;
    } else {
        // update throws UserError on failure, so the refresh, clearing and closing below are
        // skipped and the form stays open with its values.
        update();
    }
    // The search's list is reloaded so the saved supplier shows there before this form closes.
    registry().f_FornecedorConsulta->consultaFornecedor();
    limpatela();
    forgetTypedInput();
    close();
}

Supplier Tf_CFornecedor::lerFornecedor() const
{
    Supplier fornecedor;
    fornecedor.razaoSocial = texto(QStringLiteral("Razão Social"), edtRazao, "RAZAOSOCIAL");
    fornecedor.cnpj = texto(QStringLiteral("CNPJ/CPF"), edtCNPJ, "CNPJ");
    fornecedor.fantasia = texto(QStringLiteral("Nome Fantasia"), edtFantasia, "FANTASIA");
    fornecedor.situacao = retornaAtivo();
    fornecedor.cep = texto(QStringLiteral("CEP"), edtCep, "CEP");
    fornecedor.cidade = texto(QStringLiteral("Cidade"), edtCidade, "CIDADE");
    fornecedor.pais = texto(QStringLiteral("País"), edtPais, "PAIS");
    fornecedor.endereco = texto(QStringLiteral("Endereço"), edtEndereco, "ENDERECO");
    fornecedor.uf = texto(QStringLiteral("Estado"), edtUF, "UF");
    return fornecedor;
}

bool Tf_CFornecedor::insertFornecedor()
{
    // Checked in this order, and only the first empty one is reported; text of only spaces counts
    // as empty. All three sit on the first tab, which is why that tab is selected before the focus
    // moves.
    for (UpperCaseEdit *obrigatorio : {edtFantasia, edtRazao, edtCNPJ}) {
        if (obrigatorio->text().trimmed().isEmpty()) {
            ui().message(QStringLiteral("Atenção !"),
                         QStringLiteral("Campos obrigatorio (Razão Social, Fantasia, CNPJ/CPF )"),
                         QMessageBox::Information, QMessageBox::Ok);
            cxPageControl1->setCurrentIndex(0);
            obrigatorio->setFocus();
            return false;
        }
    }
    // Read after the required-field check, so a missing field is reported before any column check
    // can throw.
    const Supplier fornecedor = lerFornecedor();
    try {
        // The store returns the new supplier's code, kept in codfornec as text.
        codfornec = QString::number(m_store.insert(fornecedor));
    } catch (const DbError &erro) {
        throw UserError(erro.after(QStringLiteral("Erro na Inclusão do Fornecedor")));
    }
    ui().message(Confirmacao, QStringLiteral("Fornecedor cadastrado com sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
    return true;
}

void Tf_CFornecedor::update()
{
    const Supplier fornecedor = lerFornecedor();
    const QString erroAlteracao = QStringLiteral("Erro na alteração do Fornecedor");
    bool encontrado = false;
    try {
        // A codfornec that is not a number becomes 0 through toLongLong, and the store is asked to
        // change code 0.
        encontrado = m_store.update(codfornec.toLongLong(), fornecedor);
    } catch (const DbError &erro) {
        throw UserError(erro.after(erroAlteracao));
    }
    // Another user may have deleted it since the list was read: nothing was changed.
    if (!encontrado)
        throw UserError(erroAlteracao + QStringLiteral("\nO fornecedor %1 não existe mais.").arg(codfornec));
    ui().message(Confirmacao, QStringLiteral("Fornecedor Alterado com sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
}

QString Tf_CFornecedor::retornaAtivo() const
{
    // "A" when the box is checked, "I" otherwise; this value is what lerFornecedor stores as
    // situacao.
    return ckAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
}

QString Tf_CFornecedor::retornaCodfornec() const
{
    // Asks the store for the next code each time it is called.
    return QString::number(m_store.nextCode());
}

void Tf_CFornecedor::limpatela()
{
    // Every edit on both tabs is cleared; operacao and codfornec are left as they were.
    for (UpperCaseEdit *field :
         {edtCep, edtCidade, edtPais, edtEndereco, edtUF, edtRazao, edtCNPJ, edtFantasia})
        field->clear();
    ckAtivo->setChecked(true);
}
