/*
 * Lists the bank transactions in panels and filters them by period, operation type, transaction
 * number or branch. Every filter goes through consulta, which keeps it in m_filter and runs
 * LedgerStore::transactions on a BackgroundSearch. refreshDados runs that filter again, and
 * "Imprimir" prints the rows of the same filter. "Novo" and "Editar" set operacao on the shared
 * Tf_LancarTransacao, and for "Editar" also load the selected transaction, before showing it
 * beside this screen; that screen calls refreshDados after it writes. FormActivate resets the
 * period and the operation-type list on each activation without querying again.
 */
#include "Tf_TransacoesFinanceira.h"

#include "LedgerReport.h"
#include "app/ScreenRegistry.h"
#include "common/ActivationWatcher.h"
#include "common/BackgroundSearch.h"
#include "common/DateEdit.h"
#include "common/RecordPanelList.h"
#include "common/SearchProgress.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UserError.h"
#include "common/uFuncoes.h"
#include "reports/ReportProgress.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

namespace {

// The panels' fields with the heads above them; each panel's labels carry the names below.
const QList<GridColumn> panelFields{
    {QStringLiteral("IDTRANSACOES"), QStringLiteral("ID"), 60},
    {QStringLiteral("FILIAL"), QStringLiteral("Filial"), 45},
    {QStringLiteral("DATA"), QStringLiteral("Movimentação"), 135, ColumnKind::DateTime},
    {QStringLiteral("TIPOOPERACAO"), QStringLiteral("Op"), 160},
    {QStringLiteral("CONTA"), QStringLiteral("Conta"), 170},
    {QStringLiteral("DESTINATARIO"), QStringLiteral("Destino"), 210},
    {QStringLiteral("VALOR"), QStringLiteral("R$ Valor"), 100, ColumnKind::Number},
};
// Matched by position: panelLabels[i] names the label of panelFields[i], so both lists must keep
// the same length and order.
const QStringList panelLabels{QStringLiteral("lblID"),    QStringLiteral("lblFilial"),
                              QStringLiteral("lblData"),  QStringLiteral("lblTipo"),
                              QStringLiteral("lblConta"), QStringLiteral("lblDestino"),
                              QStringLiteral("lblValor")};

template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *push = named(new QPushButton(caption, parent), name);
    push->setFlat(true);
    push->setCursor(Qt::PointingHandCursor);
    return push;
}

} // namespace

