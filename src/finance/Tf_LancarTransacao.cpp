/*
 * A window that posts a new bank transaction or rewrites a stored one; it is opened from the
 * ledger screen Tf_TransacoesFinanceira. The ledger sets operacao before showing it, and for a
 * rewrite it also calls carregaTransacao. FormActivate then reads m_carregada, m_aberta and
 * m_idTransacao to decide whether to keep what is on the screen or start a new posting, and
 * hideEvent clears m_aberta. Typing a name or a CPF/CNPJ runs a counterparty search through
 * BackgroundSearch into DBGrid1, and clicking a row copies it into the fields. "Confirmar" turns
 * the screen into a Posting through lerLancamento, inserts or updates it through PostingStore,
 * refreshes the ledger and closes.
 */
#include "Tf_LancarTransacao.h"

#include "PostingStore.h"
#include "Tf_TransacoesFinanceira.h"
#include "app/ScreenRegistry.h"
#include "common/ActivationWatcher.h"
#include "common/BackgroundSearch.h"
#include "common/DataGrid.h"
#include "common/Formata.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UserError.h"
#include "common/uFuncoes.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using uFuncoes::TFuncoes;

namespace {

const QString atencao = QStringLiteral("Atenção !");
// The position in this list is tipoPessoa: 0 supplier, 1 client, 2 employee. ComboBox1Change
// matches it against the upper-cased text of ComboBox1.
const QStringList tiposPessoa = {QStringLiteral("FORNECEDOR"), QStringLiteral("CLIENTE"),
                                 QStringLiteral("FUNCIONARIO")};

template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

// Fills a list without running its change handler and selects the first entry.
void preenche(QComboBox *lista, const QStringList &itens)
{
    // The blocker keeps clear, addItems and setCurrentIndex from emitting currentTextChanged. So
    // filling ComboBox5 does not refill the accounts, and filling ComboBox1 does not change
    // tipoPessoa or Label3.
    const QSignalBlocker quiet(lista);
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(itens.isEmpty() ? -1 : 0);
}

// Sets a list's text without running its change handler.
void mostra(QComboBox *lista, const QString &texto)
{
    const QSignalBlocker quiet(lista);
    const int index = lista->findText(texto);
    // When the text is not in the list, the index becomes -1 and the text is put in the editable
    // field instead, so a stored value that is no longer offered still shows.
    lista->setCurrentIndex(index);
    if (index < 0)
        lista->setEditText(texto);
}

QLabel *caption(const QString &text, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

Tf_LancarTransacao::Tf_LancarTransacao(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_LancarTransacao"), QStringLiteral("Lançar Transação")),
      m_search(new BackgroundSearch(ui, this, conexao()))
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
    // Fills the clock at once, rather than a second later at the first timeout.
    Timer1Timer();
}

void Tf_LancarTransacao::buildLayout()
{
    // The title strip and header of the window.
    auto *strip = named(new QLabel(QStringLiteral("Lançamento"), this), QStringLiteral("lblTitulo"));
    strip->setStyleSheet(QStringLiteral("background:#1f3b57; color:white; padding:4px; font-weight:bold;"));
    Label13 = named(caption(QStringLiteral("X"), this, true), QStringLiteral("Label13"));
    Label13->setCursor(Qt::PointingHandCursor);
    Label13->setStyleSheet(QStringLiteral("background:#1f3b57; color:white; padding:4px 8px;"));
    Label13->setToolTip(QStringLiteral("Fechar"));
    auto *stripRow = new QHBoxLayout;
    stripRow->setSpacing(0);
    stripRow->addWidget(strip, 1);
    stripRow->addWidget(Label13);

    auto *header = caption(QStringLiteral("Transações Financeira Bancarias"), this, true);
    QFont big = header->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    header->setFont(big);
    auto *path = caption(QStringLiteral("Vantrel > Transações > Deposito"), this);
    path->setStyleSheet(QStringLiteral("color:#555;"));
    Label16 = named(caption(QString(), this, true), QStringLiteral("Label16"));
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(path, 1);
    numberRow->addWidget(caption(QStringLiteral("ID Transação:"), this));
    numberRow->addWidget(Label16);

    ComboBox1 = named(new UpperCaseComboBox(this), QStringLiteral("ComboBox1"));
    ComboBox2 = named(new QComboBox(this), QStringLiteral("ComboBox2"));
    ComboBox5 = named(new QComboBox(this), QStringLiteral("ComboBox5"));
    ComboBox6 = named(new QComboBox(this), QStringLiteral("ComboBox6"));
    ComboBox3 = named(new QComboBox(this), QStringLiteral("ComboBox3"));
    // These four lists accept typing, but NoInsert keeps the typed text from being added as an
    // entry.
    for (QComboBox *list : {ComboBox2, ComboBox5, ComboBox6, ComboBox3}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    Edit3 = named(new QLineEdit(this), QStringLiteral("Edit3"));
    Edit3->setAlignment(Qt::AlignRight);
    Edit3->setPlaceholderText(QStringLiteral("R$ Valor"));
    Edit3->setStyleSheet(QStringLiteral("background:#fff8dc;"));
    Label8 = named(new QLabel(this), QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    QFont bold = Label8->font();
    bold.setBold(true);
    Label8->setFont(bold);
    Label3 = named(caption(QStringLiteral("Fornecedor:"), this), QStringLiteral("Label3"));
    Edit1 = named(new QLineEdit(this), QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Nome do Fornecedor"));
    Edit2 = named(new QLineEdit(this), QStringLiteral("Edit2"));
    Edit2->setPlaceholderText(QStringLiteral("CPF ou CNPJ"));
    DBGrid1 = named(new DataGrid(this), QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("ID"), {}, 50, ColumnKind::Integer},
                         {QStringLiteral("NOME"), {}, 300},
                         {QStringLiteral("CGC"), {}, 150}});
    DBGrid1->view()->horizontalHeader()->hide();
    DBGrid1->view()->viewport()->setCursor(Qt::PointingHandCursor);
    Edit4 = named(new QLineEdit(this), QStringLiteral("Edit4"));
    Edit4->setPlaceholderText(QStringLiteral("Drescição da transações"));
    SpeedButton1 = named(new QPushButton(QStringLiteral("Confirmar"), this), QStringLiteral("SpeedButton1"));
    SpeedButton2 = named(new QPushButton(QStringLiteral("Voltar"), this), QStringLiteral("SpeedButton2"));
    for (QPushButton *button : {SpeedButton1, SpeedButton2}) {
        button->setFlat(true);
        button->setMinimumWidth(110);
        button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #1f3b57; padding:5px;}"
                                             "QPushButton:hover,QPushButton:focus{background:#dbe6f0;}"));
    }
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    // One tick a second drives the clock in Label8 through Timer1Timer.
    Timer1->setInterval(1000);

    auto *body = new QGridLayout;
    body->setColumnStretch(1, 1);
    body->setColumnStretch(3, 1);
    // Puts a caption in the given column with the control to its right, spanning span columns, and
    // makes the caption the control's buddy.
    const auto field = [this, body](const QString &text, QWidget *control, int row, int column,
                                    int span = 1) {
        auto *label = caption(text, this);
        label->setBuddy(control);
        body->addWidget(label, row, column);
        body->addWidget(control, row, column + 1, 1, span);
    };
    body->addWidget(caption(QStringLiteral("Dados da Transações"), this, true), 0, 0, 1, 4);
    body->addWidget(caption(QStringLiteral("Origem:"), this, true), 1, 0, 1, 4);
    field(QStringLiteral("Para:"), ComboBox1, 2, 0);
    field(QStringLiteral("Empresa Origem:"), ComboBox2, 2, 2);
    field(QStringLiteral("Banco:"), ComboBox5, 3, 0);
    field(QStringLiteral("Conta:"), ComboBox6, 3, 2);
    field(QStringLiteral("Operação:"), ComboBox3, 4, 0);
    field(QStringLiteral("R$ Valor:"), Edit3, 4, 2);
    body->addWidget(Label8, 5, 0, 1, 4);
    body->addWidget(Label3, 6, 0);
    body->addWidget(Edit1, 6, 1);
    body->addWidget(caption(QStringLiteral("CPF/CNPJ:"), this), 6, 2);
    body->addWidget(Edit2, 6, 3);
    Label3->setBuddy(Edit1);
    body->addWidget(caption(QStringLiteral("Lista de (Fornecedor / Cliente / Funcionario):"), this), 7, 0, 1,
                    4);
    body->addWidget(DBGrid1, 8, 0, 1, 4);
    body->setRowStretch(8, 1);
    field(QStringLiteral("Descrição:"), Edit4, 9, 0, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);

    auto *content = new QVBoxLayout;
    content->addWidget(header);
    content->addLayout(numberRow);
    content->addLayout(body, 1);
    content->addLayout(buttons);

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addLayout(stripRow);
    auto *inner = new QWidget(this);
    inner->setLayout(content);
    window->addWidget(inner, 1);
    setTabChain({ComboBox1, ComboBox2, ComboBox5, ComboBox6, ComboBox3, Edit3, Edit1, Edit2, DBGrid1->view(),
                 Edit4, SpeedButton1, SpeedButton2});
    resize(574, 542);
}

void Tf_LancarTransacao::connectHandlers()
{
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    // Closing the screen cancels any counterparty search still in progress.
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, ui().guard([this] { ComboBox1Change(); }));
    // A change of bank (ComboBox5) and a change of operation (ComboBox3) both run ComboBox3Change,
    // which refills the accounts for the bank ComboBox5 shows.
    connect(ComboBox5, &QComboBox::currentTextChanged, this, ui().guard([this] { ComboBox3Change(); }));
    connect(ComboBox3, &QComboBox::currentTextChanged, this, ui().guard([this] { ComboBox3Change(); }));
    // textEdited fires only for the user's own typing, so the setText calls in DBGrid1CellClick
    // and carregaTransacao start no search.
    connect(Edit1, &QLineEdit::textEdited, this, ui().guard([this] { Edit1KeyUp(); }));
    connect(Edit2, &QLineEdit::textEdited, this, ui().guard([this] { Edit2KeyUp(); }));
    connect(DBGrid1, &DataGrid::rowClicked, this,
            [this](int row) { ui().guarded([this, row] { DBGrid1CellClick(row); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(SpeedButton1, &QPushButton::clicked, this, ui().guard([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, ui().guard([this] { SpeedButton2Click(); }));
    Label13->installEventFilter(this);
    Timer1->start();
}

bool Tf_LancarTransacao::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on the "X" label closes the screen, and returning true stops the event
    // there. Every other event goes on to Screen.
    if (watched == Label13 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ui().guarded([this] { Label13Click(); });
        return true;
    }
    return Screen::eventFilter(watched, event);
}

void Tf_LancarTransacao::hideEvent(QHideEvent *event)
{
    Screen::hideEvent(event);
    // Only a hide done by the program, such as close(), ends the session. A spontaneous hide, such
    // as minimising, keeps m_aberta, so the next activation keeps what was typed.
    if (!event->spontaneous())
        m_aberta = false;
}

void Tf_LancarTransacao::mostraNumero(qint64 numero)
{
    // Pads the number to twelve digits: 42 is shown as 000000000042.
    Label16->setText(QStringLiteral("%1").arg(numero, 12, 10, QLatin1Char('0')));
}

void Tf_LancarTransacao::FormActivate()
{
    const PostingStore store(conexao());
    // std::exchange reads and clears m_carregada in one step, so only the first activation after
    // carregaTransacao keeps the loaded screen.
    if (std::exchange(m_carregada, false)) {
        // The stored transaction was just put on the screen for a rewrite: it stays as loaded.
        m_aberta = true;
        return;
    }
    // Coming back from another window of the program keeps what was typed; a new posting asked
    // for while a rewrite is on the screen starts clean.
    const bool novoSobreEdicao = operacao == 0 && m_idTransacao != 0;
    if (m_aberta && !novoSobreEdicao) {
        // An open new posting reads its offered number again on each return; a rewrite keeps the
        // number of the stored transaction.
        if (operacao == 0)
            mostraNumero(store.offeredNumber());
        return;
    }
    m_aberta = true;
    // A fresh start is never a rewrite, so m_idTransacao goes back to 0. A rewrite shown again
    // after being closed, without a new carregaTransacao, also lands here, so its "Confirmar"
    // finds no transaction to update.
    m_idTransacao = 0;
    mostraNumero(store.offeredNumber());
    Edit3->clear();
    Edit1->clear();
    Edit2->clear();
    fecharLista();
    carregaComboBox();
    forgetTypedInput();
}

void Tf_LancarTransacao::carregaComboBox()
{
    const PostingStore store(conexao());
    preenche(ComboBox1, store.personKinds());
    preenche(ComboBox2, store.branches());
    preenche(ComboBox5, store.banks());
    // ComboBox6 is filled after ComboBox5, from the bank ComboBox5 now shows, because preenche's
    // blocker keeps ComboBox5 from triggering that refill itself.
    preenche(ComboBox6, store.accounts(ComboBox5->currentText()));
    preenche(ComboBox3, store.operationTypes());
}

void Tf_LancarTransacao::fecharLista()
{
    m_search->cancel();
    DBGrid1->clear();
    // With m_listaAberta false, lerLancamento refuses a typed name until a new search fills the
    // list.
    m_listaAberta = false;
}

void Tf_LancarTransacao::ComboBox1Change()
{
    static const QStringList rotulos = {QStringLiteral("Fornecedor"), QStringLiteral("Cliente"),
                                        QStringLiteral("Funcionario")};
    // Text that names no known kind leaves tipoPessoa and the captions as they were. The list is
    // closed in either case, since its rows belong to the earlier kind.
    const int posicao = tiposPessoa.indexOf(ComboBox1->currentText().toUpper());
    if (posicao >= 0) {
        Label3->setText(rotulos[posicao]);
        tipoPessoa = posicao;
        Edit1->setPlaceholderText(QStringLiteral("Nome do ") + rotulos[posicao]);
    }
    fecharLista();
}

void Tf_LancarTransacao::ComboBox3Change()
{
    // Reads the accounts of the bank whose text ComboBox5 shows; the operation in ComboBox3 plays
    // no part in it.
    preenche(ComboBox6, PostingStore(conexao()).accounts(ComboBox5->currentText()));
}

void Tf_LancarTransacao::Edit1KeyUp()
{
    pesquisa(CounterpartyField::Name, Edit1->text());
}

void Tf_LancarTransacao::Edit2KeyUp()
{
    pesquisa(CounterpartyField::Document, Edit2->text());
}

void Tf_LancarTransacao::pesquisa(CounterpartyField field, const QString &text)
{
    fecharLista();
    // Kind 1 (client) has no search, so the list stays closed and m_listaAberta stays false.
    if (tipoPessoa != 0 && tipoPessoa != 2)
        return; // there is no list of clients
    const CounterpartyKind kind = tipoPessoa == 0 ? CounterpartyKind::Supplier : CounterpartyKind::Employee;
    m_listaAberta = true;
    // The first lambda captures kind, field and text by value and builds a PostingStore on the
    // connection that BackgroundSearch hands it. The second puts the rows in the grid and selects
    // the first one, which lerLancamento takes as the recipient unless the user picks another.
    m_search->start(
        [=](const TConexao &worker) { return PostingStore(worker).counterparties(kind, field, text); },
        [this](const RecordSet &rows) {
            DBGrid1->setRecords(rows);
            DBGrid1->setCurrentRow(rows.rowCount() > 0 ? 0 : -1);
        });
}

void Tf_LancarTransacao::DBGrid1CellClick(int row)
{
    // A negative row changes nothing.
    if (row < 0)
        return;
    Edit1->setText(DBGrid1->text(row, QStringLiteral("NOME")));
    Edit2->setText(DBGrid1->text(row, QStringLiteral("CGC")));
    // The current row is what lerLancamento reads as the recipient's ID.
    DBGrid1->setCurrentRow(row);
}

void Tf_LancarTransacao::Timer1Timer()
{
    Label8->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

Posting Tf_LancarTransacao::lerLancamento() const
{
    // Typed values first: a refusal comes before any look-up or write.
    const Decimal digitado =
        TFuncoes::lerNumero(QStringLiteral("Valor"), Edit3->text().trimmed(),
                            Column{QStringLiteral("TRANSACOES"), QStringLiteral("VALOR")});
    const QString descricao =
        TFuncoes::lerTexto(QStringLiteral("Descrição"), TFormatacao::maiusculasAZ(Edit4->text()),
                           Column{QStringLiteral("TRANSACOES"), QStringLiteral("DESCRICAO")});
    // A typed name is accepted only when a search list is open, because the recipient's ID comes
    // from the grid's current row; clients have no list at all.
    if (!Edit1->text().isEmpty()) {
        if (tipoPessoa == 1)
            throw UserError(QStringLiteral("Não há cadastro de clientes para escolher: "
                                           "deixe o nome do destinatário em branco."));
        if (!m_listaAberta)
            throw UserError(QStringLiteral("Pesquise o destinatário pelo nome ou pelo CPF/CNPJ "
                                           "e escolha-o na lista."));
    }

    const PostingStore store(conexao());
    Posting posting;
    // Branch, bank and account are looked up by the text their lists show, not by an index.
    posting.filial = store.branchCode(ComboBox2->currentText());
    posting.banco = store.bankId(ComboBox5->currentText());
    posting.conta = store.accountId(ComboBox6->currentText());
    const std::optional<OperationType> tipo = store.operationType(ComboBox3->currentText());
    // An unknown operation type is written as a null qint64 rather than stopping here; the
    // recipient kind below is treated the same way.
    posting.tipoOperacao = tipo ? QVariant(tipo->id) : QVariant(QMetaType::fromType<qint64>());
    const std::optional<qint64> pessoa = store.personKind(ComboBox1->currentText());
    posting.tipoDestinatario = pessoa ? QVariant(*pessoa) : QVariant(QMetaType::fromType<qint64>());
    if (Edit1->text().isEmpty()) {
        // No name means no recipient, and 0 is written as its ID.
        posting.idDestinatario = qint64(0);
    } else {
        const int row = DBGrid1->currentRow();
        // A typed name with no selected row writes a null ID.
        posting.idDestinatario =
            row < 0 ? QVariant(QMetaType::fromType<qint64>()) : DBGrid1->value(row, QStringLiteral("ID"));
    }
    posting.data = QDateTime::currentDateTime();
    // A debit type makes the amount negative: an amount of 150 is written as -150. A zero amount
    // keeps no sign, so no -0 is written, and an unknown type (tipo empty) leaves the amount as
    // read.
    const bool negativo = tipo && tipo->debit() && digitado.toDouble() != 0;
    posting.valor = negativo ? Decimal::fromPlainText(QLatin1Char('-') + digitado.text()) : digitado;
    posting.descricao = descricao;
    return posting;
}

void Tf_LancarTransacao::Grava()
{
    const Posting posting = lerLancamento();
    const qint64 numero = PostingStore(conexao()).insert(posting);
    // The number offered may have been taken by another user meanwhile: the stored one is shown.
    mostraNumero(numero);
    forgetTypedInput();
    ui().showMessage(QStringLiteral("Registro Salvo com Sucesso !\nTransação nº %1").arg(Label16->text()));
}

bool Tf_LancarTransacao::EditaRegistro()
{
    // The type is stored too, so that the amount's sign and the type always agree.
    const Posting posting = lerLancamento();
    // A missing ID (0 after a fresh activation) and an update that finds no row end in the same
    // warning. false is returned, so SpeedButton1Click neither refreshes the ledger nor closes.
    if (m_idTransacao <= 0 || !PostingStore(conexao()).update(m_idTransacao, posting)) {
        ui().message(atencao, QStringLiteral("Nenhuma transação selecionada para alterar: nada foi gravado."),
                     QMessageBox::Warning, QMessageBox::Ok);
        return false;
    }
    forgetTypedInput();
    ui().showMessage(QStringLiteral("Registro Alterado com Sucesso !"));
    return true;
}

// "Confirmar"
void Tf_LancarTransacao::SpeedButton1Click()
{
    // While a search runs, fecharLista has emptied the grid, so the recipient would be read from
    // an empty list. Confirming is refused until the rows arrive.
    if (m_search->busy()) {
        ui().message(atencao,
                     QStringLiteral("Aguarde o fim da pesquisa do destinatário e confirme novamente."),
                     QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    // If lerLancamento throws a UserError inside Grava or EditaRegistro, the lines below never
    // run, so the screen stays open for the user to correct it.
    if (operacao == 0)
        Grava();
    else if (operacao == 1 && !EditaRegistro())
        return;
    // The ledger runs its last filter again, so the new or changed posting shows there.
    registry().f_TransacoesFinanceira->refreshDados();
    close();
}

// "Voltar"
void Tf_LancarTransacao::SpeedButton2Click()
{
    close();
}

// "X"
void Tf_LancarTransacao::Label13Click()
{
    close();
}

void Tf_LancarTransacao::carregaTransacao(qint64 idTransacao)
{
    const PostingStore store(conexao());
    m_idTransacao = idTransacao;
    fecharLista();
    // The lists are filled first, so that the stored values below can be chosen from them.
    carregaComboBox();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    const std::optional<StoredPosting> stored = store.posting(idTransacao);
    mostraNumero(idTransacao);
    // Set even when nothing was found, so the next activation keeps this screen as it is rather
    // than clearing it.
    m_carregada = true;
    if (!stored)
        return; // "Confirmar" tells that there is nothing to rewrite
    mostra(ComboBox2, stored->filial);
    mostra(ComboBox5, stored->banco);
    // The account list depends on the bank, so it is refilled for the stored bank before the
    // stored account is chosen.
    preenche(ComboBox6, store.accounts(stored->banco));
    mostra(ComboBox6, stored->conta);
    mostra(ComboBox3, stored->operacao);
    // Shown as the absolute value with a comma, so -150.5 appears as 150,50; lerLancamento gives
    // the amount its sign again from the operation type.
    Edit3->setText(
        QString::number(qAbs(stored->valor.toDouble()), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    Edit4->setText(stored->descricao);
    if (!stored->pessoa.isEmpty()) {
        mostra(ComboBox1, stored->pessoa);
        const QSignalBlocker quiet(ComboBox1);
        // Called directly to set tipoPessoa, Label3 and the placeholder for the stored kind. It
        // also closes the list, which is why the recipient's row is loaded only afterwards.
        ComboBox1Change();
    }
    const qint64 tipo = stored->tipoDestinatario.toLongLong();
    const qint64 id = stored->idDestinatario.toLongLong();
    // Stored recipient kinds 1 and 3 are read here as supplier and employee, and an ID of 0 means
    // there is no recipient.
    if ((tipo == 1 || tipo == 3) && id != 0) {
        Query row =
            store.counterparty(tipo == 1 ? CounterpartyKind::Supplier : CounterpartyKind::Employee, id);
        DBGrid1->load(row);
        if (DBGrid1->rowCount() > 0) {
            // The loaded row counts as an open list, so "Confirmar" accepts the shown name and
            // takes its ID from row 0.
            m_listaAberta = true;
            DBGrid1->setCurrentRow(0);
            Edit1->setText(DBGrid1->text(0, QStringLiteral("NOME")));
            Edit2->setText(DBGrid1->text(0, QStringLiteral("CGC")));
        }
    }
    forgetTypedInput();
}
