/*
 * Runs the fleet analysis screen: month, branch and vehicle filters; a background search that
 * reads the figures; and three tabs that show fuel economy, cost per km and trip results in grids
 * and charts. The constructor builds the widgets, wires the handlers and sets a twelve-month
 * period. The first non-spontaneous show loads the branch and vehicle lists and starts the first
 * search. Each search ends in show, which keeps the result in m_figures and sets m_shown; every
 * later redraw reads from those two. Double-clicking a suspicious reading opens the fueling form
 * for that reading, and a correction saved there repeats the last search.
 */
#include "FleetAnalysis.h"

#include "AnalysisCharts.h"
#include "AnalysisLookups.h"
#include "AnalysisTables.h"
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
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

using namespace analytics;
using uFuncoes::TFuncoes;

namespace {

// Two parts the user can resize against each other, in the given shares.
QSplitter *split(Qt::Orientation orientation, QWidget *first, QWidget *second, int firstShare = 1,
                 int secondShare = 1)
{
    // The stretch factors split extra space in proportion to the shares. With shares 2 and 3 the
    // first part gets 2/5 of it and the second 3/5. The user can still drag the handle.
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
    // The layout belongs to page and adopts content, so the tab owns the whole tree that is
    // returned.
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(content);
    return page;
}

// Title of every warning box on this screen.
const QString atencao = QStringLiteral("Atenção !");

// Marked months and vehicles: warm background, dark red text. Losing trips: red text.
constexpr QColor markedBackground{0xFF, 0xD9, 0xA8};
constexpr QColor markedText{0x8A, 0x1C, 0x00};
constexpr QColor lossText{0xC6, 0x28, 0x28};

// Charts never show more lines than can be told apart.
constexpr int maxChartVehicles = 8;
// Without a choice or a marked vehicle, the chart shows the few worst ones.
constexpr int worstShown = 3;

// Gives the button an object name, as named does for other controls.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(name);
    return push;
}

// Returns the same pointer with its own type, so a new control can be named and assigned in one
// expression.
template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

// The buddy ties the label to the control it names.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Copies the label's own font and only turns bold on, so the size and family follow the
// application font.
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
    // How one cell is painted in place of the plain zebra look.
    struct Tint {
        QColor background; // invalid: the zebra colour
        QColor text;
        bool bold = false;
    };
    using Rule = std::function<std::optional<Tint>(const QModelIndex &)>;

    // The delegate calls the rule for every cell it paints, so the rule should be cheap.
    TintDelegate(Rule rule, QObject *parent) : ZebraDelegate(parent), m_rule(std::move(rule)) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // No tint means the cell looks like any other zebra cell.
        const std::optional<Tint> tint = m_rule(index);
        if (!tint) {
            ZebraDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const bool selected = cell.state.testFlag(QStyle::State_Selected);
        // Rows are counted from 1 here, so row 0 counts as odd and row 1 as even. This matches the
        // zebra colours.
        const bool odd = (index.row() + 1) % 2 == 1;
        // Selection and focus are cleared from the option so the style does not draw its own
        // highlight over the brush chosen below. Selection is then shown by hand with the
        // selection colours.
        cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const QColor zebra = odd ? OddRowColor : EvenRowColor;
        // A selected cell always shows the selection colour, even when it is tinted. An invalid
        // tint background falls back to the row's zebra colour.
        cell.backgroundBrush =
            selected ? SelectedRowColor : (tint->background.isValid() ? tint->background : zebra);
        cell.palette.setColor(QPalette::Text, selected ? SelectedTextColor : tint->text);
        cell.font.setBold(tint->bold);
        const QWidget *widget = cell.widget;
        // An option with no widget is drawn with the application's style.
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }

private:
    Rule m_rule;
};

// Losing rows of a grid with a RESULTADO field in red.
void tintLosses(DataGrid *grid)
{
    // The delegate is parented to the view, so it is deleted with the grid.
    grid->view()->setItemDelegate(new TintDelegate(
        [grid](const QModelIndex &index) -> std::optional<TintDelegate::Tint> {
            // A row with no RESULTADO converts to 0, which is not a loss, so it stays uncoloured.
            if (grid->value(index.row(), QStringLiteral("RESULTADO")).toDouble() < 0)
                return TintDelegate::Tint{{}, lossText, false};
            return std::nullopt;
        },
        grid->view()));
}

} // namespace

