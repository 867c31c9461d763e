/*
 * Shows the vehicle models in a grid, with two captions and a layout picture that follow the
 * current row. A double-click copies the model's name into the vehicle form and closes this
 * screen. "Excluir" deletes the current row's model and reloads the list. "Novo Modelo" opens the
 * model registration form, whose save calls consulta with the new code. The constructor builds the
 * widgets, connects them, sets the columns and then loads the list once.
 */
#include "Tf_Modelo.h"

#include "LayoutPicture.h"
#include "Tf_TipoDeTransporte.h"
#include "Tf_Veiculo.h"
#include "app/ScreenRegistry.h"
#include "common/DataGrid.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UserError.h"
#include "db/DbError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

Tf_Modelo::Tf_Modelo(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Modelo"), QStringLiteral("Modelo")), m_store(conexao())
{
    buildLayout();
    connectHandlers();
    formataDbgri();
    consulta();
}

void Tf_Modelo::buildLayout()
{
    // Makes a centered, bold, empty label; DBGrid1CellClick sets its text from the current row.
    const auto titulo = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    Label1 = titulo("Label1");
    Label2 = titulo("Label2");

    // The page is created without a parent; addTab reparents it into the tab widget.
    auto *modelos = new QWidget;
    cxButton1 = new QPushButton(QStringLiteral("Excluir"), modelos);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("Novo Modelo"), modelos);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    DBGrid1 = new DataGrid(modelos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cxButton1);
    botoes->addWidget(cxButton2);
    botoes->addStretch();
    auto *pagina = new QVBoxLayout(modelos);
    pagina->addLayout(botoes);
    pagina->addWidget(DBGrid1, 1);
    tabModelo = new QTabWidget(this);
    tabModelo->setObjectName(QStringLiteral("tabModelo"));
    tabModelo->addTab(modelos, QStringLiteral("Modelo"));

    // layoutTab receives Image1 along with this; DBGrid1CellClick and the clearing branch both
    // draw through Image1.
    tabLayout = LayoutPicture::layoutTab(this, Image1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(tabModelo, 1);
    layout->addWidget(Label2);
    layout->addWidget(tabLayout);
    setTabChain({cxButton1, cxButton2, DBGrid1->view()});
    setFixedSize(530, 640);
}

void Tf_Modelo::connectHandlers()
{
    connect(DBGrid1, &DataGrid::rowClicked, this, ui().guard([this] { DBGrid1CellClick(); }));
    // Keys and reloads move the current row too: the captions and picture follow it.
    connect(DBGrid1, &DataGrid::currentRowChanged, this, ui().guard([this] { DBGrid1CellClick(); }));
    connect(DBGrid1, &DataGrid::rowDoubleClicked, this, ui().guard([this] { DBGrid1DblClick(); }));
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    connect(cxButton2, &QPushButton::clicked, this, ui().guard([this] { cxButton2Click(); }));
}

void Tf_Modelo::formataDbgri()
{
    DBGrid1->setColumns({{QStringLiteral("CODMODELO"), QStringLiteral("Codigo"), 60, ColumnKind::Integer},
                         {QStringLiteral("MODELO"), QStringLiteral("Modelo"), 200},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Layout do Modelo"), 200}});
}

void Tf_Modelo::consulta(qint64 codmodelo)
{
    Query modelos = m_store.models();
    DBGrid1->load(modelos);
    // The loop runs only for a nonzero code. It scans every row and makes each matching row
    // current, so the last match wins. For example, consulta(7) with model 7 on row 2 makes row 2
    // current, while consulta() leaves the grid's own current row.
    for (int row = 0; codmodelo != 0 && row < DBGrid1->rowCount(); ++row)
        if (DBGrid1->value(row, QStringLiteral("CODMODELO")).toLongLong() == codmodelo)
            DBGrid1->setCurrentRow(row);
}

void Tf_Modelo::DBGrid1CellClick()
{
    const int row = DBGrid1->currentRow();
    // With no current row, for example an empty list, both captions and the picture are cleared
    // rather than left showing a model that is no longer selected.
    if (row < 0) {
        Label1->clear();
        Label2->clear();
        Image1->clearLayout();
        return;
    }
    Label1->setText(DBGrid1->text(row, QStringLiteral("MODELO")));
    const QString layout = DBGrid1->text(row, QStringLiteral("DESCRICAO"));
    Label2->setText(layout);
    // The DESCRICAO text is both the caption and the name of the layout the picture draws.
    Image1->showLayout(layout);
}

void Tf_Modelo::DBGrid1DblClick()
{
    const int row = DBGrid1->currentRow();
    if (row < 0)
        return;
    // The model's name, not its code, goes into the vehicle form's edtModelo.
    registry().f_Veiculo->edtModelo->setText(DBGrid1->text(row, QStringLiteral("MODELO")));
    close();
}

void Tf_Modelo::cxButton1Click()
{
    // excluir throws on failure, so the reload runs only after a successful delete.
    excluir();
    consulta();
}

// Deletes the current row's model without asking, as the office is used to.
void Tf_Modelo::excluir()
{
    const int row = DBGrid1->currentRow();
    // No current row and a failed remove raise the same message, and the database error's text is
    // dropped.
    if (row < 0)
        throw UserError(QStringLiteral("Erro na Inclusão"));
    try {
        m_store.remove(DBGrid1->value(row, QStringLiteral("CODMODELO")).toLongLong());
    } catch (const DbError &) {
        throw UserError(QStringLiteral("Erro na Inclusão"));
    }
    ui().message(QStringLiteral("Confirmação"), QStringLiteral("Modelo Excluido com sucesso !"),
                 QMessageBox::Information, QMessageBox::Ok);
}

void Tf_Modelo::cxButton2Click()
{
    // Modal; that form's save reloads this grid with the new model selected.
    ui().showModal(registry().f_TipoDeTransporte, this);
}
