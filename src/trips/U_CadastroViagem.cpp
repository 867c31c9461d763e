/*
 * Runs the trip record screen, which enters a new trip or edits one, together with its gate
 * movement, its cash advance, its fuelings and its expenses. For a new trip, fuelings and expenses
 * are stored under a draft id that is reserved the first time one of them needs an id. On save,
 * insertTrip receives that draft id, and on close the draft is discarded after the user agrees. An
 * existing trip's entries go under codviagem instead, and operacao chooses between the two cases.
 * Fuelings are edited on the shared f_Abastecimento screen, which this screen fills. Expenses are
 * edited inline: clicking a row switches the entry line into update mode for that one row.
 */
#include "U_CadastroViagem.h"

#include "U_Abastecimento.h"
#include "U_ViagemPesquisa.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/RegisteredName.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "db/DbError.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using uFuncoes::TFuncoes;

namespace {

// Title of the warning boxes, and also of the confirmations shown after an update or a delete.
const QString Atencao = QStringLiteral("Atenção !");
const QString Confirmacao = QStringLiteral("Confirmação");
// Used both as a situation item and as the value that makes the entry movement mandatory, so the
// two always match.
const QString Fechado = QStringLiteral("FECHADO");

// Pairs a table name with a column name for the TFuncoes readers, which check a typed value
// against that column.
Column coluna_(const char *tabela, const char *coluna)
{
    return {QLatin1String(tabela), QLatin1String(coluna)};
}

// Cents as the read-only totals show them: like the grids' money columns.
QString dinheiro(qint64 cents)
{
    return cellformat::cents(ColumnKind::Money, cents);
}

// No item chosen and no text, as the lists start.
void esvazia(QComboBox *lista)
{
    lista->setCurrentIndex(-1);
    lista->clearEditText();
}

// Creates a widget of any type with its object name set, so each field can be found by name the
// way the header declares it.
template <typename Edit>
Edit *named(const char *name, QWidget *parent)
{
    auto *edit = new Edit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A disabled field that only shows a looked-up or computed value, such as the branch name, the
// vehicle or the totals.
UpperCaseEdit *display(const char *name, QWidget *parent)
{
    auto *edit = named<UpperCaseEdit>(name, parent);
    edit->setEnabled(false);
    return edit;
}

// A label with its field at the given grid cell; the field spans the columns asked for.
void addField(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1)
{
    // The label is the field's buddy, so its mnemonic moves focus to the field; the label sits
    // right-aligned in the given column and the field in the one after it.
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, column, Qt::AlignRight);
    grid->addWidget(field, row, column + 1, 1, span);
}

// A caption above its field, as the expense entry row has them.
QVBoxLayout *captioned(const QString &caption, QWidget *field)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    return column;
}

} // namespace

