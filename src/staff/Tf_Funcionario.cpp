/*
 * Builds and runs the employee record form that the search screen fills and shows. Before showing
 * it, the search sets operacao, codfuncionario and codhabilitacao and enables the employee or
 * licence fields. Salvar checks the required fields. Then processodecadastro reads the fields into
 * an Employee or a Licence and makes the store call that operacao selects, after a confirmation
 * for every operacao except 0. A change or a new licence ends in conclui, which closes the form
 * and has the search run its queries again; a new employee leaves the form open and cleared for
 * the next.
 */
#include "Tf_Funcionario.h"

#include "Tf_EditaFuncionario.h"
#include "app/ScreenRegistry.h"
#include "common/DateEdit.h"
#include "common/TabChain.h"
#include "common/Telephone.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/uFuncoes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using uFuncoes::TFuncoes;

namespace {

// Message captions shared by the warnings and the questions.
const QString Atencao = QStringLiteral("Atenção !");
const QString Confirmacao = QStringLiteral("Confirmação");

template <typename Control>
Control *named(const char *name, QWidget *parent)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// Table and column pairs handed to the TFuncoes conversions along with each value they read.
Column funcionario(const char *coluna)
{
    return {QStringLiteral("FUNCIONARIO"), QLatin1String(coluna)};
}

Column habilitacao(const char *coluna)
{
    return {QStringLiteral("HABILITACAO"), QLatin1String(coluna)};
}

// A label before its field at the given cell; the field spans the columns asked for.
void addField(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1)
{
    // Example: row 3 and column 2 put the RG label in grid column 2 and its field in column 3. The
    // label columns are 0, 2 and 4, and the field columns are 1, 3 and 5.
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, column, Qt::AlignRight);
    grid->addWidget(field, row, column + 1, 1, span);
}

// A page control with its one page, laid out by the grid.
QTabWidget *pageControl(const char *name, const QString &caption, QWidget *parent, QGridLayout *grid)
{
    auto *pages = named<QTabWidget>(name, parent);
    auto *page = new QWidget(pages);
    page->setLayout(grid);
    pages->addTab(page, caption);
    // One page only: its tab is no stop on the way through the fields.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    return pages;
}

} // namespace

Tf_Funcionario::Tf_Funcionario(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Funcionario"), QStringLiteral("Cadastro de Funcionario")),
      m_store(conexao())
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
    // Both dates start at today. limpaCampos later sets them to a null date, which is read back as
    // no date.
    dataNasc->setDate(QDate::currentDate());
    dateVencimento->setDate(QDate::currentDate());
}