// Handlers are connected only after the layout exists, because they are wired to its widgets.
FleetAnalysis::FleetAnalysis(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_FleetAnalysis"), QStringLiteral("Análise da Frota")),
      m_search(new BackgroundSearch(ui, this, conexao()))
{
    buildLayout();
    connectHandlers();
    // The period ends with the current month and starts eleven months earlier, twelve months in
    // all. In March, for example, it runs from April of the previous year to March.
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    lastMonth->setDate(thisMonth);
    firstMonth->setDate(thisMonth.addMonths(-11));
}

void FleetAnalysis::buildLayout()
{
    // The pickers show only month and year. readFilter later moves each chosen date to the first
    // of its month.
    const auto monthPicker = [this](const QString &name) {
        auto *picker = named(new QDateEdit(this), name);
        picker->setDisplayFormat(QStringLiteral("MM/yyyy"));
        picker->setCalendarPopup(true);
        picker->setMinimumDate(QDate(1900, 1, 1));
        return picker;
    };
    firstMonth = monthPicker(QStringLiteral("firstMonth"));
    lastMonth = monthPicker(QStringLiteral("lastMonth"));
    // Its first item, "Todas", has no data. readFilter reads that as no branch filter.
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
    // Progress indicator bound to m_search, with the text shown while figures are read.
    layout->addWidget(new SearchProgress(m_search, this, QStringLiteral("Lendo os números da frota...")));
    layout->addWidget(tabs, 1);
    // The order of keyboard focus, from the filters to the tabs.
    setTabChain({firstMonth, lastMonth, branch, vehicle, refresh, help, tabs});
    resize(1300, 720);
}

QWidget *FleetAnalysis::buildEconomyTab()
{
    auto *page = named(new QWidget(this), QStringLiteral("economyTab"));
    // No columns are set here: showEconomy sets them from each result, because the month columns
    // depend on the period.
    economyGrid = named(new DataGrid(page), QStringLiteral("economyGrid"));
    // Several rows can be selected, and the selected vehicles become the chart's lines (see
    // chartVehicles).
    economyGrid->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    economyGrid->view()->setItemDelegate(new TintDelegate(
        [this](const QModelIndex &index) -> std::optional<TintDelegate::Tint> {
            // Before the first result the filter's firstMonth is invalid, so no month column is
            // checked. For a 12-month period, monthField(0) to monthField(11) are compared with
            // the cell's column, and the cell is tinted only when the matching markField is 1.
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
            // A marked vehicle has its plate tinted like its worse months.
            if (index.column() == economyGrid->columnIndex(QStringLiteral("PLACA")) &&
                economyGrid->value(index.row(), QStringLiteral("MARCADO")).toInt() == 1)
                return TintDelegate::Tint{markedBackground, markedText, true};
            return std::nullopt;
        },
        economyGrid->view()));

    economyLegend = named(new QLabel(page), QStringLiteral("economyLegend"));
    economyLegend->setTextFormat(Qt::RichText);
    // The sample cell uses the same colour constants as the delegate, so the legend always matches
    // the grid.
    economyLegend->setText(
        QStringLiteral(
            "<span style='background-color:%1; color:%2; font-weight:bold'>&nbsp;12,34&nbsp;</span>"
            "&nbsp; km/l 15 % ou mais abaixo da mediana do próprio veículo por dois meses seguidos "
            "ou mais (veículo marcado). Célula vazia: mês sem distância utilizável. "
            "Selecione linhas para vê-las no gráfico.")
            .arg(markedBackground.name(), markedText.name()));
    economyLegend->setWordWrap(true);

    economyChart = analysisChartView(QStringLiteral("economyChart"), page);
    saveEconomyChart = button(QStringLiteral("saveEconomyChart"), QStringLiteral("Salvar gráfico…"), page);
    suspiciousGrid = named(new DataGrid(page), QStringLiteral("suspiciousGrid"));
    // The suspicious grid has fixed columns, unlike the economy grid.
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

    // Chart and suspicious readings sit side by side with equal shares.
    QSplitter *bottom = split(Qt::Horizontal, chartBox, suspiciousBox);

    auto *top = new QWidget(page);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(economyGrid, 1);
    topLayout->addWidget(economyLegend);

    // The grid and its legend sit over the chart and the suspicious list.
    return filled(page, split(Qt::Vertical, top, bottom));
}

QWidget *FleetAnalysis::buildCostTab()
{
    auto *page = named(new QWidget(this), QStringLiteral("costTab"));
    costGrid = named(new DataGrid(page), QStringLiteral("costGrid"));
    costGrid->setColumns(costColumns);
    // Each band spans the given number of columns from the left: 3, then 3, then 4, ten columns in
    // all.
    costGrid->setBands({{QStringLiteral("Veículo e mês"), 3},
                        {QStringLiteral("Valores (R$)"), 3},
                        {QStringLiteral("Custo por km (R$/km)"), 4}});
    costGrid->view()->setItemDelegate(new TintDelegate(
        [this](const QModelIndex &index) -> std::optional<TintDelegate::Tint> {
            // A row is bold when its MES text is "Período", the line that closes each vehicle's
            // months.
            if (costGrid->text(index.row(), QStringLiteral("MES")) == QLatin1String("Período"))
                return TintDelegate::Tint{{}, ZebraDelegate::TextColor, true};
            return std::nullopt;
        },
        costGrid->view()));

    costChartTitle = named(sectionTitle(QString(), page), QStringLiteral("costChartTitle"));
    costChart = analysisChartView(QStringLiteral("costChart"), page);
    saveCostChart = button(QStringLiteral("saveCostChart"), QStringLiteral("Salvar gráfico…"), page);
    // Clearing the current row leaves drawCostChart with row −1, and so with the fleet chart.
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

// Both grids are sorted by RESULTADO and show losing rows in red.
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

    // Routes get 2/5 of the height and trips 3/5.
    return filled(page, split(Qt::Vertical, routes, trips, 2, 3));
}

void FleetAnalysis::connectHandlers()
{
    // Closing the screen cancels the search still running.
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    // The filter goes on the picker and on its child widgets; eventFilter then handles both.
    for (QDateEdit *picker : {firstMonth, lastMonth}) {
        picker->installEventFilter(this);
        // Mouse releases reach the picker's line edit, not the picker.
        for (QObject *child : picker->children())
            if (child->isWidgetType())
                child->installEventFilter(this);
    }
    // activated fires only on a user's choice, so clearing and refilling the list in loadBranches
    // does not reload the vehicles.
    connect(branch, &QComboBox::activated, this, ui().guard([this] { branchChanged(); }));
    connect(refresh, &QPushButton::clicked, this, ui().guard([this] { refreshClick(); }));
    connect(help, &QToolButton::clicked, this, ui().guard([this] { helpClick(); }));
    connect(suspiciousGrid, &DataGrid::rowDoubleClicked, this, ui().guard([this] { suspiciousDblClick(); }));
    connect(economyGrid->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            ui().guard([this] { economySelectionChanged(); }));
    // The cost chart follows the grid's current row, not its selection.
    connect(costGrid, &DataGrid::currentRowChanged, this, ui().guard([this] { costRowChanged(); }));
    connect(saveEconomyChart, &QPushButton::clicked, this, ui().guard([this] { saveEconomyChartClick(); }));
    connect(saveCostChart, &QPushButton::clicked, this, ui().guard([this] { saveCostChartClick(); }));
}

bool FleetAnalysis::eventFilter(QObject *watched, QEvent *event)
{
    // A click or Tab into a month picker selects the month (or the year) under the cursor, so that
    // typing "03" replaces it instead of being refused beside the digits already there.
    QDateEdit *picker = nullptr;
    // A match is either the picker itself or one of its direct children, such as its line edit.
    for (QDateEdit *month : {firstMonth, lastMonth})
        if (watched == month || watched->parent() == month)
            picker = month;
    if (picker && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease))
        QTimer::singleShot(0, picker, [picker] { picker->setSelectedSection(picker->currentSection()); });
    // The event always goes on to the base class; nothing is swallowed here.
    return Screen::eventFilter(watched, event);
}