Tf_TransacoesFinanceira::Tf_TransacoesFinanceira(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_TransacoesFinanceira"), QStringLiteral("Transações Bancária")),
      m_store(conexao()), m_search(new BackgroundSearch(ui, this, conexao()))
{
    buildLayout();
    connectHandlers();
    // The first opening lists every transaction, whatever the pickers show.
    consulta(LedgerFilter::all());
}

void Tf_TransacoesFinanceira::buildLayout()
{
    auto *titulo = named(new QLabel(QStringLiteral("Vantrel"), this), QStringLiteral("lblTitulo"));
    QFont bold = titulo->font();
    bold.setBold(true);
    titulo->setFont(bold);
    Label6 = named(new QLabel(QStringLiteral("X"), this), QStringLiteral("Label6"));
    Label6->setFont(bold);
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setToolTip(QStringLiteral("Fechar"));
    auto *strip = new QHBoxLayout;
    strip->addWidget(titulo);
    strip->addStretch();
    strip->addWidget(Label6);

    auto *cabecalho = named(new QLabel(QStringLiteral("Transações Financeira Bancarias"), this),
                            QStringLiteral("lblCabecalho"));
    QFont big = cabecalho->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    cabecalho->setFont(big);

    DateTimePicker1 = named(new DateEdit(this), QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = named(new DateEdit(this), QStringLiteral("DateTimePicker2"));
    DateTimePicker1->setProperty("caption", QStringLiteral("Periodo"));
    DateTimePicker2->setProperty("caption", QStringLiteral("Periodo"));
    Edit1 = named(new QLineEdit(this), QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Transação"));
    Edit1->setMaximumWidth(110);
    Edit2 = named(new QLineEdit(this), QStringLiteral("Edit2"));
    Edit2->setPlaceholderText(QStringLiteral("Fantasia Filial"));
    Edit2->setMaximumWidth(130);
    ComboBox1 = named(new QComboBox(this), QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setPlaceholderText(QStringLiteral("Tipo Operação"));
    ComboBox1->setMinimumWidth(200);
    SpeedButton1 = button(QStringLiteral("SpeedButton1"), QStringLiteral("Todos"), this);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton6 = button(QStringLiteral("SpeedButton6"), QStringLiteral("Imprimir"), this);
    SpeedButton5 = button(QStringLiteral("SpeedButton5"), QStringLiteral("Novo"), this);
    SpeedButton2 = button(QStringLiteral("SpeedButton2"), QStringLiteral("Editar"), this);
    SpeedButton4 = button(QStringLiteral("SpeedButton4"), QStringLiteral("Excluir"), this);

    auto *periodoLabel = new QLabel(QStringLiteral("Periodo:"), this);
    periodoLabel->setBuddy(DateTimePicker1);
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(periodoLabel);
    filtros->addWidget(DateTimePicker1);
    filtros->addWidget(new QLabel(QStringLiteral("a"), this));
    filtros->addWidget(DateTimePicker2);
    filtros->addSpacing(12);
    filtros->addWidget(Edit1);
    filtros->addWidget(Edit2);
    filtros->addWidget(ComboBox1);
    filtros->addWidget(SpeedButton1);
    filtros->addStretch();
    filtros->addWidget(SpeedButton6);

    DBCtrlGrid1 = named(new RecordPanelList(this), QStringLiteral("DBCtrlGrid1"));
    // Twelve panels are shown, and the loop below names the field labels of each one.
    DBCtrlGrid1->setPanelCount(12);
    DBCtrlGrid1->setFields(panelFields);
    for (int panel = 0; panel < DBCtrlGrid1->panelCount(); ++panel)
        for (int f = 0; f < panelFields.size(); ++f)
            DBCtrlGrid1->label(panel, panelFields.at(f).field)->setObjectName(panelLabels.at(f));

    auto *acoes = new QHBoxLayout;
    acoes->addStretch();
    acoes->addWidget(SpeedButton5);
    acoes->addWidget(SpeedButton2);
    acoes->addWidget(SpeedButton4);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(cabecalho);
    layout->addLayout(filtros);
    // SearchProgress follows m_search, the same search that fills the panels.
    layout->addWidget(new SearchProgress(m_search, this));
    layout->addWidget(DBCtrlGrid1, 1);
    layout->addLayout(acoes);
    setTabChain({DateTimePicker1, DateTimePicker2, Edit1, Edit2, ComboBox1, SpeedButton1, SpeedButton6,
                 DBCtrlGrid1, SpeedButton5, SpeedButton2, SpeedButton4});
    resize(1010, 560);
}

void Tf_TransacoesFinanceira::connectHandlers()
{
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    Label6->installEventFilter(this);
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    connect(SpeedButton1, &QPushButton::clicked, this, ui().guard([this] { SpeedButton1Click(); }));
    connect(SpeedButton6, &QPushButton::clicked, this, ui().guard([this] { SpeedButton6Click(); }));
    connect(SpeedButton5, &QPushButton::clicked, this, ui().guard([this] { SpeedButton5Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, ui().guard([this] { SpeedButton2Click(); }));
    connect(SpeedButton4, &QPushButton::clicked, this, ui().guard([this] { SpeedButton4Click(); }));
    // Only the user's own typing and picking filter: filling or emptying the fields does not.
    connect(ComboBox1, &QComboBox::textActivated, this, ui().guard([this] { ComboBox1Change(); }));
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, ui().guard([this] { ComboBox1Change(); }));
    connect(Edit1, &QLineEdit::textEdited, this, ui().guard([this] { Edit1KeyUp(); }));
    connect(Edit2, &QLineEdit::textEdited, this, ui().guard([this] { Edit2KeyUp(); }));
}

bool Tf_TransacoesFinanceira::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on the "X" label closes the screen. The event still goes on to
    // Screen::eventFilter afterwards.
    if (watched == Label6 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ui().guarded([this] { Label6Click(); });
    return Screen::eventFilter(watched, event);
}

void Tf_TransacoesFinanceira::consulta(const LedgerFilter &filter)
{
    // The filter is stored before the search starts, so refreshDados and "Imprimir" use it even
    // while its rows are still being read.
    m_filter = filter;
    // The query lambda captures filter by value and builds its own LedgerStore on the connection
    // it is handed; only the result callback touches the panels.
    m_search->start([filter](const TConexao &worker) { return LedgerStore(worker).transactions(filter); },
                    [this](const RecordSet &rows) { DBCtrlGrid1->setRecords(rows); });
}

void Tf_TransacoesFinanceira::refreshDados()
{
    consulta(m_filter);
}

std::pair<QDate, QDate> Tf_TransacoesFinanceira::periodo() const
{
    const QDate inicio = DateTimePicker1->date();
    const QDate fim = DateTimePicker2->date();
    // If either date is empty, every filter that needs the period is refused before any query
    // runs.
    if (inicio.isNull() || fim.isNull())
        throw UserError(QStringLiteral("Informe as duas datas do Periodo."));
    return {inicio, fim};
}

void Tf_TransacoesFinanceira::FormActivate()
{
    const QDate hoje = QDate::currentDate();
    // Each activation resets the period to the current month up to today: on the 18th it runs from
    // the 1st to the 18th.
    DateTimePicker1->setDate(QDate(hoje.year(), hoje.month(), 1));
    DateTimePicker2->setDate(hoje);
    // Refilling the list emits no filtering signal, so the panels keep their last filter until the
    // user filters again.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(m_store.operationTypes());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

// "Todos": the period, with the other filters emptied.
void Tf_TransacoesFinanceira::SpeedButton1Click()
{
    const auto [inicio, fim] = periodo();
    // The query starts before the fields are emptied. Emptying them in code emits neither
    // textActivated nor textEdited, so no other filter replaces this one.
    consulta(LedgerFilter::period(inicio, fim));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    Edit1->clear();
    Edit2->clear();
}

void Tf_TransacoesFinanceira::ComboBox1Change()
{
    const auto [inicio, fim] = periodo();
    consulta(LedgerFilter::periodAndType(inicio, fim, ComboBox1->currentText()));
}

void Tf_TransacoesFinanceira::Edit1KeyUp()
{
    if (Edit1->text().isEmpty()) {
        SpeedButton1Click();
        return;
    }
    // Each edit filters by the number typed so far: typing 4 and then 42 queries number 4 and then
    // number 42.
    consulta(LedgerFilter::number(TFuncoes::lerInteiro(QStringLiteral("Transação"), Edit1->text())));
}

void Tf_TransacoesFinanceira::Edit2KeyUp()
{
    if (Edit2->text().isEmpty()) {
        SpeedButton1Click();
        return;
    }
    consulta(LedgerFilter::branch(TFuncoes::lerInteiro(QStringLiteral("Filial"), Edit2->text())));
}

std::optional<qint64> Tf_TransacoesFinanceira::selecionada()
{
    const int row = DBCtrlGrid1->currentRow();
    if (row < 0) {
        ui().message(QStringLiteral("Atenção !"), QStringLiteral("Nenhuma transação selecionada !"),
                     QMessageBox::Warning, QMessageBox::Ok);
        return std::nullopt;
    }
    // The number is listed with leading zeros; the stored one is the same number.
    return DBCtrlGrid1->value(row, QStringLiteral("IDTRANSACOES")).toString().toLongLong();
}

// "Novo"
void Tf_TransacoesFinanceira::SpeedButton5Click()
{
    Tf_LancarTransacao *lancamento = registry().f_LancarTransacao;
    // operacao is set before the screen is shown, so that its FormActivate treats this as a new
    // posting.
    lancamento->operacao = 0;
    ui().showModeless(lancamento, this);
}

// "Editar"
void Tf_TransacoesFinanceira::SpeedButton2Click()
{
    const std::optional<qint64> id = selecionada();
    if (!id)
        return;
    Tf_LancarTransacao *lancamento = registry().f_LancarTransacao;
    // operacao and carregaTransacao both come before showModeless, so the activation finds
    // m_carregada set and keeps the loaded values.
    lancamento->operacao = 1;
    lancamento->carregaTransacao(*id);
    ui().showModeless(lancamento, this);
}

// "Excluir"
void Tf_TransacoesFinanceira::SpeedButton4Click()
{
    const std::optional<qint64> id = selecionada();
    if (!id)
        return;
    // Only Ok goes on; any other answer leaves the transaction as it is.
    if (ui().message(QStringLiteral("Atenção !"), QStringLiteral("Deseja realmente excluir a transação ?"),
                     QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    if (m_store.deleteTransaction(*id))
        ui().showMessage(QStringLiteral("Transação Excluido com Sucesso !"));
    else
        ui().message(QStringLiteral("Atenção !"),
                     QStringLiteral("A transação não foi encontrada: outro usuário pode tê-la excluído."),
                     QMessageBox::Warning, QMessageBox::Ok);
    // The list is refreshed after either outcome, so a transaction that no longer exists
    // disappears from it.
    refreshDados();
}

// "Imprimir": what the list shows, grouped by bank and account.
void Tf_TransacoesFinanceira::SpeedButton6Click()
{
    // Read at once, not through the background search, using the filter of the last query.
    const RecordSet rows = m_store.printedRows(m_filter);
    if (rows.rowCount() == 0) {
        ui().message(QStringLiteral("Atenção !"), QStringLiteral("Não foi encontrado registro !"),
                     QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    // A year of postings runs to thousands of pages.
    const std::optional<report::ReportDocument> document =
        report::layOutShowingProgress(report::ledgerReport(rows, QDateTime::currentDateTime()), this);
    // When layOutShowingProgress gives back no document, nothing is shown.
    if (document)
        ui().showReport(*document, this);
}

void Tf_TransacoesFinanceira::Label6Click()
{
    close();
}