// buildLayout must run first, because formataGrid, formataGrid2 and connectHandlers all use the
// widgets it creates. The three stores share this screen's connection.
Tf_CadastrodeViagem::Tf_CadastrodeViagem(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_CadastrodeViagem"), QStringLiteral("Viagem")),
      m_funcoes(conexao()), m_trips(conexao()), m_busca(conexao())
{
    buildLayout();
    formataGrid();
    formataGrid2();
    connectHandlers();
    watchTypedInput();
}

void Tf_CadastrodeViagem::buildLayout()
{
    edtFilial = named<UpperCaseEdit>("edtFilial", this);
    edtFilial->setMaximumWidth(70);
    edtFantasia = display("edtFantasia", this);
    edtPlaca = named<UpperCaseEdit>("edtPlaca", this);
    edtPlaca->setMaxLength(10);
    edtPlaca->setMaximumWidth(100);
    edtVeiculo = display("edtVeiculo", this);
    cbMotorista = named<UpperCaseComboBox>("cbMotorista", this);
    edtRota = named<UpperCaseEdit>("edtRota", this);
    edtRota->setMaxLength(100);
    cbSituacao = named<UpperCaseComboBox>("cbSituacao", this);
    // Only its two items: a trip in any other situation would be neither open nor closed.
    cbSituacao->setEditable(false);
    // Starts at ABERTO, so a new trip is open unless the user closes it.
    cbSituacao->addItems({QStringLiteral("ABERTO"), Fechado});
    cbSituacao->setCurrentText(QStringLiteral("ABERTO"));
    edtValorFrete = named<UpperCaseEdit>("edtValorFrete", this);
    edtObserveViagem = named<UpperCaseEdit>("edtObserveViagem", this);
    edtObserveViagem->setMaxLength(100);

    // Labels sit in the even columns and fields in the odd ones. The branch and plate pairs each
    // span three columns, so the code field keeps its fixed width while the name beside it
    // stretches.
    auto *cabecalho = new QGroupBox(this);
    auto *cabecalhoGrid = new QGridLayout(cabecalho);
    auto *filial = new QHBoxLayout;
    filial->addWidget(edtFilial);
    filial->addWidget(edtFantasia, 1);
    auto *placa = new QHBoxLayout;
    placa->addWidget(edtPlaca);
    placa->addWidget(edtVeiculo, 1);
    cabecalhoGrid->addWidget(new QLabel(QStringLiteral("Filial:")), 0, 0, Qt::AlignRight);
    cabecalhoGrid->addLayout(filial, 0, 1, 1, 3);
    cabecalhoGrid->addWidget(new QLabel(QStringLiteral("Placa:")), 0, 4, Qt::AlignRight);
    cabecalhoGrid->addLayout(placa, 0, 5, 1, 3);
    addField(cabecalhoGrid, 1, 0, QStringLiteral("Motorista:"), cbMotorista, 3);
    addField(cabecalhoGrid, 1, 4, QStringLiteral("Rota:"), edtRota);
    addField(cabecalhoGrid, 1, 6, QStringLiteral("Situação:"), cbSituacao);
    addField(cabecalhoGrid, 2, 0, QStringLiteral("Valor do Frete:"), edtValorFrete);
    addField(cabecalhoGrid, 2, 2, QStringLiteral("Obs:"), edtObserveViagem, 5);
    // Only the field columns stretch, and the plate and route column takes twice the share of the
    // others.
    cabecalhoGrid->setColumnStretch(1, 1);
    cabecalhoGrid->setColumnStretch(3, 1);
    cabecalhoGrid->setColumnStretch(5, 2);
    cabecalhoGrid->setColumnStretch(7, 1);

    dtAdiantamento = named<DateEdit>("dtAdiantamento", this);
    edtValorAdiantamento = named<UpperCaseEdit>("edtValorAdiantamento", this);
    edtValorGasto = display("edtValorGasto", this);
    edtValorRestante = display("edtValorRestante", this);
    edtDataAcerto = named<DateEdit>("edtDataAcerto", this);
    edtObservacaoAdiantamento = named<UpperCaseEdit>("edtObservacaoAdiantamento", this);
    edtObservacaoAdiantamento->setMaxLength(200);

    auto *adiantamento = new QGroupBox(QStringLiteral("Adiantamento"), this);
    auto *adiantamentoGrid = new QGridLayout(adiantamento);
    addField(adiantamentoGrid, 0, 0, QStringLiteral("Data Adiantamento:"), dtAdiantamento);
    addField(adiantamentoGrid, 0, 2, QStringLiteral("Valor Adiantado:"), edtValorAdiantamento);
    addField(adiantamentoGrid, 1, 0, QStringLiteral("Valor Gasto:"), edtValorGasto);
    addField(adiantamentoGrid, 1, 2, QStringLiteral("Valor Restante:"), edtValorRestante);
    addField(adiantamentoGrid, 2, 0, QStringLiteral("Data do Acerto:"), edtDataAcerto);
    addField(adiantamentoGrid, 2, 2, QStringLiteral("Observação:"), edtObservacaoAdiantamento);

    dataSaida = named<DateEdit>("dataSaida", this);
    edtKmSaida = named<UpperCaseEdit>("edtKmSaida", this);
    cbPortariaSaida = named<UpperCaseComboBox>("cbPortariaSaida", this);
    cbPortariaEntrada = named<UpperCaseComboBox>("cbPortariaEntrada", this);
    edtKmEntrada = named<UpperCaseEdit>("edtKmEntrada", this);
    dataEntrada = named<DateEdit>("dataEntrada", this);

    auto *movimento = new QGroupBox(QStringLiteral("Movimento de Portaria"), this);
    auto *movimentoGrid = new QGridLayout(movimento);
    addField(movimentoGrid, 0, 0, QStringLiteral("Data Saida:"), dataSaida);
    addField(movimentoGrid, 0, 2, QStringLiteral("Km Saida:"), edtKmSaida);
    addField(movimentoGrid, 1, 0, QStringLiteral("Portaria de Saida:"), cbPortariaSaida, 3);
    addField(movimentoGrid, 2, 0, QStringLiteral("Portaria de Entrada:"), cbPortariaEntrada, 3);
    addField(movimentoGrid, 3, 0, QStringLiteral("Data Entrada:"), dataEntrada);
    addField(movimentoGrid, 3, 2, QStringLiteral("Km Entrada:"), edtKmEntrada);
    movimentoGrid->setColumnStretch(1, 1);
    movimentoGrid->setColumnStretch(3, 1);

    DBGrid1 = named<DataGrid>("DBGrid1", this);
    cxButton1 = button("cxButton1", QStringLiteral("Adicionar"), this);
    auto *abastecimento = new QGroupBox(QStringLiteral("   Controle de Abastecimento"), this);
    auto *abastecimentoLayout = new QVBoxLayout(abastecimento);
    auto *abastecimentoBotoes = new QHBoxLayout;
    abastecimentoBotoes->addWidget(cxButton1);
    abastecimentoBotoes->addStretch();
    abastecimentoLayout->addLayout(abastecimentoBotoes);
    abastecimentoLayout->addWidget(DBGrid1);

    dataDespesa = named<DateEdit>("dataDespesa", this);
    cbItem = named<UpperCaseComboBox>("cbItem", this);
    edtQtdeDespesas = named<UpperCaseEdit>("edtQtdeDespesas", this);
    edtValorDespesas = named<UpperCaseEdit>("edtValorDespesas", this);
    cbFornecedor = named<UpperCaseComboBox>("cbFornecedor", this);
    ckAdiantamentoDespesa = new QCheckBox(QStringLiteral("Pag. Adiantamento"), this);
    ckAdiantamentoDespesa->setObjectName(QStringLiteral("ckAdiantamentoDespesa"));
    cxButton2 = button("cxButton2", QStringLiteral("Salvar"), this);
    DBGrid2 = named<DataGrid>("DBGrid2", this);

    auto *despesas = new QGroupBox(QStringLiteral("Controle de Despesas"), this);
    auto *despesasLayout = new QVBoxLayout(despesas);
    auto *entrada = new QHBoxLayout;
    entrada->addLayout(captioned(QStringLiteral("Data"), dataDespesa), 2);
    entrada->addLayout(captioned(QStringLiteral("Item"), cbItem), 4);
    entrada->addLayout(captioned(QStringLiteral("Qtde"), edtQtdeDespesas), 1);
    entrada->addLayout(captioned(QStringLiteral("Valor Total"), edtValorDespesas), 2);
    entrada->addLayout(captioned(QStringLiteral("Fornecedor"), cbFornecedor), 4);
    entrada->addWidget(ckAdiantamentoDespesa, 0, Qt::AlignBottom);
    entrada->addWidget(cxButton2, 0, Qt::AlignBottom);
    despesasLayout->addLayout(entrada);
    despesasLayout->addWidget(DBGrid2);

    btnSalvar = button("btnSalvar", QStringLiteral("Salva"), this);
    cxButton3 = button("cxButton3", QStringLiteral("Excluir Viagem"), this);

    auto *paineis = new QHBoxLayout;
    paineis->addWidget(adiantamento, 1);
    paineis->addWidget(movimento, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(cxButton3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addLayout(paineis);
    layout->addWidget(abastecimento, 1);
    layout->addWidget(despesas, 1);
    layout->addLayout(botoes);

    // As the screen reads: the header, the advance beside the gate movement (each panel through
    // before the next), the fuelings, the expense line, then the record's own buttons.
    setTabChain({edtFilial,
                 edtFantasia,
                 edtPlaca,
                 edtVeiculo,
                 cbMotorista,
                 edtRota,
                 cbSituacao,
                 edtValorFrete,
                 edtObserveViagem,
                 dtAdiantamento,
                 edtValorAdiantamento,
                 edtValorGasto,
                 edtValorRestante,
                 edtDataAcerto,
                 edtObservacaoAdiantamento,
                 dataSaida,
                 edtKmSaida,
                 cbPortariaSaida,
                 cbPortariaEntrada,
                 dataEntrada,
                 edtKmEntrada,
                 cxButton1,
                 DBGrid1->view(),
                 dataDespesa,
                 cbItem,
                 edtQtdeDespesas,
                 edtValorDespesas,
                 cbFornecedor,
                 ckAdiantamentoDespesa,
                 cxButton2,
                 DBGrid2->view(),
                 btnSalvar,
                 cxButton3});
    // A starting size that fits the four stacked panels; the layout still resizes with the window.
    resize(1180, 820);
}

void Tf_CadastrodeViagem::formataGrid()
{
    // Each entry gives the data column, the caption, the width and the value kind. The last two
    // entries have no caption and a trailing true; they carry the ids that the double-click
    // (IDABS, NUMDOC) and the delete (IDABS) read from the chosen row.
    DBGrid1->setColumns(
        {{QStringLiteral("CODFILIAL"), QStringLiteral("Codigo"), 50, ColumnKind::Integer},
         {QStringLiteral("FANTASIA"), QStringLiteral("Filial"), 200},
         {QStringLiteral("HODOMETRO"), QStringLiteral("Hodômetro"), 100, ColumnKind::Distance},
         {QStringLiteral("DATA"), QStringLiteral("Data"), 80, ColumnKind::Date},
         {QStringLiteral("COMBUSTIVAL"), QStringLiteral("Combustivel"), 150},
         {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 60, ColumnKind::Number},
         {QStringLiteral("VALORTOTAL"), QStringLiteral("Valor Total"), 100, ColumnKind::Money},
         {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), 200},
         {QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("Pgo Adiantamento"), 120},
         {QStringLiteral("IDABS"), {}, 50, ColumnKind::Integer, true},
         {QStringLiteral("NUMDOC"), {}, 50, ColumnKind::Integer, true}});
}

void Tf_CadastrodeViagem::formataGrid2()
{
    // IDDESPESA, which has no caption, is the key that a row click stores for an update and that
    // the Delete key removes.
    DBGrid2->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 80, ColumnKind::Date},
                         {QStringLiteral("ITEM"), QStringLiteral("Item"), 300},
                         {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 80, ColumnKind::Number},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100, ColumnKind::Money},
                         {QStringLiteral("FANTASIA"), QStringLiteral("Fornecedor"), 300},
                         {QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("Pago Com Adiantamento"), 180},
                         {QStringLiteral("IDDESPESA"), {}, 50, ColumnKind::Integer, true}});
}