void FleetAnalysis::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore from minimised. Only a
    // show triggered by the application reloads the lists.
    if (event->spontaneous())
        return;
    // Branches and vehicles may have been added since the screen was last open.
    ui().guarded([this] { FormActivate(); });
}

void FleetAnalysis::FormActivate()
{
    // Branches load first because the vehicle list is read for the chosen branch.
    loadBranches();
    loadVehicles();
    // Opening the screen shows the default period at once.
    if (!m_shown && !m_search->busy())
        atualiza();
}

void FleetAnalysis::loadBranches()
{
    // The previous choice is kept when it is still listed. Otherwise findData returns −1, and
    // std::max moves the choice to index 0, "Todas".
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
    // With "Todas" there is no branch code, and the vehicles of every branch are read.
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

// When the period is invalid, a warning is shown and no search starts. The figures already shown
// stay as they were.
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

// The first lambda captures the filter by value and reads everything through the connection the
// search hands it. The economy report comes first because costPerKm takes it as input. The second
// lambda receives the finished Figures.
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
    // m_figures is filled before m_shown is set and before any tab is drawn, because every show
    // and draw method reads it.
    m_figures = figures;
    m_shown = true;
    showEconomy();
    showCosts();
    showTrips();
}

void FleetAnalysis::showEconomy()
{
    const EconomyTable table = economyTable(m_figures.economy, monthsOf(m_figures.filter));
    // Columns are reset on each result because the month columns follow the period.
    economyGrid->setColumns(table.columns);
    economyGrid->setRecords(table.records);
    // The grid makes its first row current; only rows the user picks choose the chart's lines.
    economyGrid->view()->clearSelection();
    // Readings the store marked as suspicious, listed for correction.
    suspiciousGrid->setRecords(suspiciousRecords(m_figures.economy.suspicious));
    drawEconomyChart();
}

