#include "FleetAnalysis.h"

#include "AnalysisLookups.h"
#include "app/ScreenRegistry.h"
#include "common/BackgroundSearch.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/SearchProgress.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "common/ZebraDelegate.h"
#include "common/uFuncoes.h"
#include "trips/U_Abastecimento.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace analytics;
using uFuncoes::TFuncoes;

namespace {

// Two parts the user can resize against each other, in the given shares.
QSplitter *split(Qt::Orientation orientation, QWidget *first, QWidget *second, int firstShare = 1,
                 int secondShare = 1)
{
    auto *splitter = new QSplitter(orientation);
    splitter->addWidget(first);
    splitter->addWidget(second);
    splitter->setStretchFactor(0, firstShare);
    splitter->setStretchFactor(1, secondShare);
    return splitter;
}

// A tab's page filled by one widget.
QWidget *filled(QWidget *page, QWidget *content)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(content);
    return page;
}

const QString atencao = QStringLiteral("Atenção !");

// Marked months and vehicles: warm background, dark red text. Losing trips: red text.
constexpr QColor markedBackground{0xFF, 0xD9, 0xA8};
constexpr QColor markedText{0x8A, 0x1C, 0x00};
constexpr QColor lossText{0xC6, 0x28, 0x28};
constexpr QColor fleetLine{0x37, 0x47, 0x4F};
const QList<QColor> vehicleColors{{0x1E, 0x88, 0xE5}, {0xE5, 0x39, 0x35}, {0x43, 0xA0, 0x47},
                                  {0xFB, 0x8C, 0x00}, {0x8E, 0x24, 0xAA}, {0x00, 0xAC, 0xC1},
                                  {0x6D, 0x4C, 0x41}, {0xC0, 0xCA, 0x33}};
const QList<QColor> costColors{{0x1E, 0x88, 0xE5}, {0xFB, 0x8C, 0x00}, {0x8E, 0x24, 0xAA}};

// Charts never show more lines than can be told apart.
constexpr int maxChartVehicles = 8;
// Without a choice or a marked vehicle, the chart shows the few worst ones.
constexpr int worstShown = 3;

QString monthTitle(const QDate &month)
{
    return month.toString(QStringLiteral("MM/yyyy"));
}

QString monthField(int index)
{
    return QStringLiteral("M%1").arg(index);
}

QString markField(int index)
{
    return QStringLiteral("W%1").arg(index);
}

QVariant optionalValue(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant money(qint64 cents)
{
    return QVariant(static_cast<double>(cents) / 100.0);
}

QString problemText(const SuspiciousReading &reading)
{
    switch (reading.problem) {
    case ReadingProblem::Missing:
        return QStringLiteral("Sem leitura do hodômetro");
    case ReadingProblem::Backwards:
        return QStringLiteral("Leitura menor que a anterior");
    case ReadingProblem::Jump:
        return QStringLiteral("Salto improvável de %1 km")
            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                     .toString(qRound64(reading.reading - reading.previous.value_or(0))));
    }
    return {};
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(name);
    return push;
}

template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The grid's zebra rows, with some cells set apart.
class TintDelegate : public ZebraDelegate {
public:
    struct Tint {
        QColor background; // invalid: the zebra colour
        QColor text;
        bool bold = false;
    };
    using Rule = std::function<std::optional<Tint>(const QModelIndex &)>;

    TintDelegate(Rule rule, QObject *parent) : ZebraDelegate(parent), m_rule(std::move(rule)) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const std::optional<Tint> tint = m_rule(index);
        if (!tint) {
            ZebraDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        const bool odd = (index.row() + 1) % 2 == 1;
        cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const QColor zebra = odd ? OddRowColor : EvenRowColor;
        cell.backgroundBrush =
            selected ? SelectedRowColor : (tint->background.isValid() ? tint->background : zebra);
        cell.palette.setColor(QPalette::Text, selected ? SelectedTextColor : tint->text);
        cell.font.setBold(tint->bold);
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }

private:
    Rule m_rule;
};

// Losing rows of a grid with a RESULTADO field in red.
void tintLosses(DataGrid *grid)
{
    grid->view()->setItemDelegate(new TintDelegate(
        [grid](const QModelIndex &index) -> std::optional<TintDelegate::Tint> {
            if (grid->value(index.row(), QStringLiteral("RESULTADO")).toDouble() < 0)
                return TintDelegate::Tint{{}, lossText, false};
            return std::nullopt;
        },
        grid->view()));
}

QChartView *chartView(const QString &name, QWidget *parent)
{
    auto *chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    return view;
}

