#include "U_ViagemPesquisa.h"

#include "PeriodFilter.h"
#include "TripStatement.h"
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

const QList<GridColumn> tripColumns{
    {QStringLiteral("IDVIAGEM"), QStringLiteral("Id. Viagem"), 75, ColumnKind::Integer},
    {QStringLiteral("CODFILIAL"), QStringLiteral("Codigo"), 60, ColumnKind::Integer},
    {QStringLiteral("FANTASIA"), QStringLiteral("Filial"), 150},
    {QStringLiteral("PLACA"), QStringLiteral("Placa"), 80},
    {QStringLiteral("CODFUNC"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("NOME"), QStringLiteral("Motorista"), 170},
    {QStringLiteral("VLFRETE"), QStringLiteral("Valor Frete"), 110, ColumnKind::Money},
    {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 75},
    {QStringLiteral("DATASAIDA"), QStringLiteral("Data Saida"), 85, ColumnKind::Date},
    {QStringLiteral("KMSAIDA"), QStringLiteral("Km Saida"), 90, ColumnKind::Distance},
    {QStringLiteral("DATAENTRADA"), QStringLiteral("Data Entrada"), 90, ColumnKind::Date},
    {QStringLiteral("KMENTRADA"), QStringLiteral("Km Entrada"), 90, ColumnKind::Distance},
    {QStringLiteral("DATAADIANTAMENTO"), QStringLiteral("Data Adiantamento"), 120, ColumnKind::Date},
    {QStringLiteral("VALORADIANTAMENTO"), QStringLiteral("Valor Adiantamteno"), 130, ColumnKind::Money},
    {QStringLiteral("VALORGASTO"), QStringLiteral("Valor Gasto"), 110, ColumnKind::Money, false, true},
    {QStringLiteral("DATAACERTO"), QStringLiteral("Data Acerto"), 90, ColumnKind::Date},
    {QStringLiteral("DATAACERTO_1"), {}, 90, ColumnKind::Date, true},
    {QStringLiteral("TOTALABASTECIMENTO"), QStringLiteral("Total Em Abastecimento"), 155, ColumnKind::Money,
     false, true},
    {QStringLiteral("TOTALDESPESA"), QStringLiteral("Total Em Despesa"), 130, ColumnKind::Money, false, true},
    {QStringLiteral("TOTALGASTOVIAGEM"), QStringLiteral("Total Abastecimento e Despesa"), 150,
     ColumnKind::Money, true, true},
    {QStringLiteral("OBS"), {}, 220},
};

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(name);
    return push;
}

// A field of the only row of a statement's result as an edit receives it; empty without a row.
QString editText(const RecordSet &records, const QString &field, ColumnKind kind)
{
    return records.rowCount() == 0 ? QString() : cellformat::edit(kind, records.value(0, field));
}

// A money field of that row as the trip record's read-only totals show it: like the grids.
QString shownText(const RecordSet &records, const QString &field)
{
    return records.rowCount() == 0 ? QString()
                                   : cellformat::display(ColumnKind::Money, records.value(0, field));
}

} // namespace

Tf_ViagemPesquisa::Tf_ViagemPesquisa(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_ViagemPesquisa"), QStringLiteral("Viagem")), m_store(conexao()),
      m_search(new BackgroundSearch(ui, this, conexao()))
{
    setWindowState(Qt::WindowMaximized);
    buildLayout();
    connectHandlers();
}

void Tf_ViagemPesquisa::buildLayout()
{
    const PeriodFilter filter(this);
    edtFilial = filter.edtFilial;
    edtFantasia = filter.edtFantasia;
    Data1 = filter.Data1;
    data2 = filter.data2;
    cxButton1 = button(QStringLiteral("cxButton1"), QStringLiteral("Consultar"), this);
    cxButton2 = button(QStringLiteral("cxButton2"), QStringLiteral("Imprimir"), this);
    cxButton3 = button(QStringLiteral("cxButton3"), QStringLiteral("Nova Viagem"), this);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns(tripColumns);
    cxGrid1->sortBy(QStringLiteral("DATAACERTO"));

    QHBoxLayout *filters = filter.row;
    filters->addWidget(cxButton1);
    filters->addStretch();
    filters->addWidget(cxButton3);
    filters->addWidget(cxButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(new SearchProgress(m_search, this));
    layout->addWidget(cxGrid1, 1);
    setTabChain({edtFilial, edtFantasia, Data1, data2, cxButton1, cxButton3, cxButton2, cxGrid1->view()});
    resize(1024, 600);
}

void Tf_ViagemPesquisa::connectHandlers()
{
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    edtFilial->installEventFilter(this);
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(cxButton2, &QPushButton::clicked, this, ui().guard([this] { cxButton2Click(); }));
    connect(cxButton3, &QPushButton::clicked, this, ui().guard([this] { cxButton3Click(); }));
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this,
            ui().guard([this] { cxGrid1DBTableView1CellDblClick(); }));
}

bool Tf_ViagemPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtFilial && event->type() == QEvent::FocusOut)
        ui().guarded([this] { edtFilialExit(); });
    return Screen::eventFilter(watched, event);
}