void FleetAnalysis::economySelectionChanged()
{
    // Before the first result m_figures is empty, so selection changes draw nothing.
    if (m_shown)
        drawEconomyChart();
}

// Returns indexes into the economy report's vehicles. The selected rows win. Without them, the
// vehicles with worse months are used. Without those, the three vehicles with the lowest period
// km/l are used. The fleet row has no CODVEICULO and is skipped. A vehicle chosen twice counts
// once.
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
        // Sorts ascending, so the lowest km/l, the worst, comes first; ties keep report order.
        // Vehicles whose period has no km/l were left out above.
        std::stable_sort(measured.begin(), measured.end(), [&vehicles](int a, int b) {
            return *vehicles.at(a).period.kmPerLitre() < *vehicles.at(b).period.kmPerLitre();
        });
        chosen = measured.mid(0, worstShown);
    }
    // The list goes back to report order, whatever order the rows were selected in.
    std::sort(chosen.begin(), chosen.end());
    // The cap also applies to the user's choice: selecting ten vehicles draws the first eight in
    // report order.
    return chosen.mid(0, maxChartVehicles);
}

void FleetAnalysis::drawEconomyChart()
{
    QList<VehicleEconomy> chosen;
    for (const int index : chartVehicles())
        chosen << m_figures.economy.vehicles.at(index);
    // The fleet's figures go along, so its line is drawn beside the chosen vehicles.
    drawEconomyLines(economyChart->chart(), monthsOf(m_figures.filter), chosen, m_figures.economy.fleet);
}

void FleetAnalysis::showCosts()
{
    costGrid->setRecords(costRecords(m_figures.costs, monthsOf(m_figures.filter)));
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
    // A row that is not current (−1), or one without CODVEICULO, draws the fleet with its own
    // title.
    const QList<QDate> months = monthsOf(m_figures.filter);
    const int row = costGrid->currentRow();
    const QVariant code = row >= 0 ? costGrid->value(row, QStringLiteral("CODVEICULO")) : QVariant();
    QString title = QStringLiteral("Custo por km da frota (R$/km)");
    std::optional<int> vehicle;
    if (code.isValid()) {
        vehicle = code.toInt();
        title =
            QStringLiteral("Custo por km de %1 (R$/km)").arg(costGrid->text(row, QStringLiteral("PLACA")));
    }
    costChartTitle->setText(title);
    // An empty vehicle asks costsPerMonth for the fleet's sums.
    drawCostBars(costChart->chart(), months, costsPerMonth(m_figures.costs, months, vehicle));
}