// Empties a chart of its series and axes.
void clearChart(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

QBarCategoryAxis *monthAxis(const QList<QDate> &months)
{
    auto *axis = new QBarCategoryAxis;
    for (const QDate &month : months)
        axis->append(month.toString(QStringLiteral("MM/yy")));
    return axis;
}

// Cost per km in reais of a sum in cents over a distance; empty without one.
std::optional<double> perKm(qint64 cents, double kilometres)
{
    if (kilometres <= 0)
        return std::nullopt;
    return static_cast<double>(cents) / 100.0 / kilometres;
}

const QList<GridColumn> suspiciousColumns{
    {QStringLiteral("IDABS"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("NUMDOC"), QStringLiteral("Documento"), 75, ColumnKind::Integer},
    {QStringLiteral("DATA"), QStringLiteral("Data"), 78, ColumnKind::Date},
    {QStringLiteral("PLACA"), QStringLiteral("Placa"), 70},
    {QStringLiteral("LEITURA"), QStringLiteral("Leitura"), 70, ColumnKind::Distance},
    {QStringLiteral("ANTERIOR"), QStringLiteral("Anterior"), 70, ColumnKind::Distance},
    {QStringLiteral("PROBLEMA"), QStringLiteral("Problema"), 250},
};

const QList<GridColumn> costColumns{
    {QStringLiteral("CODVEICULO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("PLACA"), QStringLiteral("Veículo"), 80},
    {QStringLiteral("MES"), QStringLiteral("Mês"), 70},
    {QStringLiteral("KM"), QStringLiteral("Km"), 75, ColumnKind::Distance},
    {QStringLiteral("COMBUSTIVEL"), QStringLiteral("Combustível"), 105, ColumnKind::Money},
    {QStringLiteral("DESPESAS"), QStringLiteral("Despesas"), 100, ColumnKind::Money},
    {QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 100, ColumnKind::Money},
    {QStringLiteral("COMBUSTIVELKM"), QStringLiteral("Combustível"), 85, ColumnKind::Money},
    {QStringLiteral("DESPESASKM"), QStringLiteral("Despesas"), 80, ColumnKind::Money},
    {QStringLiteral("COMISSAOKM"), QStringLiteral("Comissão"), 80, ColumnKind::Money},
    {QStringLiteral("TOTALKM"), QStringLiteral("Total"), 80, ColumnKind::Money},
};

const QList<GridColumn> tripColumns{
    {QStringLiteral("IDVIAGEM"), QStringLiteral("Viagem"), 55, ColumnKind::Integer},
    {QStringLiteral("ROTA"), QStringLiteral("Rota"), 170},
    {QStringLiteral("PLACA"), QStringLiteral("Placa"), 72},
    {QStringLiteral("DATASAIDA"), QStringLiteral("Saída"), 80, ColumnKind::Date},
    {QStringLiteral("FRETE"), QStringLiteral("Frete"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("COMBUSTIVEL"), QStringLiteral("Combustível"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("DESPESAS"), QStringLiteral("Despesas"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("RESULTADO"), QStringLiteral("Resultado"), 140, ColumnKind::Money, false, true},
    {QStringLiteral("KM"), QStringLiteral("Km"), 85, ColumnKind::Distance, false, true},
    {QStringLiteral("RESULTADOKM"), QStringLiteral("Resultado/km"), 95, ColumnKind::Money},
};

// One row per route: its trips' sums.
const QList<GridColumn> routeColumns{
    {QStringLiteral("ROTA"), QStringLiteral("Rota"), 297},
    {QStringLiteral("VIAGENS"), QStringLiteral("Viagens"), 80, ColumnKind::Integer},
    {QStringLiteral("FRETE"), QStringLiteral("Frete"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("COMBUSTIVEL"), QStringLiteral("Combustível"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("DESPESAS"), QStringLiteral("Despesas"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 135, ColumnKind::Money, false, true},
    {QStringLiteral("RESULTADO"), QStringLiteral("Resultado"), 140, ColumnKind::Money, false, true},
    {QStringLiteral("KM"), QStringLiteral("Km"), 85, ColumnKind::Distance, false, true},
    {QStringLiteral("RESULTADOKM"), QStringLiteral("Resultado/km"), 95, ColumnKind::Money},
};

} // namespace

FleetAnalysis::FleetAnalysis(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_FleetAnalysis"), QStringLiteral("Análise da Frota")),
      m_search(new BackgroundSearch(ui, this, conexao()))
{
    buildLayout();
    connectHandlers();
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    lastMonth->setDate(thisMonth);
    firstMonth->setDate(thisMonth.addMonths(-11));
}

void FleetAnalysis::buildLayout()
{
    const auto monthPicker = [this](const QString &name) {
        auto *picker = named(new QDateEdit(this), name);
        picker->setDisplayFormat(QStringLiteral("MM/yyyy"));
        picker->setCalendarPopup(true);
        picker->setMinimumDate(QDate(1900, 1, 1));
        return picker;
    };
    firstMonth = monthPicker(QStringLiteral("firstMonth"));
    lastMonth = monthPicker(QStringLiteral("lastMonth"));
    branch = named(new QComboBox(this), QStringLiteral("branch"));
    branch->setMinimumWidth(180);
    vehicle = named(new QComboBox(this), QStringLiteral("vehicle"));
    vehicle->setMinimumWidth(110);
    refresh = button(QStringLiteral("refresh"), QStringLiteral("Atualizar"), this);
    help = named(new QToolButton(this), QStringLiteral("help"));
    help->setText(QStringLiteral("?"));
    help->setToolTip(QStringLiteral("Como calculamos"));

    auto *filters = new QHBoxLayout;
    filters->addWidget(caption(QStringLiteral("De:"), firstMonth, this));
    filters->addWidget(firstMonth);
    filters->addSpacing(6);
    filters->addWidget(caption(QStringLiteral("Até:"), lastMonth, this));
    filters->addWidget(lastMonth);
    filters->addSpacing(12);
    filters->addWidget(caption(QStringLiteral("Filial:"), branch, this));
    filters->addWidget(branch);
    filters->addSpacing(12);
    filters->addWidget(caption(QStringLiteral("Veículo:"), vehicle, this));
    filters->addWidget(vehicle);
    filters->addSpacing(12);
    filters->addWidget(refresh);
    filters->addStretch();
    filters->addWidget(help);

    tabs = named(new QTabWidget(this), QStringLiteral("tabs"));
    tabs->addTab(buildEconomyTab(), QStringLiteral("Consumo"));
    tabs->addTab(buildCostTab(), QStringLiteral("Custo por km"));
    tabs->addTab(buildTripTab(), QStringLiteral("Resultado por viagem"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(new SearchProgress(m_search, this, QStringLiteral("Lendo os números da frota...")));
    layout->addWidget(tabs, 1);
    setTabChain({firstMonth, lastMonth, branch, vehicle, refresh, help, tabs});
    resize(1300, 720);
}

QWidget *FleetAnalysis::buildEconomyTab()
{
    auto *page = named(new QWidget(this), QStringLiteral("economyTab"));
    economyGrid = named(new DataGrid(page), QStringLiteral("economyGrid"));
    economyGrid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    economyGrid->view()->setItemDelegate(new TintDelegate(
        [this](const QModelIndex &index) -> std::optional<TintDelegate::Tint> {
            const int months =
                int(m_figures.filter.firstMonth.isValid() ? monthsOf(m_figures.filter).size() : 0);
            for (int i = 0; i < months; ++i) {
                if (index.column() == economyGrid->columnIndex(monthField(i)))
                    return economyGrid->value(index.row(), markField(i)).toInt() == 1
                               ? std::optional(TintDelegate::Tint{markedBackground, markedText, true})
                               : std::nullopt;
            }
            // The fleet's own line, the one without a vehicle, stands out from the vehicles'.
            if (!economyGrid->value(index.row(), QStringLiteral("CODVEICULO")).isValid())
                return TintDelegate::Tint{{}, ZebraDelegate::TextColor, true};
            if (index.column() == economyGrid->columnIndex(QStringLiteral("PLACA")) &&
                economyGrid->value(index.row(), QStringLiteral("MARCADO")).toInt() == 1)
                return TintDelegate::Tint{markedBackground, markedText, true};
            return std::nullopt;
        },
        economyGrid->view()));

    economyLegend = named(new QLabel(page), QStringLiteral("economyLegend"));
    economyLegend->setTextFormat(Qt::RichText);
    economyLegend->setText(
        QStringLiteral(
            "<span style='background-color:%1; color:%2; font-weight:bold'>&nbsp;12,34&nbsp;</span>"
            "&nbsp; km/l 15 % ou mais abaixo da mediana do próprio veículo por dois meses seguidos "
            "ou mais (veículo marcado). Célula vazia: mês sem distância utilizável. "
            "Selecione linhas para vê-las no gráfico.")
            .arg(markedBackground.name(), markedText.name()));
    economyLegend->setWordWrap(true);

    economyChart = chartView(QStringLiteral("economyChart"), page);
    saveEconomyChart = button(QStringLiteral("saveEconomyChart"), QStringLiteral("Salvar gráfico…"), page);
    suspiciousGrid = named(new DataGrid(page), QStringLiteral("suspiciousGrid"));
    suspiciousGrid->setColumns(suspiciousColumns);

    auto *chartBox = new QWidget(page);
    auto *chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto *chartHeader = new QHBoxLayout;
    chartHeader->addWidget(sectionTitle(QStringLiteral("km/l por mês"), chartBox));
    chartHeader->addStretch();
    chartHeader->addWidget(saveEconomyChart);
    chartLayout->addLayout(chartHeader);
    chartLayout->addWidget(economyChart, 1);

    auto *suspiciousBox = new QWidget(page);
    auto *suspiciousLayout = new QVBoxLayout(suspiciousBox);
    suspiciousLayout->setContentsMargins(0, 0, 0, 0);
    suspiciousLayout->addWidget(sectionTitle(QStringLiteral("Leituras suspeitas"), suspiciousBox));
    auto *hint = new QLabel(
        QStringLiteral("Fora da distância. Duplo clique abre o abastecimento para corrigir."), suspiciousBox);
    hint->setWordWrap(true);
    suspiciousLayout->addWidget(hint);
    suspiciousLayout->addWidget(suspiciousGrid, 1);

    QSplitter *bottom = split(Qt::Horizontal, chartBox, suspiciousBox);

    auto *top = new QWidget(page);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(economyGrid, 1);
    topLayout->addWidget(economyLegend);

    return filled(page, split(Qt::Vertical, top, bottom));
}

QWidget *FleetAnalysis::buildCostTab()
{
    auto *page = named(new QWidget(this), QStringLiteral("costTab"));
    costGrid = named(new DataGrid(page), QStringLiteral("costGrid"));
    costGrid->setColumns(costColumns);
    costGrid->setBands({{QStringLiteral("Veículo e mês"), 3},
                        {QStringLiteral("Valores (R$)"), 3},
                        {QStringLiteral("Custo por km (R$/km)"), 4}});
    costGrid->view()->setItemDelegate(new TintDelegate(
        [this](const QModelIndex &index) -> std::optional<TintDelegate::Tint> {
            if (costGrid->text(index.row(), QStringLiteral("MES")) == QLatin1String("Período"))
                return TintDelegate::Tint{{}, ZebraDelegate::TextColor, true};
            return std::nullopt;
        },
        costGrid->view()));

    costChartTitle = named(sectionTitle(QString(), page), QStringLiteral("costChartTitle"));
    costChart = chartView(QStringLiteral("costChart"), page);
    saveCostChart = button(QStringLiteral("saveCostChart"), QStringLiteral("Salvar gráfico…"), page);
    auto *fleet = button(QStringLiteral("fleetCost"), QStringLiteral("Ver frota"), page);
    connect(fleet, &QPushButton::clicked, this, ui().guard([this] {
        costGrid->view()->clearSelection();
        costGrid->setCurrentRow(-1);
        drawCostChart();
    }));

    auto *chartBox = new QWidget(page);
    auto *chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    header->addWidget(costChartTitle);
    header->addStretch();
    header->addWidget(fleet);
    header->addWidget(saveCostChart);
    chartLayout->addLayout(header);
    chartLayout->addWidget(costChart, 1);
    auto *hint =
        new QLabel(QStringLiteral("Clique num veículo da tabela para ver o gráfico dele."), chartBox);
    chartLayout->addWidget(hint);

    // The bars need the window's width to show a year of months side by side.
    return filled(page, split(Qt::Vertical, costGrid, chartBox));
}

QWidget *FleetAnalysis::buildTripTab()
{
    auto *page = named(new QWidget(this), QStringLiteral("tripTab"));
    routeGrid = named(new DataGrid(page), QStringLiteral("routeGrid"));
    routeGrid->setColumns(routeColumns);
    routeGrid->sortBy(QStringLiteral("RESULTADO"));
    tintLosses(routeGrid);
    tripGrid = named(new DataGrid(page), QStringLiteral("tripGrid"));
    tripGrid->setColumns(tripColumns);
    tripGrid->sortBy(QStringLiteral("RESULTADO"));
    tintLosses(tripGrid);

    auto *routes = new QWidget(page);
    auto *routesLayout = new QVBoxLayout(routes);
    routesLayout->setContentsMargins(0, 0, 0, 0);
    routesLayout->addWidget(sectionTitle(QStringLiteral("Por rota"), routes));
    routesLayout->addWidget(routeGrid, 1);
    auto *trips = new QWidget(page);
    auto *tripsLayout = new QVBoxLayout(trips);
    tripsLayout->setContentsMargins(0, 0, 0, 0);
    tripsLayout->addWidget(
        sectionTitle(QStringLiteral("Viagens do período (piores primeiro; em vermelho, prejuízo)"), trips));
    tripsLayout->addWidget(tripGrid, 1);

    return filled(page, split(Qt::Vertical, routes, trips, 2, 3));
}

void FleetAnalysis::connectHandlers()
{
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    for (QDateEdit *picker : {firstMonth, lastMonth}) {
        picker->installEventFilter(this);
        // Mouse releases reach the picker's line edit, not the picker.
        for (QObject *child : picker->children())
            if (child->isWidgetType())
                child->installEventFilter(this);
    }
    connect(branch, &QComboBox::activated, this, ui().guard([this] { branchChanged(); }));
    connect(refresh, &QPushButton::clicked, this, ui().guard([this] { refreshClick(); }));
    connect(help, &QToolButton::clicked, this, ui().guard([this] { helpClick(); }));
    connect(suspiciousGrid, &DataGrid::rowDoubleClicked, this, ui().guard([this] { suspiciousDblClick(); }));
    connect(economyGrid->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            ui().guard([this] { economySelectionChanged(); }));
    connect(costGrid, &DataGrid::currentRowChanged, this, ui().guard([this] { costRowChanged(); }));
    connect(saveEconomyChart, &QPushButton::clicked, this, ui().guard([this] { saveEconomyChartClick(); }));
    connect(saveCostChart, &QPushButton::clicked, this, ui().guard([this] { saveCostChartClick(); }));
}

bool FleetAnalysis::eventFilter(QObject *watched, QEvent *event)
{
    // A click or Tab into a month picker selects the month (or the year) under the cursor, so that
    // typing "03" replaces it instead of being refused beside the digits already there.
    QDateEdit *picker = nullptr;
    for (QDateEdit *month : {firstMonth, lastMonth})
        if (watched == month || watched->parent() == month)
            picker = month;
    if (picker && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease))
        QTimer::singleShot(0, picker, [picker] { picker->setSelectedSection(picker->currentSection()); });
    return Screen::eventFilter(watched, event);
}

void FleetAnalysis::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    if (event->spontaneous())
        return;
    // Branches and vehicles may have been added since the screen was last open.
    ui().guarded([this] { FormActivate(); });
}

void FleetAnalysis::FormActivate()
{
    loadBranches();
    loadVehicles();
    // Opening the screen shows the default period at once.
    if (!m_shown && !m_search->busy())
        atualiza();
}

void FleetAnalysis::loadBranches()
{
    const QVariant chosen = branch->currentData();
    const RecordSet rows = AnalysisLookups(conexao()).branches();
    branch->clear();
    branch->addItem(QStringLiteral("Todas"));
    for (int row = 0; row < rows.rowCount(); ++row)
        branch->addItem(rows.value(row, QStringLiteral("FANTASIA")).toString(),
                        rows.value(row, QStringLiteral("CODIGO")).toInt());
    branch->setCurrentIndex(std::max(0, branch->findData(chosen)));
}

void FleetAnalysis::loadVehicles()
{
    const QVariant chosen = vehicle->currentData();
    const QVariant branchCode = branch->currentData();
    const RecordSet rows = AnalysisLookups(conexao()).vehicles(
        branchCode.isValid() ? std::optional<int>(branchCode.toInt()) : std::nullopt);
    vehicle->clear();
    vehicle->addItem(QStringLiteral("Todos"));
    for (int row = 0; row < rows.rowCount(); ++row)
        vehicle->addItem(rows.value(row, QStringLiteral("PLACA")).toString(),
                         rows.value(row, QStringLiteral("CODVEICULO")).toInt());
    vehicle->setCurrentIndex(std::max(0, vehicle->findData(chosen)));
}

void FleetAnalysis::branchChanged()
{
    // Only the branch's plates are offered; a plate of another branch goes back to "Todos".
    loadVehicles();
}

AnalyticsFilter FleetAnalysis::readFilter() const
{
    AnalyticsFilter filter;
    filter.firstMonth = QDate(firstMonth->date().year(), firstMonth->date().month(), 1);
    filter.lastMonth = QDate(lastMonth->date().year(), lastMonth->date().month(), 1);
    if (filter.lastMonth < filter.firstMonth)
        throw UserError(
            QStringLiteral("O período termina antes de começar: o mês de \"Até:\" (%1) é anterior "
                           "ao de \"De:\" (%2).")
                .arg(monthTitle(filter.lastMonth), monthTitle(filter.firstMonth)));
    if (branch->currentData().isValid())
        filter.branch = branch->currentData().toInt();
    if (vehicle->currentData().isValid())
        filter.vehicle = vehicle->currentData().toInt();
    return filter;
}

void FleetAnalysis::refreshClick()
{
    atualiza();
}

void FleetAnalysis::atualiza()
{
    AnalyticsFilter filter;
    try {
        filter = readFilter();
    } catch (const UserError &error) {
        ui().message(atencao, error.text(), QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    run(filter);
}

void FleetAnalysis::run(const AnalyticsFilter &filter)
{
    m_search->compute<Figures>(
        [filter](const TConexao &worker) {
            const FleetAnalyticsStore store(worker);
            EconomyReport economy = store.economy(filter);
            QList<VehicleCost> costs = store.costPerKm(filter, economy);
            return Figures{filter, std::move(economy), std::move(costs), store.tripResults(filter)};
        },
        [this](const Figures &figures) { show(figures); });
}

void FleetAnalysis::show(const Figures &figures)
{
    m_figures = figures;
    m_shown = true;
    showEconomy();
    showCosts();
    showTrips();
}

void FleetAnalysis::showEconomy()
{
    const QList<QDate> months = monthsOf(m_figures.filter);
    QList<GridColumn> columns{
        {QStringLiteral("CODVEICULO"), {}, 60, ColumnKind::Integer, true},
        {QStringLiteral("PLACA"), QStringLiteral("Veículo"), 110},
        {QStringLiteral("FILIAL"), QStringLiteral("Filial"), 130},
    };
    QStringList fields{QStringLiteral("CODVEICULO"), QStringLiteral("PLACA"), QStringLiteral("FILIAL")};
    for (int i = 0; i < months.size(); ++i) {
        columns.append({monthField(i), monthTitle(months.at(i)), 62, ColumnKind::Number});
        fields << monthField(i);
    }
    columns.append({QStringLiteral("PERIODO"), QStringLiteral("Período"), 68, ColumnKind::Number});
    columns.append({QStringLiteral("MEDIANA"), QStringLiteral("Mediana"), 68, ColumnKind::Number});
    fields << QStringLiteral("PERIODO") << QStringLiteral("MEDIANA") << QStringLiteral("MARCADO");
    for (int i = 0; i < months.size(); ++i)
        fields << markField(i);

    QList<QVariantList> rows;
    for (const VehicleEconomy &economy : m_figures.economy.vehicles) {
        QVariantList row{economy.vehicle.code, economy.vehicle.plate, economy.vehicle.branchName};
        for (const EconomyCell &cell : economy.months)
            row << optionalValue(cell.kmPerLitre());
        row << optionalValue(economy.period.kmPerLitre()) << optionalValue(economy.median)
            << (economy.worseMonths.isEmpty() ? 0 : 1);
        for (const EconomyCell &cell : economy.months)
            row << (economy.worseMonths.contains(cell.month) ? 1 : 0);
        rows << row;
    }
    // The fleet's own line closes the table.
    QVariantList fleet{QVariant(), QStringLiteral("Média da frota"), QString()};
    double kilometres = 0;
    double litres = 0;
    for (const EconomyCell &cell : m_figures.economy.fleet) {
        fleet << optionalValue(cell.kmPerLitre());
        if (cell.kmPerLitre()) {
            kilometres += *cell.kilometres;
            litres += cell.litres;
        }
    }
    fleet << (litres > 0 ? QVariant(kilometres / litres) : QVariant()) << QVariant() << 0;
    for (int i = 0; i < months.size(); ++i)
        fleet << 0;
    if (!rows.isEmpty())
        rows << fleet;

    economyGrid->setColumns(columns);
    economyGrid->setRecords(RecordSet(fields, rows));
    // The grid makes its first row current; only rows the user picks choose the chart's lines.
    economyGrid->view()->clearSelection();

    QList<QVariantList> suspicious;
    for (const SuspiciousReading &reading : m_figures.economy.suspicious)
        suspicious << QVariantList{reading.fueling,
                                   reading.document == 0 ? QVariant() : QVariant(reading.document),
                                   reading.date,
                                   reading.plate,
                                   reading.reading > 0 ? QVariant(reading.reading) : QVariant(),
                                   optionalValue(reading.previous),
                                   problemText(reading)};
    suspiciousGrid->setRecords(RecordSet(fieldNames(suspiciousColumns), suspicious));
    drawEconomyChart();
}

void FleetAnalysis::economySelectionChanged()
{
    if (m_shown)
        drawEconomyChart();
}

QList<int> FleetAnalysis::chartVehicles() const
{
    const QList<VehicleEconomy> &vehicles = m_figures.economy.vehicles;
    const auto indexOf = [&vehicles](int code) {
        for (int i = 0; i < vehicles.size(); ++i)
            if (vehicles.at(i).vehicle.code == code)
                return i;
        return -1;
    };
    QList<int> chosen;
    const QModelIndexList selected = economyGrid->view()->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected) {
        const QVariant code = economyGrid->value(index.row(), QStringLiteral("CODVEICULO"));
        const int at = code.isValid() ? indexOf(code.toInt()) : -1;
        if (at >= 0 && !chosen.contains(at))
            chosen << at;
    }
    if (chosen.isEmpty()) {
        for (int i = 0; i < vehicles.size(); ++i)
            if (!vehicles.at(i).worseMonths.isEmpty())
                chosen << i;
    }
    if (chosen.isEmpty()) {
        QList<int> measured;
        for (int i = 0; i < vehicles.size(); ++i)
            if (vehicles.at(i).period.kmPerLitre())
                measured << i;
        std::stable_sort(measured.begin(), measured.end(), [&vehicles](int a, int b) {
            return *vehicles.at(a).period.kmPerLitre() < *vehicles.at(b).period.kmPerLitre();
        });
        chosen = measured.mid(0, worstShown);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen.mid(0, maxChartVehicles);
}

void FleetAnalysis::drawEconomyChart()
{
    QChart *chart = economyChart->chart();
    clearChart(chart);
    const QList<QDate> months = monthsOf(m_figures.filter);
    double low = std::numeric_limits<double>::max();
    double high = 0;
    // Points only where the month has a value: an empty month is no point at 0.
    const auto line = [&](const QString &name, const QList<EconomyCell> &cells) {
        auto *series = new QLineSeries;
        series->setName(name);
        series->setPointsVisible(true);
        for (int i = 0; i < cells.size(); ++i) {
            if (const std::optional<double> value = cells.at(i).kmPerLitre()) {
                series->append(i, *value);
                low = std::min(low, *value);
                high = std::max(high, *value);
            }
        }
        chart->addSeries(series);
        return series;
    };
    const QList<int> chosen = chartVehicles();
    for (int n = 0; n < chosen.size(); ++n) {
        const VehicleEconomy &economy = m_figures.economy.vehicles.at(chosen.at(n));
        QLineSeries *series = line(economy.vehicle.plate, economy.months);
        series->setPen(QPen(vehicleColors.at(n % vehicleColors.size()), 2));
    }
    QLineSeries *fleet = line(QStringLiteral("Média da frota"), m_figures.economy.fleet);
    fleet->setPen(QPen(fleetLine, 3, Qt::DashLine));

    QBarCategoryAxis *x = monthAxis(months);
    auto *y = new QValueAxis;
    y->setTitleText(QStringLiteral("km/l"));
    y->setLabelFormat(QStringLiteral("%.1f"));
    if (high > 0) {
        y->setRange(low * 0.9, high * 1.05);
        y->applyNiceNumbers();
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

void FleetAnalysis::showCosts()
{
    const QList<QDate> months = monthsOf(m_figures.filter);
    QList<QVariantList> rows;
    const auto add = [&rows](const VehicleKey &key, const QString &month, const CostCell &cell) {
        const auto per = [&cell](std::optional<double> value) {
            return optionalValue(value);
        };
        std::optional<double> total;
        if (cell.kilometres && *cell.kilometres > 0)
            total = perKm(cell.fuelCents + cell.expenseCents + cell.commissionCents, *cell.kilometres);
        rows << QVariantList{key.code,
                             key.plate,
                             month,
                             optionalValue(cell.kilometres),
                             money(cell.fuelCents),
                             money(cell.expenseCents),
                             money(cell.commissionCents),
                             per(cell.fuelPerKm()),
                             per(cell.expensePerKm()),
                             per(cell.commissionPerKm()),
                             optionalValue(total)};
    };
    for (const VehicleCost &cost : m_figures.costs) {
        const CostCell &period = cost.period;
        // A vehicle with neither costs nor distance in the period says nothing.
        if (period.fuelCents == 0 && period.expenseCents == 0 && period.commissionCents == 0 &&
            !period.kilometres)
            continue;
        for (int i = 0; i < cost.months.size(); ++i) {
            const CostCell &cell = cost.months.at(i);
            if (cell.fuelCents != 0 || cell.expenseCents != 0 || cell.commissionCents != 0 || cell.kilometres)
                add(cost.vehicle, monthTitle(months.value(i, cell.month)), cell);
        }
        add(cost.vehicle, QStringLiteral("Período"), period);
    }
    costGrid->setRecords(RecordSet(fieldNames(costColumns), rows));
    // The chart starts at the fleet, not at whichever vehicle the grid made current.
    costGrid->setCurrentRow(-1);
    costGrid->view()->clearSelection();
    drawCostChart();
}

void FleetAnalysis::costRowChanged()
{
    if (m_shown)
        drawCostChart();
}

void FleetAnalysis::drawCostChart()
{
    const QList<QDate> months = monthsOf(m_figures.filter);
    const int row = costGrid->currentRow();
    const QVariant code = row >= 0 ? costGrid->value(row, QStringLiteral("CODVEICULO")) : QVariant();
    // The fleet: every vehicle's months that have a distance, summed, so that its bars weigh each
    // vehicle by the kilometres it ran.
    QList<CostCell> cells;
    for (const QDate &month : months) {
        CostCell cell;
        cell.month = month;
        cells << cell;
    }
    QString title = QStringLiteral("Custo por km da frota (R$/km)");
    for (const VehicleCost &cost : m_figures.costs) {
        if (code.isValid() && cost.vehicle.code != code.toInt())
            continue;
        if (code.isValid())
            title = QStringLiteral("Custo por km de %1 (R$/km)").arg(cost.vehicle.plate);
        for (int i = 0; i < cost.months.size() && i < cells.size(); ++i) {
            const CostCell &cell = cost.months.at(i);
            if (!cell.kilometres || *cell.kilometres <= 0)
                continue;
            CostCell &sum = cells[i];
            sum.fuelCents += cell.fuelCents;
            sum.expenseCents += cell.expenseCents;
            sum.commissionCents += cell.commissionCents;
            sum.kilometres = sum.kilometres.value_or(0) + *cell.kilometres;
        }
    }
    costChartTitle->setText(title);

    QChart *chart = costChart->chart();
    clearChart(chart);
    auto *fuel = new QBarSet(QStringLiteral("Combustível"));
    auto *expenses = new QBarSet(QStringLiteral("Despesas"));
    auto *commission = new QBarSet(QStringLiteral("Comissão"));
    double high = 0;
    for (const CostCell &cell : cells) {
        // A month without a distance stands as a gap (no bar), not as a cost of zero.
        *fuel << cell.fuelPerKm().value_or(0);
        *expenses << cell.expensePerKm().value_or(0);
        *commission << cell.commissionPerKm().value_or(0);
        high = std::max(high, cell.fuelPerKm().value_or(0) + cell.expensePerKm().value_or(0) +
                                  cell.commissionPerKm().value_or(0));
    }
    auto *series = new QStackedBarSeries;
    for (int i = 0; QBarSet * set : {fuel, expenses, commission}) {
        set->setColor(costColors.at(i++));
        set->setBorderColor(set->color());
        series->append(set);
    }
    chart->addSeries(series);
    QBarCategoryAxis *x = monthAxis(months);
    auto *y = new QValueAxis;
    y->setTitleText(QStringLiteral("R$/km"));
    y->setLabelFormat(QStringLiteral("%.2f"));
    y->setRange(0, high > 0 ? high * 1.1 : 1);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void FleetAnalysis::showTrips()
{
    QList<QVariantList> trips;
    struct Route {
        qint64 trips = 0;
        qint64 freight = 0;
        qint64 fuel = 0;
        qint64 expenses = 0;
        qint64 commission = 0;
        qint64 result = 0;
        double kilometres = 0;
        qint64 resultWithKm = 0;
    };
    QHash<QString, Route> routes;
    QStringList order;
    for (const TripResult &trip : m_figures.trips) {
        const QString route =
            trip.route.trimmed().isEmpty() ? QStringLiteral("(sem rota)") : trip.route.trimmed();
        trips << QVariantList{trip.trip,
                              route,
                              trip.plate,
                              trip.departure,
                              money(trip.freightCents),
                              money(trip.fuelCents),
                              money(trip.expenseCents),
                              money(trip.commissionCents),
                              money(trip.resultCents()),
                              optionalValue(trip.kilometres),
                              optionalValue(trip.resultPerKm())};
        if (!routes.contains(route))
            order << route;
        Route &sum = routes[route];
        ++sum.trips;
        sum.freight += trip.freightCents;
        sum.fuel += trip.fuelCents;
        sum.expenses += trip.expenseCents;
        sum.commission += trip.commissionCents;
        sum.result += trip.resultCents();
        if (trip.kilometres && *trip.kilometres > 0) {
            sum.kilometres += *trip.kilometres;
            sum.resultWithKm += trip.resultCents();
        }
    }
    tripGrid->setRecords(RecordSet(fieldNames(tripColumns), trips));
    // No row picked yet: the worst trip shows in its red, not under the selection.
    tripGrid->setCurrentRow(-1);

    QList<QVariantList> summary;
    for (const QString &route : order) {
        const Route &sum = routes.value(route);
        summary << QVariantList{route,
                                sum.trips,
                                money(sum.freight),
                                money(sum.fuel),
                                money(sum.expenses),
                                money(sum.commission),
                                money(sum.result),
                                sum.kilometres > 0 ? QVariant(sum.kilometres) : QVariant(),
                                optionalValue(perKm(sum.resultWithKm, sum.kilometres))};
    }
    routeGrid->setRecords(RecordSet(fieldNames(routeColumns), summary));
    routeGrid->setCurrentRow(-1);
}

void FleetAnalysis::helpClick()
{
    ui().message(QStringLiteral("Como calculamos"), helpText(), QMessageBox::Information, QMessageBox::Ok);
}

QString FleetAnalysis::helpText()
{
    return QStringLiteral(
        "Consumo (km/l)\n"
        "• A distância vem das leituras do hodômetro nos abastecimentos de cada veículo, em ordem de data. "
        "Abastecimento sem leitura, numa viagem com km de entrada na portaria, usa esse km de entrada.\n"
        "• Uma leitura é deixada de fora da distância e listada em \"Leituras suspeitas\" quando falta (0 ou "
        "vazia), quando é menor que a última leitura aceita do veículo, ou quando passa dela em mais de "
        "1.500 km por dia decorrido (no mínimo um dia).\n"
        "• Cada leitura aceita fecha um trecho: km = essa leitura − a leitura aceita anterior; litros = os "
        "de "
        "todos os abastecimentos depois da leitura anterior até este, inclusive. O trecho conta no mês do "
        "abastecimento que o fecha. Litros antes da primeira leitura aceita ou depois da última não contam. "
        "Leituras de até 90 dias antes do primeiro mês abrem o primeiro trecho do período.\n"
        "• Só entram no consumo os abastecimentos do combustível principal do veículo (o aditivo posto na "
        "mesma parada não foi queimado no trecho); o custo por km conta o valor de todos.\n"
        "• km/l do mês = km dos trechos ÷ litros dos trechos. Mês sem trecho fica vazio (nem 0, nem "
        "infinito). "
        "\"Média da frota\" = soma dos km ÷ soma dos litros de todos os veículos do filtro.\n"
        "• Veículo marcado: dois ou mais meses seguidos com km/l 15 % ou mais abaixo da mediana mensal do "
        "próprio veículo (mês sem valor interrompe a sequência).\n\n"
        "Custo por km\n"
        "• Combustível pela data do abastecimento; despesas pela data da despesa (sem data, a saída da "
        "viagem); comissão = % de comissão × frete de cada viagem, arredondada ao centavo, pela data de "
        "saída. "
        "Valores somados em centavos exatos.\n"
        "• Custo por km = valor ÷ km dos trechos do mesmo mês (os do Consumo). Sem km, fica vazio. "
        "O gráfico da frota soma só os meses de veículos com km.\n\n"
        "Resultado por viagem\n"
        "• Viagens com saída no período. Resultado = frete − combustível − despesas − comissão da viagem. "
        "Frete não informado conta como 0.\n"
        "• Km = km de entrada − km de saída na portaria, quando a entrada foi informada e não é menor; senão "
        "fica vazio, como o resultado por km. Na rota, resultado por km = resultado das viagens com km ÷ "
        "seus km.\n\n"
        "Filial filtra pela filial do veículo; as viagens chegam ao veículo pela placa.");
}

void FleetAnalysis::suspiciousDblClick()
{
    const int row = suspiciousGrid->currentRow();
    if (row < 0)
        return;
    openFueling(suspiciousGrid->value(row, QStringLiteral("IDABS")).toLongLong());
}

void FleetAnalysis::openFueling(qint64 idAbs)
{
    const RecordSet stored = AnalysisLookups(conexao()).fueling(idAbs);
    if (stored.rowCount() == 0) {
        ui().message(atencao, QStringLiteral("Este abastecimento não existe mais. Clique em \"Atualizar\"."),
                     QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    const auto text = [&stored](const char *field, ColumnKind kind = ColumnKind::Text) {
        return cellformat::edit(kind, stored.value(0, QLatin1String(field)));
    };
    Tf_Abastecimento *abastecimento = registry().f_Abastecimento;
    if (!m_watchingCorrections) {
        m_watchingCorrections = true;
        // A corrected reading changes the figures: they are read again for the filter shown.
        connect(abastecimento, &Tf_Abastecimento::fuelingCorrected, this, [this] {
            if (m_shown)
                run(m_figures.filter);
        });
    }
    abastecimento->codoperacao = 3;
    abastecimento->numabastecimento = QString::number(idAbs);
    abastecimento->carregaFilial();
    abastecimento->carregaCombustivel();
    abastecimento->carregaFunc();
    abastecimento->carregaFornec();
    abastecimento->limpacampos();
    abastecimento->cbFilial->setCurrentText(text("FILIAL"));
    abastecimento->cbFilial->setEnabled(false);
    abastecimento->edtPlaca->setText(text("PLACA"));
    abastecimento->edtPlaca->setEnabled(false);
    abastecimento->edtVeiculo->setText(text("VEICULO"));
    abastecimento->data->setDate(
        cellformat::typed(ColumnKind::Date, stored.value(0, QStringLiteral("DATA"))).toDate());
    abastecimento->kmAbs->setText(TFuncoes::retornaBrancoSeZero(text("HODOMETRO", ColumnKind::Number)));
    abastecimento->cbCombustivel->setCurrentText(text("COMBUSTIVAL"));
    abastecimento->edtQt->setText(TFuncoes::retornaBrancoSeZero(text("QTDE", ColumnKind::Number)));
    abastecimento->cbFornecedor->setCurrentText(text("FORNECEDOR"));
    abastecimento->cbFunc->setCurrentText(text("FUNCIONARIO"));
    abastecimento->edtDocumento->setText(TFuncoes::retornaBrancoSeZero(text("NUMDOC", ColumnKind::Integer)));
    abastecimento->edtValor->setText(TFuncoes::retornaBrancoSeZero(text("VALORTOTAL", ColumnKind::Number)));
    // Paid from an advance exists only for a trip's fuelings.
    abastecimento->ckPago->setEnabled(stored.value(0, QStringLiteral("IDVIAGEM")).isValid() &&
                                      !stored.value(0, QStringLiteral("IDVIAGEM")).isNull());
    abastecimento->ckPago->setChecked(text("PAGOADIANTAMENTO") == QLatin1String("S"));
    ui().showModal(abastecimento, this);
}

void FleetAnalysis::saveEconomyChartClick()
{
    saveChart(economyChart, QStringLiteral("consumo.png"), QStringLiteral("Consumo (km/l)"));
}

void FleetAnalysis::saveCostChartClick()
{
    saveChart(costChart, QStringLiteral("custo-por-km.png"), costChartTitle->text());
}

void FleetAnalysis::saveChart(QChartView *chart, const QString &suggested, const QString &title)
{
    QString path = ui().askSaveFileName(QStringLiteral("Salvar gráfico"), suggested,
                                        QStringLiteral("Imagem PNG (*.png)"), this);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QLatin1String(".png");
    // The picture stands on its own: a size fit for a document, whatever the window's size, and a
    // title saying what and when. The chart is back as shown before the window paints again.
    const QSize shown = chart->size();
    const QString period = QStringLiteral("%1 a %2").arg(monthTitle(m_figures.filter.firstMonth),
                                                         monthTitle(m_figures.filter.lastMonth));
    chart->chart()->setTitle(QStringLiteral("%1 — %2").arg(title, period));
    chart->resize(shown.expandedTo(QSize(1200, 600)));
    const QImage image = chart->grab().toImage();
    chart->chart()->setTitle(QString());
    chart->resize(shown);
    // Written beside the target and renamed over it: a failure leaves no half picture behind.
    QSaveFile file(path);
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        ui().message(
            atencao,
            QStringLiteral("Não foi possível salvar o gráfico em %1.").arg(QDir::toNativeSeparators(path)),
            QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
}