void Tf_Funcionario::buildLayout()
{
    edtFilial = named<UpperCaseEdit>("edtFilial", this);
    edtFilial->setMaximumWidth(80);
    edtFantasia = named<UpperCaseEdit>("edtFantasia", this);
    // The branch name is looked up, never typed. The field is disabled, and its disabled
    // background is white so that it still reads like a field.
    edtFantasia->setEnabled(false);
    QPalette branco = edtFantasia->palette();
    branco.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    edtFantasia->setPalette(branco);
    edtNome = named<UpperCaseEdit>("edtNome", this);
    edtNome->setMaxLength(100);
    edtFuncao = named<UpperCaseEdit>("edtFuncao", this);
    edtFuncao->setMaxLength(80);
    edtCPF = named<UpperCaseEdit>("edtCPF", this);
    edtCPF->setMaxLength(30);
    edtRG = named<UpperCaseEdit>("edtRG", this);
    edtRG->setMaxLength(30);
    edtOE = named<UpperCaseEdit>("edtOE", this);
    edtOE->setMaxLength(5);
    dataNasc = named<DateEdit>("dataNasc", this);
    dataNasc->setMaximumWidth(140);
    edtEndereco = named<UpperCaseEdit>("edtEndereco", this);
    edtEndereco->setMaxLength(100);
    edtNumero = named<UpperCaseEdit>("edtNumero", this);
    edtNumero->setMaximumWidth(90);
    edtBairro = named<UpperCaseEdit>("edtBairro", this);
    edtBairro->setMaxLength(100);
    edtMunicipio = named<UpperCaseEdit>("edtMunicipio", this);
    edtMunicipio->setMaxLength(100);
    edtUF = named<UpperCaseEdit>("edtUF", this);
    edtUF->setMaxLength(2);
    edtUF->setMaximumWidth(50);
    edtDDD = named<UpperCaseEdit>("edtDDD", this);
    edtDDD->setMaximumWidth(50);
    edtFone = named<UpperCaseEdit>("edtFone", this);
    edtEmail = named<QLineEdit>("edtEmail", this);
    edtEmail->setMaxLength(100);
    edtComsissao = named<UpperCaseEdit>("edtComsissao", this);
    edtComsissao->setMaximumWidth(90);
    edtComsissao->setAlignment(Qt::AlignRight);

    // Label columns get no stretch; field columns 1 and 3 widen twice as fast as column 5.
    auto *informacao = new QGridLayout;
    auto *filial = new QHBoxLayout;
    filial->addWidget(edtFilial);
    filial->addWidget(edtFantasia, 1);
    auto *empresa = new QLabel(QStringLiteral("Empresa"));
    empresa->setBuddy(edtFilial);
    informacao->addWidget(empresa, 0, 0, Qt::AlignRight);
    // The branch code and its name share one cell that spans columns 1 to 5.
    informacao->addLayout(filial, 0, 1, 1, 5);
    addField(informacao, 1, 0, QStringLiteral("Nome"), edtNome, 5);
    addField(informacao, 2, 0, QStringLiteral("Função"), edtFuncao, 5);
    addField(informacao, 3, 0, QStringLiteral("CPF"), edtCPF);
    addField(informacao, 3, 2, QStringLiteral("RG"), edtRG);
    addField(informacao, 3, 4, QStringLiteral("Orgão Emissor"), edtOE);
    addField(informacao, 4, 0, QStringLiteral("Dt.Nasc"), dataNasc);
    addField(informacao, 5, 0, QStringLiteral("Endereço"), edtEndereco, 3);
    addField(informacao, 5, 4, QStringLiteral("Numero"), edtNumero);
    addField(informacao, 6, 0, QStringLiteral("Bairro"), edtBairro);
    addField(informacao, 6, 2, QStringLiteral("Municipio"), edtMunicipio);
    addField(informacao, 6, 4, QStringLiteral("UF"), edtUF);
    // The phone is entered in two edits, area code and number, which lerFuncionario joins again.
    auto *fone = new QHBoxLayout;
    fone->addWidget(edtDDD);
    fone->addWidget(new QLabel(QStringLiteral("-")));
    fone->addWidget(edtFone, 1);
    auto *foneLabel = new QLabel(QStringLiteral("Fone"));
    foneLabel->setBuddy(edtDDD);
    informacao->addWidget(foneLabel, 7, 0, Qt::AlignRight);
    informacao->addLayout(fone, 7, 1);
    addField(informacao, 7, 2, QStringLiteral("E-mail"), edtEmail, 3);
    addField(informacao, 8, 0, QStringLiteral("Comissão %:"), edtComsissao);
    informacao->setColumnStretch(1, 2);
    informacao->setColumnStretch(3, 2);
    informacao->setColumnStretch(5, 1);
    cxPageControl1 = pageControl("cxPageControl1", QStringLiteral("Informação"), this, informacao);

    edtHabilitacao = named<UpperCaseEdit>("edtHabilitacao", this);
    edtHabilitacao->setMaxLength(30);
    edtCategoria = named<UpperCaseEdit>("edtCategoria", this);
    edtCategoria->setMaxLength(5);
    edtCategoria->setMaximumWidth(70);
    dateVencimento = named<DateEdit>("dateVencimento", this);
    dateVencimento->setMaximumWidth(140);
    edtOECart = named<UpperCaseEdit>("edtOECart", this);
    edtOECart->setMaxLength(5);
    edtOECart->setMaximumWidth(70);

    auto *carteira = new QGridLayout;
    addField(carteira, 0, 0, QStringLiteral("Número de Registro da habilitação"), edtHabilitacao, 3);
    addField(carteira, 1, 0, QStringLiteral("Categoria"), edtCategoria);
    addField(carteira, 1, 2, QStringLiteral("Dt.Vencimento"), dateVencimento);
    addField(carteira, 2, 0, QStringLiteral("Orgão Emissor"), edtOECart);
    carteira->setColumnStretch(1, 1);
    carteira->setColumnStretch(3, 1);
    cxPageControl2 = pageControl("cxPageControl2", QStringLiteral("Habilitação"), this, carteira);

    cxButton1 = named<QPushButton>("cxButton1", this);
    cxButton1->setText(QStringLiteral("Salvar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cxButton1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxPageControl1);
    layout->addWidget(cxPageControl2);
    layout->addLayout(botoes);

    setTabChain({edtFilial,    edtNome,        edtFuncao, edtCPF,      edtRG,        edtOE,
                 dataNasc,     edtEndereco,    edtNumero, edtBairro,   edtMunicipio, edtUF,
                 edtDDD,       edtFone,        edtEmail,  edtFantasia, edtComsissao, edtHabilitacao,
                 edtCategoria, dateVencimento, edtOECart, cxButton1});
    resize(680, 470);
}

void Tf_Funcionario::connectHandlers()
{
    // Leaving the branch code looks up its name.
    connect(edtFilial, &QLineEdit::editingFinished, this, ui().guard([this] { edtFilialExit(); }));
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
}

void Tf_Funcionario::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Each opening starts at the first field the search left open, not at "Salvar".
    if (!event->spontaneous())
        (edtFilial->isEnabled() ? edtFilial : edtHabilitacao)->setFocus(Qt::TabFocusReason);
}

void Tf_Funcionario::edtFilialExit()
{
    // A cleared code leaves no name of an earlier branch beside it.
    if (edtFilial->text().trimmed().isEmpty()) {
        edtFantasia->clear();
        return;
    }
    // A non-empty code is converted by lerInteiro and looked up by branchName, and the name shown
    // is the FANTASIA value that query returns.
    edtFantasia->setText(m_store.branchName(TFuncoes::lerInteiro(
        QStringLiteral("Empresa"), edtFilial->text().trimmed(), funcionario("CODFILIAL"))));
}

void Tf_Funcionario::limpaCampos()
{
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{
             edtFilial, edtNome, edtCPF, edtRG, edtOE, edtEndereco, edtNumero, edtBairro, edtMunicipio, edtUF,
             edtEmail, edtDDD, edtFone, edtHabilitacao, edtCategoria, edtFantasia, edtFuncao})
        edit->clear();
    // The dates are set to null rather than today, so a date field left untouched is saved as no
    // date.
    dateVencimento->setDate(QDate());
    dataNasc->setDate(QDate());
    edtOECart->clear();
}