void Tf_CadastrodeViagem::connectHandlers()
{
    // Handlers run through ui().guard, so an error thrown while reading or saving is handled there
    // and does not escape the slot.
    connect(edtFilial, &QLineEdit::editingFinished, this, ui().guard([this] { edtFilialExit(); }));
    connect(edtPlaca, &QLineEdit::editingFinished, this, ui().guard([this] { edtPlacaExit(); }));
    // Left unguarded because mostraRestante catches its own parse errors, and it runs on every
    // keystroke.
    connect(edtValorAdiantamento, &QLineEdit::textChanged, this, [this] { mostraRestante(); });
    connect(btnSalvar, &QPushButton::clicked, this, ui().guard([this] { btnSalvarClick(); }));
    connect(cxButton3, &QPushButton::clicked, this, ui().guard([this] { cxButton3Click(); }));
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(DBGrid1, &DataGrid::rowDoubleClicked, this, ui().guard([this] { DBGrid1DblClick(); }));
    // guard wraps a handler that takes no arguments, so the key is captured in a lambda and run
    // through guarded instead.
    connect(DBGrid1, &DataGrid::keyReleased, this,
            [this](int key) { ui().guarded([this, key] { DBGrid1KeyUp(key); }); });
    connect(cxButton2, &QPushButton::clicked, this, ui().guard([this] { cxButton2Click(); }));
    connect(DBGrid2, &DataGrid::rowClicked, this, ui().guard([this] { DBGrid2CellClick(); }));
    connect(DBGrid2, &DataGrid::keyReleased, this,
            [this](int key) { ui().guarded([this, key] { DBGrid2KeyUp(key); }); });
}