void Tf_ViagemPesquisa::FormActivate()
{
    Data1->setDate(QDate::currentDate());
    data2->setDate(QDate::currentDate());
}

void Tf_ViagemPesquisa::edtFilialExit()
{
    // A refused code leaves no name of an earlier branch beside it.
    edtFantasia->clear();
    if (const std::optional<qint64> codigo =
            TFuncoes::lerInteiroOpcional(QStringLiteral("Filial"), edtFilial->text()))
        edtFantasia->setText(m_store.branchName(*codigo));
}

void Tf_ViagemPesquisa::cxButton1Click()
{
    consulta();
}

void Tf_ViagemPesquisa::consulta()
{
    const std::optional<qint64> filial =
        TFuncoes::lerInteiroOpcional(QStringLiteral("Filial"), edtFilial->text());
    const QDate inicio = Data1->date();
    const QDate fim = data2->date();
    m_search->start(
        [=](const TConexao &worker) { return TripSearchStore(worker).trips(filial, inicio, fim); },
        [this](const RecordSet &trips) { cxGrid1->setRecords(trips); });
}

void Tf_ViagemPesquisa::consuotaPorcodviagem(const QString &idViagem)
{
    const qint64 id = idViagem.toLongLong();
    m_search->start([id](const TConexao &worker) { return TripSearchStore(worker).trip(id); },
                    [this](const RecordSet &trip) { cxGrid1->setRecords(trip); });
}

std::optional<qint64> Tf_ViagemPesquisa::selectedTrip() const
{
    const int row = cxGrid1->currentRow();
    if (row < 0)
        return std::nullopt;
    return cxGrid1->value(row, QStringLiteral("IDVIAGEM")).toLongLong();
}

QString Tf_ViagemPesquisa::selectedText(const QString &field) const
{
    const int row = cxGrid1->currentRow();
    return row < 0 ? QString() : cxGrid1->text(row, field);
}

void Tf_ViagemPesquisa::consultaAdiantamento()
{
    const std::optional<qint64> id = selectedTrip();
    if (!id) {
        m_adiantamento = {};
        return;
    }
    Query advance = m_store.advance(*id);
    m_adiantamento = RecordSet::read(advance);
}

void Tf_ViagemPesquisa::consultaMovimentacao()
{
    const std::optional<qint64> id = selectedTrip();
    if (!id) {
        m_movimenta = {};
        return;
    }
    Query movement = m_store.movement(*id);
    m_movimenta = RecordSet::read(movement);
}