bool Tf_Funcionario::camposObrigatorios()
{
    // The fields are checked in this order, and only the first empty one is reported. The licence
    // fields are required for every operacao, including 1 where they are disabled, so an employee
    // opened for change without a licence cannot be saved.
    const std::pair<const QLineEdit *, const char *> obrigatorios[] = {
        {edtFilial, "Campo Filial Obrigatorio !"},
        {edtNome, "Campo Nome Obrigatorio !"},
        {edtHabilitacao, "Campo Habilitacao Obrigatorio !"},
        {edtCategoria, "Campo Categoria Obrigatorio !"},
        {edtOECart, "Campo Orgão Emissor da Habilitação Obrigatorio !"}};
    for (const auto &[campo, mensagem] : obrigatorios) {
        // The raw text is tested, so a field holding only spaces passes.
        if (campo->text().isEmpty()) {
            ui().message(Atencao, QString::fromUtf8(mensagem), QMessageBox::Warning, QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

void Tf_Funcionario::cxButton1Click()
{
    if (!camposObrigatorios())
        return;
    // A refused question keeps what is on the form, so that the user can correct it and save.
    if (!processodecadastro())
        return;
    // This line is reached only after a save. For operacao 1 to 3, conclui has already closed the
    // form; for 0, the cleared form waits for the next employee.
    limpaCampos();
    // A new employee leaves the form open for the next one, which starts at the branch, not at "Salvar".
    if (isVisible() && edtFilial->isEnabled())
        edtFilial->setFocus();
}

Employee Tf_Funcionario::lerFuncionario() const
{
    // Each text goes to lerTexto with its caption and its FUNCIONARIO column, and the value
    // returned is what gets written.
    const auto texto = [](const char *campo, const QLineEdit *edit, const char *coluna) {
        return TFuncoes::lerTexto(QString::fromUtf8(campo), edit->text(), funcionario(coluna));
    };
    Employee e;
    e.codFilial = TFuncoes::lerInteiro(QStringLiteral("Empresa"), edtFilial->text().trimmed(),
                                       funcionario("CODFILIAL"));
    e.nome = texto("Nome", edtNome, "NOME");
    e.funcao = texto("Função", edtFuncao, "FUNCAO");
    e.cpf = texto("CPF", edtCPF, "CPF");
    e.rg = texto("RG", edtRG, "RG");
    e.oe = texto("Orgão Emissor", edtOE, "OE");
    e.dtNascimento = dataNasc->date();
    e.endereco = texto("Endereço", edtEndereco, "ENDERECO");
    // An empty number stays unset and is written as NULL by the store; any other text goes through
    // lerInteiro.
    if (const QString numero = edtNumero->text().trimmed(); !numero.isEmpty())
        e.numero = TFuncoes::lerInteiro(QStringLiteral("Numero"), numero, funcionario("NUMERO"));
    e.bairro = texto("Bairro", edtBairro, "BAIRRO");
    e.municipio = texto("Municipio", edtMunicipio, "MUNICIPIO");
    e.uf = texto("UF", edtUF, "UF");
    // Telephone joins the area code and number into the one FONE value that the search later
    // splits again.
    e.fone = TFuncoes::lerTexto(QStringLiteral("Fone"), Telephone{edtDDD->text(), edtFone->text()}.joined(),
                                funcionario("FONE"));
    e.email = texto("E-mail", edtEmail, "EMAIL");
    // No commission typed is a commission of 0.
    e.comisao = TFuncoes::lerNumero(QStringLiteral("Comissão"),
                                    TFuncoes::retornaZeroSeNullo(edtComsissao->text().trimmed()),
                                    funcionario("COMISAO"));
    return e;
}

Licence Tf_Funcionario::lerHabilitacao() const
{
    const auto texto = [](const char *campo, const QLineEdit *edit, const char *coluna) {
        return TFuncoes::lerTexto(QString::fromUtf8(campo), edit->text(), habilitacao(coluna));
    };
    Licence l;
    l.habilitacao = texto("Habilitação", edtHabilitacao, "HABILITACAO");
    l.categoria = texto("Categoria", edtCategoria, "CATEGORIA");
    // A null date here is saved as a licence without an expiry, which the store lists last.
    l.dataVencimento = dateVencimento->date();
    l.oe = texto("Orgão Emissor da Habilitação", edtOECart, "OE");
    return l;
}

bool Tf_Funcionario::confirma(const QString &pergunta)
{
    // Only Yes confirms. No and Cancel both return false, and the form keeps what it holds.
    return ui().message(Confirmacao, pergunta, QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
}

bool Tf_Funcionario::processodecadastro()
{
    // The same question is asked for a licence change and for a new licence.
    const QString perguntaHabilitacao = QStringLiteral("Deseja realmente altera os dados da Habilitação ?");
    switch (operacao) {
    case 0: {
        // For a new employee, both groups are read and inserted together, with no question asked.
        const Employee funcionario = lerFuncionario();
        const Licence carteira = lerHabilitacao();
        m_store.insertEmployee(funcionario, carteira);
        ui().message(QStringLiteral("Atenção"), QStringLiteral("Funcionario cadastrado com sucesso !"),
                     QMessageBox::Information, QMessageBox::Ok);
        // Unlike the other cases, the form stays open and the search lists are not run again.
        forgetTypedInput();
        return true;
    }
    case 1: {
        const Employee funcionario = lerFuncionario();
        if (!confirma(QStringLiteral("Deseja realmente altera os dados do funcionario ?")))
            return false;
        // Writes every employee column of codfuncionario, the code set by the search's double
        // click.
        m_store.updateEmployee(codfuncionario, funcionario);
        conclui(QStringLiteral("Cadastro alterado com sucesso !"));
        return true;
    }
    case 2: {
        const Licence carteira = lerHabilitacao();
        if (!confirma(perguntaHabilitacao))
            return false;
        // codhabilitacao names the licence that is changed; the employee fields are not written.
        m_store.updateLicence(codhabilitacao, carteira);
        conclui(QStringLiteral("Cadastro alterado com sucesso !"));
        return true;
    }
    case 3: {
        const Licence carteira = lerHabilitacao();
        if (!confirma(perguntaHabilitacao))
            return false;
        // The new licence is written under codfuncionario, and the code the store returns for it
        // is not kept.
        m_store.insertLicence(codfuncionario, carteira);
        conclui(QStringLiteral("Cadastro realizado com sucesso !"));
        return true;
    }
    default:
        // An unknown operacao saves nothing and returns false, so the form keeps what it holds.
        return false;
    }
}

void Tf_Funcionario::conclui(const QString &mensagem)
{
    ui().message(Confirmacao, mensagem, QMessageBox::Information, QMessageBox::Ok);
    forgetTypedInput();
    // The form is closed first, then the search reruns its last employee and licence queries, so
    // its grids show what was just saved.
    close();
    registry().f_EditaFuncionario->reabreConsultas();
}