void Tf_CadastrodeViagem::showEvent(QShowEvent *event)
{
    // Runs on every show, so reopening the screen always puts focus back on the branch field.
    Screen::showEvent(event);
    FormActivate();
}

void Tf_CadastrodeViagem::FormActivate()
{
    edtFilial->setFocus();
}

void Tf_CadastrodeViagem::closeEvent(QCloseEvent *event)
{
    bool fecha = true;
    // fecha starts true and is set only if descartaRascunho returns, so the close is refused only
    // when the user declined to discard the draft.
    ui().guarded([&] { fecha = descartaRascunho(); });
    if (!fecha) {
        event->ignore();
        return;
    }
    // Whatever happened to it, this screen is done with the draft and with the picked expense.
    m_rascunho = 0;
    // Also drops expense update mode, so a reopened screen starts by adding lines.
    operacaoDespesa = 0;
    Screen::closeEvent(event);
}

bool Tf_CadastrodeViagem::descartaRascunho()
{
    // With no draft reserved there is nothing to lose, and the close goes ahead silently.
    if (m_rascunho == 0)
        return true;
    // The user is asked only when the draft already holds fuelings or expenses. Any answer other
    // than Yes keeps the screen open and the draft intact.
    if (m_trips.draftHasEntries(m_rascunho) &&
        ui().message(Atencao,
                     QStringLiteral("Esta viagem não foi salva. Descartar os abastecimentos e despesas já "
                                    "lançados ?"),
                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // An empty draft is discarded without asking, and the id is cleared so a second call does
    // nothing.
    m_trips.discardDraft(m_rascunho);
    m_rascunho = 0;
    return true;
}

qint64 Tf_CadastrodeViagem::idDosLancamentos()
{
    // When editing an existing trip, entries go straight under its id. Otherwise a draft id is
    // reserved once and reused for every later fueling or expense until the trip is saved or the
    // draft is discarded.
    if (operacao != 0)
        return codviagem.toLongLong();
    if (m_rascunho == 0)
        m_rascunho = m_trips.reserveDraft();
    return m_rascunho;
}

QString Tf_CadastrodeViagem::retornacodviagem()
{
    return m_trips.nextTripId();
}

void Tf_CadastrodeViagem::attention(const QString &text)
{
    ui().message(Atencao, text, QMessageBox::Warning, QMessageBox::Ok);
}

void Tf_CadastrodeViagem::confirmation(const QString &title, const QString &text)
{
    ui().message(title, text, QMessageBox::Information, QMessageBox::Ok);
}

bool Tf_CadastrodeViagem::confirmaExclusao(const QString &text)
{
    // Only Ok counts as consent; Cancel or closing the box leaves the record in place.
    return ui().message(QStringLiteral("Confimação !"), text, QMessageBox::Information,
                        QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void Tf_CadastrodeViagem::edtFilialExit()
{
    // An empty code clears the name without a look-up. Otherwise the name shown is whatever
    // branchName returns for the code, read as an integer.
    edtFantasia->setText(edtFilial->text().isEmpty() ? QString()
                                                     : m_busca.branchName(TFuncoes::lerInteiro(
                                                           QStringLiteral("Filial"), edtFilial->text())));
}

void Tf_CadastrodeViagem::edtPlacaExit()
{
    // The vehicle name fills on leaving the plate field. cxButton1Click later treats an empty name
    // as an invalid plate.
    edtVeiculo->setText(m_trips.vehicleName(edtPlaca->text()));
}

void Tf_CadastrodeViagem::carregacomboBox()
{
    // Both gate lists come from the same statement. Each list is cleared before loading, so
    // calling this again replaces the items instead of adding to them.
    const std::pair<QComboBox *, const ListStatement &> listas[] = {
        {cbPortariaEntrada, tripLists::portarias},
        {cbMotorista, tripLists::funcionarios},
        {cbPortariaSaida, tripLists::portarias},
        {cbItem, tripLists::itens},
        {cbFornecedor, tripLists::fornecedoresAtivos}};
    for (const auto &[lista, statement] : listas) {
        lista->clear();
        m_funcoes.CarregaComboDev(lista, statement.sql, statement.column);
    }
}

void Tf_CadastrodeViagem::limpatela()
{
    // DateEdits are listed with the line edits because they convert to QLineEdit here and clear
    // the same way.
    for (QLineEdit *edit :
         std::initializer_list<QLineEdit *>{edtPlaca,        edtVeiculo,       edtFantasia,
                                            edtFilial,       edtObserveViagem, edtRota,
                                            dtAdiantamento,  edtValorGasto,    edtObservacaoAdiantamento,
                                            edtKmSaida,      dataSaida,        dataDespesa,
                                            edtQtdeDespesas, edtValorDespesas, edtValorAdiantamento,
                                            edtValorFrete,   edtValorRestante, dataEntrada,
                                            edtKmEntrada,    edtDataAcerto})
        edit->clear();
    for (QComboBox *lista : {cbMotorista, cbPortariaSaida, cbItem, cbFornecedor})
        esvazia(lista);
    DBGrid1->clear();
    DBGrid2->clear();
    // Resetting the spent amount keeps a later remaining-amount from being computed against the
    // previous trip's spending.
    m_gasto = 0;
}

void Tf_CadastrodeViagem::atualizaAbastecimento(const QString &idViagem)
{
    // Reloads the spent amount as well, since a fueling can be paid from the advance and that
    // changes the remaining value.
    Query linhas = m_trips.fuelingsOf(idViagem.toLongLong());
    DBGrid1->load(linhas);
    atualizaGasto(idViagem.toLongLong());
}

void Tf_CadastrodeViagem::consultaDespesa(const QString &idViagem)
{
    Query linhas = m_trips.expensesOf(idViagem.toLongLong());
    DBGrid2->load(linhas);
    atualizaGasto(idViagem.toLongLong());
}

void Tf_CadastrodeViagem::atualizaGasto(qint64 idViagem)
{
    // Takes from the store the amount spent from this trip's advance, in cents, and shows it in
    // the same money format as the grids.
    m_gasto = m_trips.spentFromAdvance(idViagem);
    // Zero shows as an empty field rather than a formatted zero.
    edtValorGasto->setText(m_gasto == 0 ? QString() : dinheiro(m_gasto));
    mostraRestante();
}

void Tf_CadastrodeViagem::mostraRestante()
{
    // The advance as typed; a text that is no number (yet) leaves the rest unknown.
    const QString adiantado = edtValorAdiantamento->text();
    // The typed advance is converted to cents and the spent amount subtracted. For example, an
    // advance of 50000 cents with 12050 cents spent shows 37950 cents, and spending above the
    // advance shows a negative amount. Empty text or a read error leaves the field blank.
    std::optional<qint64> restante;
    if (!adiantado.trimmed().isEmpty()) {
        try {
            restante =
                cellformat::toCents(TFuncoes::lerDecimal(QStringLiteral("Valor Adiantado"), adiantado)) -
                m_gasto;
        } catch (const UserError &) {
        }
    }
    edtValorRestante->setText(restante ? dinheiro(*restante) : QString());
}

bool Tf_CadastrodeViagem::camposObrigatorios()
{
    // The checks run in this order and stop at the first failure, showing one message per attempt.
    if (edtFilial->text().isEmpty()) {
        attention(QStringLiteral("Campo Filial Obrigatorio !"));
        return false;
    }
    if (edtPlaca->text().isEmpty()) {
        attention(QStringLiteral("Campo placa Obrigatorio !"));
        return false;
    }
    if (cbMotorista->currentText().isEmpty()) {
        attention(QStringLiteral("Campo Motorista Obrigatorio !"));
        return false;
    }
    // Every part of the exit movement is required, whatever the situation.
    if (dataSaida->isEmpty() || edtKmSaida->text().isEmpty() || cbPortariaSaida->currentText().isEmpty()) {
        attention(QStringLiteral("A movimentação de Saida e Obrigatorioa !"));
        dataSaida->setFocus();
        return false;
    }
    // The entry movement is required only to close a trip. An open trip may be saved with any of
    // its three fields empty.
    if ((dataEntrada->isEmpty() || edtKmEntrada->text().isEmpty() ||
         cbPortariaEntrada->currentText().isEmpty()) &&
        cbSituacao->currentText() == Fechado) {
        attention(QStringLiteral("A movimentação de Entrada e Obrigatorioa para fecha a viagem !"));
        dataEntrada->setFocus();
        return false;
    }
    return true;
}

TripRecord Tf_CadastrodeViagem::lerViagem() const
{
    // Each text and number is read through TFuncoes with its target column, so it is checked
    // against that column before any query runs.
    const auto texto = [](const QString &campo, const QString &valor, const char *tabela,
                          const char *coluna) {
        return TFuncoes::lerTexto(campo, valor, coluna_(tabela, coluna));
    };
    const auto numero = [](const QString &campo, const QString &valor, const char *tabela,
                           const char *coluna) {
        return TFuncoes::lerNumero(campo, valor, coluna_(tabela, coluna));
    };
    TripRecord viagem;
    // The branch is read as an integer against VIAGEM.CODFILIAL.
    viagem.codFilial =
        TFuncoes::lerInteiro(QStringLiteral("Filial"), edtFilial->text(), coluna_("VIAGEM", "CODFILIAL"));
    viagem.placa = texto(QStringLiteral("Placa"), edtPlaca->text(), "VIAGEM", "PLACA");
    viagem.rota = texto(QStringLiteral("Rota"), edtRota->text(), "VIAGEM", "ROTA");
    viagem.situacao = texto(QStringLiteral("Situação"), cbSituacao->currentText(), "VIAGEM", "SITUACAO");
    viagem.obs = texto(QStringLiteral("Obs"), edtObserveViagem->text(), "VIAGEM", "OBS");
    viagem.vlFrete = numero(QStringLiteral("Valor do Frete"), edtValorFrete->text(), "VIAGEM", "VLFRETE");

    // Dates are taken from the DateEdits as they are, without going through the TFuncoes readers.
    viagem.dataSaida = dataSaida->date();
    viagem.kmSaida = numero(QStringLiteral("Km Saida"), edtKmSaida->text(), "MOVIMENTAPORTARIA", "KMSAIDA");
    viagem.dataEntrada = dataEntrada->date();
    viagem.kmEntrada =
        numero(QStringLiteral("Km Entrada"), edtKmEntrada->text(), "MOVIMENTAPORTARIA", "KMENTRADA");

    viagem.dataAdiantamento = dtAdiantamento->date();
    // The advance value is optional, so an empty field is accepted here. insert then checks
    // whether the advance is complete.
    viagem.valorAdiantamento =
        TFuncoes::lerNumeroOpcional(QStringLiteral("Valor Adiantado"), edtValorAdiantamento->text(),
                                    coluna_("ADIANTAMENTO", "VALORADIANTAMENTO"));
    viagem.obsAdiantamento =
        texto(QStringLiteral("Observação"), edtObservacaoAdiantamento->text(), "ADIANTAMENTO", "OBS");
    viagem.dataAcerto = edtDataAcerto->date();

    // Names are looked up as typed: a control character or an over-long name is refused here
    // rather than sent to the database.
    const QString portariaSaida =
        texto(QStringLiteral("Portaria de Saida"), cbPortariaSaida->currentText(), "PORTARIA", "PORTARIA");
    const QString portariaEntrada = texto(QStringLiteral("Portaria de Entrada"),
                                          cbPortariaEntrada->currentText(), "PORTARIA", "PORTARIA");
    const QString motorista =
        texto(QStringLiteral("Motorista"), cbMotorista->currentText(), "FUNCIONARIO", "NOME");

    // Look-ups only once every typed value has been accepted.
    const QString gateUnknown = QStringLiteral("Portaria não cadastrada !");
    // registeredKey receives the combo, the text, the looked-up key and the message to use when
    // the name has no key.
    viagem.portariaSaida =
        registeredKey(cbPortariaSaida, portariaSaida, m_trips.gateKey(portariaSaida), gateUnknown);
    viagem.portariaEntrada =
        registeredKey(cbPortariaEntrada, portariaEntrada, m_trips.gateKey(portariaEntrada), gateUnknown);
    // The driver goes through no registeredKey check. btnSalvarClick treats a zero key as a driver
    // that is not registered.
    viagem.codFunc = m_trips.driverKey(motorista);
    return viagem;
}

void Tf_CadastrodeViagem::btnSalvarClick()
{
    // Required fields are checked before lerViagem, so a missing field is reported plainly instead
    // of failing while a value is read.
    if (!camposObrigatorios())
        return;
    const TripRecord viagem = lerViagem();
    if (viagem.codFunc == 0) {
        attention(QStringLiteral("Motorista não cadastrado !"));
        cbMotorista->setFocus();
        return;
    }
    // operacao zero means a new trip. Any other value updates the trip whose id is held in
    // codviagem.
    if (operacao == 0)
        insert(viagem);
    else
        updateViagem(viagem);
}

void Tf_CadastrodeViagem::insert(const TripRecord &viagem)
{
    // A half-filled advance, with a date but no value or the reverse, only produces a warning. The
    // insert then goes ahead.
    if (!viagem.advanceEmpty() && !viagem.advanceComplete())
        attention(QStringLiteral("Para registra o adiantamento informe os campos Data Adiantamento e Valor "
                                 "Adiantamento !"));
    try {
        // The draft id is handed over so its fuelings and expenses move to the new trip. The
        // returned id becomes codviagem and is used for the search refresh.
        codviagem = QString::number(m_trips.insertTrip(viagem, m_rascunho));
    } catch (const DbError &erro) {
        ui().showMessage(erro.after(QStringLiteral("ERRO AO CADASTRA VIAGEM TABELA SYSTEM.VIAGEM")));
        return;
    }
    // The draft's fuelings and expenses now belong to the trip.
    m_rascunho = 0;
    confirmation(Confirmacao, QStringLiteral("Viagem cadastrado com Sucesso !"));
    limpatela();
    edtFilial->setFocus();
    registry().f_ViagemPesquisa->consuotaPorcodviagem(codviagem);
    // m_rascunho was cleared above, so the closeEvent this triggers finds no draft and does not
    // offer to discard entries that now belong to the trip.
    close();
}

void Tf_CadastrodeViagem::updateViagem(const TripRecord &viagem)
{
    try {
        // On failure the screen stays open with its values, so the user can correct them and save
        // again.
        m_trips.updateTrip(codviagem.toLongLong(), viagem);
    } catch (const DbError &erro) {
        ui().showMessage(TFuncoes::retornaMessagemBanco(erro));
        return;
    }
    // The search screen is refreshed before the confirmation, so the changed trip is already
    // listed when the user returns to it.
    registry().f_ViagemPesquisa->consuotaPorcodviagem(codviagem);
    confirmation(Atencao, QStringLiteral("Viagem Alterada com Sucesso !"));
    close();
}

// "Excluir Viagem"
void Tf_CadastrodeViagem::cxButton3Click()
{
    // The trip goes with its movement, advance, fuelings and expenses: never on one click.
    if (ui().message(
            Atencao,
            QStringLiteral("Excluir a viagem %1 com seus abastecimentos e despesas ?").arg(codviagem),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    deletaTudo();
}

void Tf_CadastrodeViagem::deletaTudo()
{
    try {
        // A new trip has nothing stored under codviagem, which may by now be someone else's
        // trip: only its draft goes.
        if (operacao == 0) {
            if (m_rascunho != 0)
                m_trips.discardDraft(std::exchange(m_rascunho, 0));
        } else {
            // For an existing trip, deleteTrip removes everything stored under its id.
            m_trips.deleteTrip(codviagem.toLongLong());
        }
    } catch (const DbError &erro) {
        ui().showMessage(TFuncoes::retornaMessagemBanco(erro));
        return;
    }
    confirmation(Atencao, QStringLiteral("Viagem Excluida com sucesso !"));
    // The search screen is refreshed by the same id, so the deleted trip drops out of its list.
    registry().f_ViagemPesquisa->consuotaPorcodviagem(codviagem);
    close();
}

void Tf_CadastrodeViagem::preparaAbastecimento(int codoperacao)
{
    // Sets up the shared fueling screen for this trip. codoperacao is 1 from the Add button and 2
    // from a grid double-click. Branch, plate and vehicle are copied from this screen and locked,
    // and the entry fields are cleared so nothing carries over from earlier use.
    Tf_Abastecimento *abastecimento = registry().f_Abastecimento;
    abastecimento->codoperacao = codoperacao;
    abastecimento->carregaFilial();
    abastecimento->carregaCombustivel();
    abastecimento->carregaFunc();
    abastecimento->carregaFornec();
    // The paid-from-advance box always starts enabled and unchecked. An edit then sets it from the
    // chosen row.
    abastecimento->ckPago->setEnabled(true);
    abastecimento->ckPago->setChecked(false);
    // The branch is chosen by its shown name, which is why a valid edtFantasia is required before
    // this runs.
    abastecimento->cbFilial->setCurrentText(edtFantasia->text());
    abastecimento->cbFilial->setEnabled(false);
    abastecimento->edtPlaca->setText(edtPlaca->text());
    abastecimento->edtPlaca->setEnabled(false);
    abastecimento->edtVeiculo->setText(edtVeiculo->text());
    abastecimento->edtVeiculo->setEnabled(false);
    for (QLineEdit *edit :
         std::initializer_list<QLineEdit *>{abastecimento->edtQt, abastecimento->data, abastecimento->kmAbs,
                                            abastecimento->edtValor, abastecimento->edtDocumento})
        edit->clear();
    for (QComboBox *lista :
         {abastecimento->cbCombustivel, abastecimento->cbFornecedor, abastecimento->cbFunc})
        esvazia(lista);
}

void Tf_CadastrodeViagem::cxButton1Click()
{
    // Both names are filled only by the look-ups on leaving the code and plate fields, so an empty
    // name means the code or plate was not found or never left.
    if (edtFantasia->text().isEmpty() || edtVeiculo->text().isEmpty()) {
        attention(QStringLiteral("Informe Filial e Placa validos !"));
        return;
    }
    preparaAbastecimento(1);
    // Opened modeless for a new fueling. DBGrid1DblClick opens it modal for editing instead.
    ui().showModeless(registry().f_Abastecimento, this);
}

void Tf_CadastrodeViagem::DBGrid1DblClick()
{
    // A double-click with no current row does nothing.
    const int linha = DBGrid1->currentRow();
    if (linha < 0)
        return;
    preparaAbastecimento(2);
    Tf_Abastecimento *abastecimento = registry().f_Abastecimento;
    abastecimento->numabastecimento = DBGrid1->text(linha, QStringLiteral("IDABS"));
    abastecimento->data->setText(DBGrid1->text(linha, QStringLiteral("DATA")));
    abastecimento->kmAbs->setText(DBGrid1->text(linha, QStringLiteral("HODOMETRO")));
    abastecimento->cbCombustivel->setCurrentText(DBGrid1->text(linha, QStringLiteral("COMBUSTIVAL")));
    abastecimento->edtQt->setText(
        TFuncoes::retornaBrancoSeZero(DBGrid1->text(linha, QStringLiteral("QTDE"))));
    abastecimento->edtValor->setText(
        TFuncoes::retornaBrancoSeZero(DBGrid1->text(linha, QStringLiteral("VALORTOTAL"))));
    abastecimento->edtDocumento->setText(
        TFuncoes::retornaBrancoSeZero(DBGrid1->text(linha, QStringLiteral("NUMDOC"))));
    abastecimento->cbFornecedor->setCurrentText(DBGrid1->text(linha, QStringLiteral("FORNECEDOR2")));
    abastecimento->cbFunc->setCurrentText(DBGrid1->text(linha, QStringLiteral("FUNCIONARIO")));
    // Any flag other than "N", including an empty one, checks the paid-from-advance box.
    abastecimento->ckPago->setChecked(DBGrid1->text(linha, QStringLiteral("PAGOADIANTAMENTO")) !=
                                      QLatin1String("N"));
    ui().showModal(abastecimento, this);
}

void Tf_CadastrodeViagem::DBGrid1KeyUp(int key)
{
    // Only the Delete key acts, and only after confirmaExclusao returns true.
    if (key != Qt::Key_Delete ||
        !confirmaExclusao(QStringLiteral("Deseja realmente deleta o registro de Abastecimento ?")))
        return;
    deleteAbastecimento();
    // The grid is reloaded after the attempt even if the delete failed. idDosLancamentos gives the
    // trip's id when editing, or the draft's, reserving one if none exists yet.
    atualizaAbastecimento(QString::number(idDosLancamentos()));
}

void Tf_CadastrodeViagem::deleteAbastecimento()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0) {
        ui().showMessage(QStringLiteral("Nenhum abastecimento selecionado !"));
        return;
    }
    try {
        // The key comes from the row's hidden IDABS column, not from its visible text.
        m_trips.deleteFueling(DBGrid1->value(linha, QStringLiteral("IDABS")).toLongLong());
    } catch (const DbError &erro) {
        ui().showMessage(TFuncoes::retornaMessagemBanco(erro));
        return;
    }
    confirmation(Confirmacao, QStringLiteral("Abastecimento excluido com Sucesso !"));
}

bool Tf_CadastrodeViagem::camposDespesa()
{
    // Checked in this order; the first empty field is reported and stops the save.
    const std::pair<bool, QString> obrigatorios[] = {
        {dataDespesa->isEmpty(), QStringLiteral("Data Campo Obrigatorio !")},
        {cbItem->currentText().isEmpty(), QStringLiteral("Item Campo Obrigatorio !")},
        {edtQtdeDespesas->text().isEmpty(), QStringLiteral("Qtde Campo Obrigatorio !")},
        {edtValorDespesas->text().isEmpty(), QStringLiteral("Valor Campo Obrigatorio !")}};
    for (const auto &[vazio, mensagem] : obrigatorios) {
        if (vazio) {
            attention(mensagem);
            return false;
        }
    }
    return true;
}

Expense Tf_CadastrodeViagem::lerDespesa() const
{
    Expense despesa;
    despesa.data = dataDespesa->date();
    despesa.qtde =
        TFuncoes::lerNumero(QStringLiteral("Qtde"), edtQtdeDespesas->text(), coluna_("DESPESA", "QTDE"));
    despesa.valor = TFuncoes::lerNumero(QStringLiteral("Valor Total"), edtValorDespesas->text(),
                                        coluna_("DESPESA", "VALOR"));
    const QString item =
        TFuncoes::lerTexto(QStringLiteral("Item"), cbItem->currentText(), coluna_("ITEM", "ITEM"));
    const QString fornecedor = TFuncoes::lerTexto(QStringLiteral("Fornecedor"), cbFornecedor->currentText(),
                                                  coluna_("FORNECEDOR", "FANTASIA"));
    // Item and supplier are looked up by name only after both names have been read and accepted.
    despesa.codItem =
        registeredKey(cbItem, item, m_trips.itemKey(item), QStringLiteral("Item não cadastrado !"));
    despesa.codFornec = registeredKey(cbFornecedor, fornecedor, m_trips.supplierKey(fornecedor),
                                      QStringLiteral("Fornecedor não cadastrado !"));
    despesa.pagoAdiantamento = ckAdiantamentoDespesa->isChecked();
    return despesa;
}

void Tf_CadastrodeViagem::cxButton2Click()
{
    // Back to adding lines whatever becomes of this one.
    const int modo = std::exchange(operacaoDespesa, 0);
    if (!camposDespesa())
        return;
    const Expense despesa = lerDespesa();
    try {
        // modo is non-zero only when a row click loaded an existing expense. Otherwise a new line
        // is added under the trip or the draft.
        if (modo != 0)
            m_trips.updateExpense(m_despesaEscolhida, despesa);
        else
            m_trips.insertExpense(idDosLancamentos(), despesa);
    } catch (const DbError &erro) {
        ui().showMessage(erro.after(QStringLiteral("Erro ao Grava Despesa")));
        return;
    }
    // Reloading also refreshes the spent and remaining totals. The entry line is cleared only
    // after a successful save.
    consultaDespesa(QString::number(idDosLancamentos()));
    limpaDespesa();
}

void Tf_CadastrodeViagem::limpaDespesa()
{
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{dataDespesa, edtQtdeDespesas, edtValorDespesas})
        edit->clear();
    esvazia(cbItem);
    esvazia(cbFornecedor);
    ckAdiantamentoDespesa->setChecked(false);
}

void Tf_CadastrodeViagem::DBGrid2CellClick()
{
    const int linha = DBGrid2->currentRow();
    if (linha < 0)
        return;
    // Switches the entry line to update mode. cxButton2Click reads the flag once and resets it, so
    // the next save goes back to adding lines.
    operacaoDespesa = 1;
    m_despesaEscolhida = DBGrid2->value(linha, QStringLiteral("IDDESPESA")).toLongLong();
    dataDespesa->setText(DBGrid2->text(linha, QStringLiteral("DATA")));
    cbItem->setCurrentText(DBGrid2->text(linha, QStringLiteral("ITEM")));
    edtQtdeDespesas->setText(DBGrid2->text(linha, QStringLiteral("QTDE")));
    edtValorDespesas->setText(DBGrid2->text(linha, QStringLiteral("VALOR")));
    cbFornecedor->setCurrentText(DBGrid2->text(linha, QStringLiteral("FANTASIA")));
    // As with fuelings, any flag other than "N" checks the box.
    ckAdiantamentoDespesa->setChecked(DBGrid2->text(linha, QStringLiteral("PAGOADIANTAMENTO")) !=
                                      QLatin1String("N"));
}

void Tf_CadastrodeViagem::DBGrid2KeyUp(int key)
{
    if (key != Qt::Key_Delete ||
        !confirmaExclusao(QStringLiteral("Deseja realmente deleta o registro de Despesa ?")))
        return;
    deleteDespesa();
    // The grid and the totals are reloaded after the attempt, whether or not the delete succeeded.
    consultaDespesa(QString::number(idDosLancamentos()));
}

void Tf_CadastrodeViagem::deleteDespesa()
{
    const int linha = DBGrid2->currentRow();
    if (linha < 0) {
        ui().showMessage(QStringLiteral("Nenhuma despesa selecionada !"));
        return;
    }
    try {
        m_trips.deleteExpense(DBGrid2->value(linha, QStringLiteral("IDDESPESA")).toLongLong());
    } catch (const DbError &erro) {
        ui().showMessage(TFuncoes::retornaMessagemBanco(erro));
        return;
    }
    confirmation(Confirmacao, QStringLiteral("Despesa excluido com Sucesso !"));
}