void Tf_ViagemPesquisa::editaviagem()
{
    Tf_CadastrodeViagem *viagem = registry().f_CadastrodeViagem;
    viagem->edtFilial->setText(selectedText(QStringLiteral("CODFILIAL")));
    viagem->edtFantasia->setText(selectedText(QStringLiteral("FANTASIA")));
    viagem->edtPlaca->setText(selectedText(QStringLiteral("PLACA")));
    viagem->edtVeiculo->setText(selectedText(QStringLiteral("VEICULO")));
    viagem->cbSituacao->setCurrentText(selectedText(QStringLiteral("SITUACAO")));
    viagem->cbMotorista->setCurrentText(selectedText(QStringLiteral("NOME")));
    viagem->edtRota->setText(selectedText(QStringLiteral("ROTA")));
    viagem->edtObserveViagem->setText(selectedText(QStringLiteral("OBS")));
    viagem->edtValorFrete->setText(TFuncoes::retornaBrancoSeZero(selectedText(QStringLiteral("VLFRETE"))));

    consultaAdiantamento();
    viagem->dtAdiantamento->setText(
        editText(m_adiantamento, QStringLiteral("DATAADIANTAMENTO"), ColumnKind::Date));
    viagem->edtValorAdiantamento->setText(
        editText(m_adiantamento, QStringLiteral("VALORADIANTAMENTO"), ColumnKind::Money));
    const bool gastou = !TFuncoes::retornaBrancoSeZero(
                             editText(m_adiantamento, QStringLiteral("VLTOTALGASTO"), ColumnKind::Money))
                             .isEmpty();
    viagem->edtValorGasto->setText(gastou ? shownText(m_adiantamento, QStringLiteral("VLTOTALGASTO"))
                                          : QString());
    viagem->edtValorRestante->setText(shownText(m_adiantamento, QStringLiteral("VLRESTANTE")));
    viagem->edtObservacaoAdiantamento->setText(
        editText(m_adiantamento, QStringLiteral("OBS"), ColumnKind::Text));
    viagem->edtDataAcerto->setText(editText(m_adiantamento, QStringLiteral("DATAACERTO"), ColumnKind::Date));

    consultaMovimentacao();
    viagem->dataSaida->setText(editText(m_movimenta, QStringLiteral("DATASAIDA"), ColumnKind::Date));
    viagem->cbPortariaSaida->setCurrentText(
        editText(m_movimenta, QStringLiteral("PORTARIASAIDA"), ColumnKind::Text));
    viagem->cbPortariaEntrada->setCurrentText(
        editText(m_movimenta, QStringLiteral("PORTARIAENTRADA"), ColumnKind::Text));
    viagem->edtKmSaida->setText(editText(m_movimenta, QStringLiteral("KMSAIDA"), ColumnKind::Number));
    viagem->edtKmEntrada->setText(TFuncoes::retornaBrancoSeZero(
        editText(m_movimenta, QStringLiteral("KMENTRADA"), ColumnKind::Number)));
    viagem->dataEntrada->setText(editText(m_movimenta, QStringLiteral("DATAENTRADA"), ColumnKind::Date));

    const QString idViagem = selectedText(QStringLiteral("IDVIAGEM"));
    viagem->atualizaAbastecimento(idViagem);
    viagem->consultaDespesa(idViagem);
}

std::optional<report::ReportDocument> Tf_ViagemPesquisa::consultaPrint(qint64 idViagem) const
{
    return report::tripStatementDocument(conexao(), idViagem);
}

// "Imprimir": the statement of the selected trip, in the print preview.
void Tf_ViagemPesquisa::cxButton2Click()
{
    const std::optional<qint64> id = selectedTrip();
    // A trip deleted by someone else since the search is no more a record than no row at all.
    const std::optional<report::ReportDocument> document = id ? consultaPrint(*id) : std::nullopt;
    if (!document) {
        ui().message(QStringLiteral("Atenção !"), QStringLiteral("Não foi encontrado registro !"),
                     QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    ui().showReport(*document, this);
}

void Tf_ViagemPesquisa::cxButton3Click()
{
    Tf_CadastrodeViagem *viagem = registry().f_CadastrodeViagem;
    viagem->codviagem = viagem->retornacodviagem();
    viagem->operacao = 0;
    viagem->cbSituacao->setEnabled(true);
    viagem->cbSituacao->setCurrentText(QStringLiteral("ABERTO"));
    viagem->limpatela();
    viagem->carregacomboBox();
    ui().showModal(viagem, this);
}

void Tf_ViagemPesquisa::cxGrid1DBTableView1CellDblClick()
{
    if (!selectedTrip())
        return;
    Tf_CadastrodeViagem *viagem = registry().f_CadastrodeViagem;
    viagem->carregacomboBox();
    editaviagem();
    viagem->codviagem = selectedText(QStringLiteral("IDVIAGEM"));
    viagem->operacao = 1;
    ui().showModal(viagem, this);
}