void FleetAnalysis::showTrips()
{
    tripGrid->setRecords(tripRecords(m_figures.trips));
    // No row picked yet: the worst trip shows in its red, not under the selection.
    tripGrid->setCurrentRow(-1);
    routeGrid->setRecords(routeRecords(m_figures.trips));
    // Routes start with no current row either, so a losing route keeps its red.
    routeGrid->setCurrentRow(-1);
}

void FleetAnalysis::helpClick()
{
    ui().message(QStringLiteral("Como calculamos"), helpText(), QMessageBox::Information, QMessageBox::Ok);
}

// A fixed text describing the calculations. Nothing here derives it from the store, so a change to
// the calculation needs a matching change to this text.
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
    // A double-click that leaves no current row does nothing.
    if (row < 0)
        return;
    openFueling(suspiciousGrid->value(row, QStringLiteral("IDABS")).toLongLong());
}

// The fueling is read again by its id, because it may have changed or been deleted since the
// figures were read; if it is gone, the user is told to refresh.
void FleetAnalysis::openFueling(qint64 idAbs)
{
    const RecordSet stored = AnalysisLookups(conexao()).fueling(idAbs);
    if (stored.rowCount() == 0) {
        ui().message(atencao, QStringLiteral("Este abastecimento não existe mais. Clique em \"Atualizar\"."),
                     QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    // Formats one field of the stored row for an edit control; its kind defaults to Text.
    const auto text = [&stored](const char *field, ColumnKind kind = ColumnKind::Text) {
        return cellformat::edit(kind, stored.value(0, QLatin1String(field)));
    };
    // The fueling form is shared through the registry, so the flag keeps this screen from
    // connecting to it more than once. More than one connection would repeat the search once per
    // connection for each correction.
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
    // Branch and plate are locked, so the correction stays on the same vehicle.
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
    // Shown modally, so the correction is finished before the user returns to this screen.
    ui().showModal(abastecimento, this);
}

void FleetAnalysis::saveEconomyChartClick()
{
    saveChart(economyChart, QStringLiteral("consumo.png"), QStringLiteral("Consumo (km/l)"));
}

void FleetAnalysis::saveCostChartClick()
{
    // The cost chart's title names either the plate or the fleet, so the saved picture says which
    // one it shows.
    saveChart(costChart, QStringLiteral("custo-por-km.png"), costChartTitle->text());
}

void FleetAnalysis::saveChart(QChartView *chart, const QString &suggested, const QString &title)
{
    // An empty path means the user cancelled.
    QString path = ui().askSaveFileName(QStringLiteral("Salvar gráfico"), suggested,
                                        QStringLiteral("Imagem PNG (*.png)"), this);
    if (path.isEmpty())
        return;
    // "grafico" becomes "grafico.png"; "grafico.PNG" is kept as it is.
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QLatin1String(".png");
    // The picture stands on its own: a size fit for a document, whatever the window's size, and a
    // title saying what and when. The chart is back as shown before the window paints again.
    const QSize shown = chart->size();
    const QString period = QStringLiteral("%1 a %2").arg(monthTitle(m_figures.filter.firstMonth),
                                                         monthTitle(m_figures.filter.lastMonth));
    chart->chart()->setTitle(QStringLiteral("%1 — %2").arg(title, period));
    // expandedTo takes the larger size in each direction. A 900×500 chart is grabbed at 1200×600,
    // and a 1500×400 chart at 1500×600.
    chart->resize(shown.expandedTo(QSize(1200, 600)));
    const QImage image = chart->grab().toImage();
    // The title and size are restored right after the grab, so the chart on screen is unchanged.
    chart->chart()->setTitle(QString());
    chart->resize(shown);
    // Written beside the target and renamed over it: a failure leaves no half picture behind.
    QSaveFile file(path);
    // The checks stop at the first failure: an empty image, a file that will not open, a PNG that
    // fails to write, or a commit that fails. Each of these ends in the same warning.
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        ui().message(
            atencao,
            QStringLiteral("Não foi possível salvar o gráfico em %1.").arg(QDir::toNativeSeparators(path)),
            QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
}
