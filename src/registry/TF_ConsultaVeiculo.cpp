/*
 * Searches vehicles, all of them or those of one branch, and drives the vehicle form from the
 * results. The branch code field looks up the trade name when it loses focus; "Pesquisar" runs the
 * query on a BackgroundSearch worker connection and fills the banded grid when it ends,
 * remembering the branch it used in m_filialPesquisada. "Novo" opens the form empty and a double
 * click opens it filled from the row, while "Excluir", enabled only by a row click, deletes the
 * current vehicle after confirmation and repeats the remembered search.
 */
#include "TF_ConsultaVeiculo.h"

#include "Tf_Veiculo.h"
#include "app/ScreenRegistry.h"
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
#include <QComboBox>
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

// The field name handed to TFuncoes::lerInteiro whenever the branch code text is read, for the
// name lookup and the filtered search alike.
const QString filialCampo = QStringLiteral("Filial");

// Visible columns band by band, then the rest of the result, kept hidden for the vehicle form.
const QList<GridColumn> vehicleColumns{
    {QStringLiteral("CODVEICULO"), QStringLiteral("Codigo"), 60, ColumnKind::Integer},
    {QStringLiteral("VEICULO"), QStringLiteral("Veiculo"), 185},
    {QStringLiteral("PLACA"), QStringLiteral("Placa"), 80},
    {QStringLiteral("CODFILIAL"), QStringLiteral("Cod.Filial"), 65, ColumnKind::Integer},
    {QStringLiteral("FANTASIA"), QStringLiteral("Filial"), 150},
    {QStringLiteral("COR"), QStringLiteral("Cor"), 90},
    {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 130},
    {QStringLiteral("UF"), {}, 35},
    {QStringLiteral("ANOFABRICADO"), QStringLiteral("Ano Fabricado"), 95, ColumnKind::Date},
    {QStringLiteral("ANOMODELO"), QStringLiteral("Ano Modelo"), 85, ColumnKind::Date},
    {QStringLiteral("RNTRCANTT"), {}, 110},
    {QStringLiteral("RENAVAM"), QStringLiteral("Renavam"), 110},
    {QStringLiteral("CHASSI"), QStringLiteral("Chassi"), 145},
    {QStringLiteral("CODMODELO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("CODGRUPO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("CODCENTRODECUSTO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("SITUACAO"), {}, 80, ColumnKind::Text, true},
    {QStringLiteral("CODMEDIDA"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("CODCOMBUSTIVEL1"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("CAPACIDADE1"), {}, 80, ColumnKind::Number, true},
    {QStringLiteral("CODCOMBUSTIVEL2"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("CAPACIDADE2"), {}, 80, ColumnKind::Number, true},
    {QStringLiteral("CODTIPOPROPRIETARIO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("NOMEPROPRIETARIO"), {}, 150, ColumnKind::Text, true},
    {QStringLiteral("CODTIPO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("MOTORIZADO"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("MODELO"), {}, 150, ColumnKind::Text, true},
    {QStringLiteral("GRUPO"), {}, 150, ColumnKind::Text, true},
    {QStringLiteral("UNIDADEDEMEDIDA"), {}, 100, ColumnKind::Text, true},
    {QStringLiteral("CODCOMBUSTIVAL1"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("CODCOMBUSTIVAL2"), {}, 60, ColumnKind::Integer, true},
    {QStringLiteral("TIPOPROPRIETARIO"), {}, 150, ColumnKind::Text, true},
};

// The counts span the 13 visible columns in order: Codigo through Cor under "Veiculo", Cidade
// through Chassi under "Documentação".
const QList<GridBand> vehicleBands{{QStringLiteral("Veiculo"), 6}, {QStringLiteral("Documentação"), 7}};

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(name);
    return push;
}

// Both the main Return key and the keypad Enter count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TF_ConsultaVeiculo::TF_ConsultaVeiculo(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("F_ConsultaVeiculo"), QStringLiteral("Veiculo")),
      m_store(conexao()), m_search(new BackgroundSearch(ui, this, conexao()))
{
    setWindowState(Qt::WindowMaximized);
    buildLayout();
    connectHandlers();
}

void TF_ConsultaVeiculo::buildLayout()
{
    edtFilial = new UpperCaseEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setAlignment(Qt::AlignCenter);
    edtFilial->setMaximumWidth(80);
    edtFantasia = new QLineEdit(this);
    edtFantasia->setObjectName(QStringLiteral("edtFantasia"));
    // Shows the trade name looked up from the code; it is never typed into, and the tab chain
    // leaves it out.
    edtFantasia->setEnabled(false);
    edtFantasia->setMinimumWidth(260);
    cxButton1 = button(QStringLiteral("cxButton1"), QStringLiteral("Pesquisar"), this);
    cxButton2 = button(QStringLiteral("cxButton2"), QStringLiteral("Novo"), this);
    cxButton3 = button(QStringLiteral("cxButton3"), QStringLiteral("Excluir"), this);
    // Off until a grid row is clicked; each search, "Novo" and delete turn it off again.
    cxButton3->setEnabled(false);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1->setColumns(vehicleColumns);
    cxGrid1->setBands(vehicleBands);
    cxGrid1->sortBy(QStringLiteral("CODVEICULO"));

    auto *filters = new QHBoxLayout;
    filters->setSpacing(6);
    const auto labelled = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        filters->addWidget(label);
        filters->addWidget(field);
        filters->addSpacing(10);
    };
    labelled(QStringLiteral("Filial:"), edtFilial);
    labelled(QStringLiteral("Fantasia:"), edtFantasia);
    filters->addStretch();
    filters->addWidget(cxButton1);
    filters->addWidget(cxButton2);
    filters->addWidget(cxButton3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(new SearchProgress(m_search, this));
    layout->addWidget(cxGrid1, 1);
    // The tab order leaves out the disabled trade-name field and ends on the grid's view.
    setTabChain({edtFilial, cxButton1, cxButton2, cxButton3, cxGrid1->view()});
    resize(1024, 600);
}

void TF_ConsultaVeiculo::connectHandlers()
{
    // Lets eventFilter see the branch field's focus-out, which triggers the name lookup.
    edtFilial->installEventFilter(this);
    connect(this, &Screen::closed, m_search, &BackgroundSearch::cancel);
    connect(edtFilial, &UpperCaseEdit::keyUp, this,
            [this](int key) { ui().guarded([this, key] { edtFilialKeyUp(key); }); });
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(cxButton2, &QPushButton::clicked, this, ui().guard([this] { cxButton2Click(); }));
    connect(cxButton3, &QPushButton::clicked, this, ui().guard([this] { cxButton3Click(); }));
    connect(cxGrid1, &DataGrid::rowClicked, this,
            [this](int row) { ui().guarded([this, row] { cxGrid1DBBandedTableView1CellClick(row); }); });
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this,
            [this](int row) { ui().guarded([this, row] { cxGrid1DBBandedTableView1CellDblClick(row); }); });
}

bool TF_ConsultaVeiculo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtFilial && event->type() == QEvent::FocusOut)
        ui().guarded([this] { edtFilialExit(); });
    // The focus-out is only observed: the event always goes on to Screen::eventFilter.
    return Screen::eventFilter(watched, event);
}

void TF_ConsultaVeiculo::edtFilialKeyUp(int key)
{
    // Moving focus to "Pesquisar" makes the field lose focus, so Enter also runs the name lookup
    // through edtFilialExit.
    if (isEnter(key))
        cxButton1->setFocus();
}

void TF_ConsultaVeiculo::edtFilialExit()
{
    // An empty field looks nothing up.
    if (!edtFilial->text().isEmpty())
        consultaFilial();
}

void TF_ConsultaVeiculo::consultaFilial()
{
    // A refused code leaves no name of an earlier branch beside it.
    edtFantasia->clear();
    edtFantasia->setText(m_store.branchName(TFuncoes::lerInteiro(filialCampo, edtFilial->text())));
}

// "Pesquisar"
void TF_ConsultaVeiculo::cxButton1Click()
{
    // Empty field: every vehicle; otherwise only that branch's, with the text read as an integer.
    if (edtFilial->text().isEmpty())
        consultaTudo();
    else
        consultaPorFilial();
}

// No branch filter; pesquisa also remembers this nullopt for the search repeated after a delete.
void TF_ConsultaVeiculo::consultaTudo()
{
    pesquisa(std::nullopt);
}

void TF_ConsultaVeiculo::consultaPorFilial()
{
    pesquisa(TFuncoes::lerInteiro(filialCampo, edtFilial->text()));
}

void TF_ConsultaVeiculo::pesquisa(std::optional<qint64> filial)
{
    // The first lambda gets the worker's connection, so it builds its own VehicleSearchStore
    // instead of using m_store; the second applies the result to this screen.
    m_search->start([filial](const TConexao &worker) { return VehicleSearchStore(worker).vehicles(filial); },
                    [this, filial](const RecordSet &vehicles) {
                        // Recorded only when results arrive, so the search after a delete repeats
                        // the one whose rows are on screen.
                        m_filialPesquisada = filial;
                        // The grid takes the whole result; its hidden columns carry the fields
                        // preencheCampo reads.
                        cxGrid1->setRecords(vehicles);
                        // The row clicked for "Excluir" is no longer the current one.
                        cxButton3->setEnabled(false);
                    });
}

QString TF_ConsultaVeiculo::rowText(const QString &field) const
{
    const int row = cxGrid1->currentRow();
    // With no current row the text is empty.
    return row < 0 ? QString() : cxGrid1->text(row, field);
}

std::optional<qint64> TF_ConsultaVeiculo::rowCode(const QString &field) const
{
    const int row = cxGrid1->currentRow();
    if (row < 0)
        return std::nullopt;
    const QVariant code = cxGrid1->value(row, field);
    // An invalid or null value gives nothing, just as a missing row does.
    if (!code.isValid() || code.isNull())
        return std::nullopt;
    return code.toLongLong();
}

bool TF_ConsultaVeiculo::retornaMotorizado() const
{
    // Any text other than "0" counts as motorized: "1" gives true, and so does the empty text when
    // there is no current row.
    return rowText(QStringLiteral("MOTORIZADO")) != QLatin1String("0");
}

void TF_ConsultaVeiculo::preencheCampo()
{
    // Fills the vehicle form held by the registry from the grid's current row, which the caller
    // sets first.
    Tf_Veiculo *veiculo = registry().f_Veiculo;
    // A zero capacity is shown as no capacity, as it was typed.
    const auto capacidade = [this](const QString &field) {
        const int row = cxGrid1->currentRow();
        const QVariant value = row < 0 ? QVariant() : cxGrid1->value(row, field);
        // No row or an invalid value also gives an empty field; any non-zero value shows the
        // grid's own text for the column.
        return !value.isValid() || value.toDouble() == 0 ? QString() : rowText(field);
    };
    // Codes without a value (or without a matching row) leave their lists empty.
    veiculo->edtVeiculo->setText(rowText(QStringLiteral("VEICULO")));
    veiculo->edtModelo->setText(rowText(QStringLiteral("MODELO")));
    // Branch, cost centre, fuel and type are stored as codes, so the store turns each code into
    // the text its list shows.
    veiculo->cbEmpresa->setCurrentText(m_store.branchLabel(rowCode(QStringLiteral("CODFILIAL"))));
    veiculo->cbCentrodecusto->setCurrentText(
        m_store.costCentreName(rowCode(QStringLiteral("CODCENTRODECUSTO"))));
    veiculo->cbGrupoVeiculo->setCurrentText(rowText(QStringLiteral("GRUPO")));
    veiculo->cbSituacao->setCurrentText(rowText(QStringLiteral("SITUACAO")));
    veiculo->cbMedida->setCurrentText(rowText(QStringLiteral("UNIDADEDEMEDIDA")));
    veiculo->ckMotorizado->setChecked(retornaMotorizado());
    veiculo->cbCombustivel1->setCurrentText(m_store.fuelName(rowCode(QStringLiteral("CODCOMBUSTIVEL1"))));
    veiculo->edtCapacidade1->setText(capacidade(QStringLiteral("CAPACIDADE1")));
    veiculo->cbCombustivel2->setCurrentText(m_store.fuelName(rowCode(QStringLiteral("CODCOMBUSTIVEL2"))));
    veiculo->edtCapacidade2->setText(capacidade(QStringLiteral("CAPACIDADE2")));
    veiculo->cbTipoProprietario->setCurrentText(rowText(QStringLiteral("TIPOPROPRIETARIO")));
    veiculo->edtPlaca->setText(rowText(QStringLiteral("PLACA")));
    // The years go in as the grid's text, not as dates.
    veiculo->dtModelo->setText(rowText(QStringLiteral("ANOMODELO")));
    veiculo->dtFabricacao->setText(rowText(QStringLiteral("ANOFABRICADO")));
    veiculo->edtProprietario->setText(rowText(QStringLiteral("NOMEPROPRIETARIO")));
    veiculo->edtCidade->setText(rowText(QStringLiteral("CIDADE")));
    veiculo->edtUF->setText(rowText(QStringLiteral("UF")));
    veiculo->edtRenavam->setText(rowText(QStringLiteral("RENAVAM")));
    veiculo->edtANTT->setText(rowText(QStringLiteral("RNTRCANTT")));
    veiculo->edtChassi->setText(rowText(QStringLiteral("CHASSI")));
    veiculo->edtCor->setText(rowText(QStringLiteral("COR")));
    veiculo->cbTipo->setCurrentText(m_store.vehicleTypeName(rowCode(QStringLiteral("CODTIPO"))));
}

// "Novo"
void TF_ConsultaVeiculo::cxButton2Click()
{
    Tf_Veiculo *veiculo = registry().f_Veiculo;
    // Operation 0 marks the form as a new vehicle; the double click sets 1 for an edit.
    veiculo->operacao = 0;
    veiculo->limpaTela();
    // Set after limpaTela, so both dates hold today whatever the clearing left.
    veiculo->dtFabricacao->setDate(QDate::currentDate());
    veiculo->dtModelo->setDate(QDate::currentDate());
    veiculo->preencheComboBox();
    veiculo->codveiculo = veiculo->retonaIDVeiculo();
    // A row picked before "Novo" no longer enables "Excluir".
    cxButton3->setEnabled(false);
    ui().showModal(veiculo, this);
}

void TF_ConsultaVeiculo::cxGrid1DBBandedTableView1CellClick(int row)
{
    // A negative row leaves the button as it was.
    if (row >= 0)
        cxButton3->setEnabled(true);
}

void TF_ConsultaVeiculo::cxGrid1DBBandedTableView1CellDblClick(int row)
{
    if (row < 0)
        return;
    // rowText and rowCode read the current row, so the double-clicked row must become current
    // before the form is filled.
    cxGrid1->setCurrentRow(row);
    Tf_Veiculo *veiculo = registry().f_Veiculo;
    // The lists are filled first so the texts preencheCampo sets can pick their entries.
    veiculo->preencheComboBox();
    preencheCampo();
    veiculo->codveiculo = *rowCode(QStringLiteral("CODVEICULO"));
    // 1 marks the form as editing the vehicle whose code was just set.
    veiculo->operacao = 1;
    ui().showModal(veiculo, this);
}

// "Excluir"
void TF_ConsultaVeiculo::cxButton3Click()
{
    deletaRegistro();
    // Turned off after the prompt whatever the answer, so another delete needs a new row click.
    cxButton3->setEnabled(false);
}

void TF_ConsultaVeiculo::deletaRegistro()
{
    const std::optional<qint64> codigo = rowCode(QStringLiteral("CODVEICULO"));
    // No current row or no code: nothing is asked or deleted.
    if (!codigo)
        return;
    // Any answer but Ok deletes nothing.
    if (ui().message(QStringLiteral("Atenção !"), QStringLiteral("Deseja realmente excluir o veiculo ?"),
                     QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    m_store.remove(*codigo);
    ui().message(QStringLiteral("Confirmação !"), QStringLiteral("Veiculo Excluido Com Sucesso !"),
                 QMessageBox::Information, QMessageBox::Ok);
    // The deleted vehicle leaves the list on screen, which keeps its filter.
    pesquisa(m_filialPesquisada);
}
