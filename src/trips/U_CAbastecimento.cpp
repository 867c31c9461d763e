/*
 * Searches fuelings by branch and period and lists them in a grid; it also opens the fueling entry
 * screen for a new fueling that belongs to no trip. The branch code is optional: leaving its field
 * puts the branch's name beside it, and an empty code searches with no branch. The query runs
 * through BackgroundSearch on a worker connection, using the filter values taken when Pesquisar is
 * pressed. The result replaces the grid's rows, and closing the screen cancels a running search.
 */
#include "U_CAbastecimento.h"

#include "PeriodFilter.h"
#include "app/ScreenRegistry.h"
#include "common/ActivationWatcher.h"
#include "common/BackgroundSearch.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/SearchProgress.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/uFuncoes.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

namespace {

// The other fields of the result stay hidden.
const QList<GridColumn> fuelingColumns{
    {QStringLiteral("IDABS"), QStringLiteral("Abs"), 50, ColumnKind::Integer},
    {QStringLiteral("IDVIAGEM"), QStringLiteral("Viagem"), 60, ColumnKind::Integer},
    {QStringLiteral("CODFILIAL"), QStringLiteral("Filial"), 50, ColumnKind::Integer},
    {QStringLiteral("DATA"), QStringLiteral("Data"), 85, ColumnKind::Date},
    {QStringLiteral("VEICULO"), QStringLiteral("Veiculo"), 140},
    {QStringLiteral("PLACA"), QStringLiteral("Placa"), 80},
    {QStringLiteral("HODOMETRO"), QStringLiteral("Hodometro"), 95, ColumnKind::Distance},
    {QStringLiteral("QTDE"), QStringLiteral("Qtde"), 70, ColumnKind::Number},
    {QStringLiteral("NUMDOC"), QStringLiteral("Documento"), 80, ColumnKind::Integer},
    {QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("Pago com Adiantamento"), 160},
    {QStringLiteral("VALORTOTAL"), QStringLiteral("R$ Total"), 95, ColumnKind::Number},
    {QStringLiteral("COMBUSTIVAL"), QStringLiteral("Combustivel"), 100},
    {QStringLiteral("IDFORNEC"), QStringLiteral("Cod.Fornec"), 75, ColumnKind::Integer},
    {QStringLiteral("FANTASIA"), QStringLiteral("Fornecedor"), 160},
};

} // namespace

Tf_CAbastecimento1::Tf_CAbastecimento1(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_CAbastecimento1"), QStringLiteral("Abastecimento")),
      m_store(conexao()), m_search(new BackgroundSearch(ui, this, conexao()))
{
    buildLayout();
    connectHandlers();
}

void Tf_CAbastecimento1::buildLayout()
{
    const PeriodFilter filter(this);
    edtFilial = filter.edtFilial;
    edtFantasia = filter.edtFantasia;
    Data1 = filter.Data1;
    data2 = filter.data2;
    cxButton1 = new QPushButton(QStringLiteral("Pesquisar"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("Novo Abastecimento"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns(fuelingColumns);
    cxGrid1->setColumnsFitContents(true);

    QHBoxLayout *filters = filter.row;
    filters->addWidget(cxButton1);
    filters->addStretch();
    filters->addWidget(cxButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(new SearchProgress(m_search, this));
    layout->addWidget(cxGrid1, 1);
    setTabChain({edtFilial, edtFantasia, Data1, data2, cxButton1, cxButton2, cxGrid1->view()});
    resize(1240, 560);
}

void Tf_CAbastecimento1::connectHandlers()
{
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    edtFilial->installEventFilter(this);
    // A search still running when the screen closes is cancelled.
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(cxButton2, &QPushButton::clicked, this, ui().guard([this] { cxButton2Click(); }));
}

bool Tf_CAbastecimento1::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed; the base filter still decides whether it is consumed.
    if (watched == edtFilial && event->type() == QEvent::FocusOut)
        ui().guarded([this] { edtFilialExit(); });
    return Screen::eventFilter(watched, event);
}

void Tf_CAbastecimento1::FormActivate()
{
    // Both ends of the period become today whenever FormActivate runs, so a period typed before is
    // replaced.
    Data1->setDate(QDate::currentDate());
    data2->setDate(QDate::currentDate());
}

void Tf_CAbastecimento1::edtFilialExit()
{
    consultaFilial();
}

void Tf_CAbastecimento1::consultaFilial()
{
    // A refused code leaves no name of an earlier branch beside it.
    edtFantasia->clear();
    if (const std::optional<qint64> codigo =
            TFuncoes::lerInteiroOpcional(QStringLiteral("Filial"), edtFilial->text()))
        edtFantasia->setText(m_store.branchName(*codigo));
}

void Tf_CAbastecimento1::cxButton1Click()
{
    // A field holding only spaces counts as no branch.
    if (edtFilial->text().trimmed().isEmpty())
        consulta();
    else
        consultacomFilial();
}

void Tf_CAbastecimento1::consulta()
{
    pesquisa(std::nullopt);
}

void Tf_CAbastecimento1::consultacomFilial()
{
    pesquisa(TFuncoes::lerInteiroOpcional(QStringLiteral("Filial"), edtFilial->text()));
}

void Tf_CAbastecimento1::pesquisa(std::optional<qint64> filial)
{
    const QDate inicio = Data1->date();
    const QDate fim = data2->date();
    // Dates and branch are copied into the worker lambda, so the search uses the values from the
    // click even if the fields change while it runs. A filial with no value is the search without
    // a branch.
    m_search->start(
        [=](const TConexao &worker) { return TripSearchStore(worker).fuelings(filial, inicio, fim); },
        [this](const RecordSet &fuelings) { cxGrid1->setRecords(fuelings); });
}

void Tf_CAbastecimento1::cxButton2Click()
{
    Tf_Abastecimento *abastecimento = registry().f_Abastecimento;
    // Mode 0 is an individual fueling, with its branch chosen from cbFilial.
    abastecimento->codoperacao = 0;
    abastecimento->carregaFilial();
    abastecimento->carregaCombustivel();
    abastecimento->carregaFunc();
    abastecimento->carregaFornec();
    // A fueling outside a trip has no advance to pay from, so the box is disabled here and
    // unchecked after limpacampos.
    abastecimento->ckPago->setEnabled(false);
    // Other callers may disable branch and plate. showEvent starts focus at cbFilial only when it
    // is enabled.
    abastecimento->cbFilial->setEnabled(true);
    abastecimento->edtPlaca->setEnabled(true);
    // Cleared after loading, because filling an empty QComboBox selects its first item.
    abastecimento->limpacampos();
    abastecimento->ckPago->setChecked(false);
    ui().showModal(abastecimento, this);
}
