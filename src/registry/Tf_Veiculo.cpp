/*
 * Builds and runs the vehicle form. The constructor lays out five tab panels of captioned fields,
 * wires the two buttons, and starts watching typed input. On "Salvar", conferirObrigatorios stops
 * at the first empty required field. lerVeiculo then turns each text into a value and each list
 * text into a code through VehicleStore, and insert or updateVeiculo writes the row according to
 * operacao. A successful write reloads the vehicle search, forgets the typed input and closes the
 * form. A database refusal shows its message and leaves the form open as typed.
 */
#include "Tf_Veiculo.h"

#include "TF_ConsultaVeiculo.h"
#include "Tf_Modelo.h"
#include "app/ScreenRegistry.h"
#include "common/DateEdit.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "db/DbError.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

namespace {

const QString Atencao = QStringLiteral("Atenção !");
const QString Confirmacao = QStringLiteral("Confirmação");
// Table name paired with a column in every texto and capacidade read, so each reader knows where
// the value goes.
const QString Tabela = QStringLiteral("VEICULO");

// Sets the Qt object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Reads one field through TFuncoes::lerTexto, passing the caption, the text and the VEICULO column
// it maps to.
QString texto(const QString &campo, const QString &valor, const char *column)
{
    return TFuncoes::lerTexto(campo, valor, {Tabela, QLatin1String(column)});
}

// A capacity as typed or as the search shows it: "1.500,00" carries a thousands point, which
// the number reader alone would refuse.
Decimal capacidade(const QString &campo, const QString &valor, const char *column)
{
    // Matches only a fully grouped number with a decimal comma. "1.500,00" and "12.345.678,5"
    // match; "1500,00", "1.5,00" and "1.500" do not. Being static, it is compiled once.
    static const QRegularExpression agrupado(
        QStringLiteral("^\\s*[+-]?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]*\\s*$"));
    // Only a matching value loses its points, so "1.500,00" becomes "1500,00". Any other value
    // reaches lerNumero unchanged, points included.
    const QString semMilhar =
        agrupado.match(valor).hasMatch() ? QString(valor).remove(QLatin1Char('.')) : valor;
    return TFuncoes::lerNumero(campo, semMilhar, {Tabela, QLatin1String(column)});
}

// No item chosen, so that the arrow keys start from the first one.
void emptyList(QComboBox *list)
{
    // The edit text is emptied as well, so an editable list shows nothing and keeps no typed text.
    list->setCurrentIndex(-1);
    list->setEditText(QString());
}

} // namespace

// The store and the TFuncoes helper share this screen's connection. buildLayout must run before
// connectHandlers, because the handlers attach to the buttons it creates.
Tf_Veiculo::Tf_Veiculo(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Veiculo"), QStringLiteral("Cadastro de Veiculo")),
      m_store(conexao()), f_Funcoes(conexao())
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
}

void Tf_Veiculo::buildLayout()
{
    // One panel: a page control with a single tab holding a grid of captioned fields.
    struct Field {
        const char *caption;
        QWidget *widget;
        int row;
        int column;
        int span = 1;
    };
    // Builds one QTabWidget with a single page. The fields go into a grid on that page, and the
    // tab widget is returned to be stored in a member.
    const auto panel = [this](const char *name, const QString &tab, std::initializer_list<Field> fields) {
        auto *control = named(new QTabWidget(this), name);
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        for (const Field &field : fields) {
            // A null caption adds no label, as for the Motorizado check box, which carries its own
            // text.
            if (field.caption != nullptr) {
                auto *caption = new QLabel(QString::fromUtf8(field.caption), page);
                caption->setBuddy(field.widget);
                // Field row r uses grid row 2r for the caption and 2r+1 for the control, so field
                // row 1 lands in grid rows 2 and 3.
                grid->addWidget(caption, field.row * 2, field.column);
            }
            grid->addWidget(field.widget, field.row * 2 + 1, field.column, 1, field.span);
        }
        // Every column the grid ended with gets equal stretch, so spans keep proportional widths.
        // For Documentação that is 4 columns, because UF sits at column 3.
        for (int column = 0; column < grid->columnCount(); ++column)
            grid->setColumnStretch(column, 1);
        control->addTab(page, tab);
        return control;
    };

    edtVeiculo = named(new UpperCaseEdit(this), "edtVeiculo");
    edtModelo = named(new QLineEdit(this), "edtModelo");
    // Disabled, so it can only be filled from the model picker. The required-field check focuses
    // cxButton2 instead of this field.
    edtModelo->setEnabled(false);
    cxButton2 = named(new QToolButton(this), "cxButton2");
    cxButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cxButton2->setToolTip(QStringLiteral("Escolher o modelo"));
    auto *modelo = new QWidget(this);
    auto *modeloLayout = new QHBoxLayout(modelo);
    modeloLayout->setContentsMargins(0, 0, 0, 0);
    modeloLayout->addWidget(edtModelo, 1);
    modeloLayout->addWidget(cxButton2);
    cbEmpresa = named(new UpperCaseComboBox(this), "cbEmpresa");
    cbCentrodecusto = named(new UpperCaseComboBox(this), "cbCentrodecusto");
    cbGrupoVeiculo = named(new UpperCaseComboBox(this), "cbGrupoVeiculo");
    cbSituacao = named(new UpperCaseComboBox(this), "cbSituacao");
    cbSituacao->addItems({QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Vendido")});
    cbSituacao->setEditText(QStringLiteral("ATIVO"));
    cxPageControl1 = panel("cxPageControl1", QStringLiteral("Informações"),
                           {{"Veículo", edtVeiculo, 0, 0, 2},
                            {"Modelo", modelo, 0, 2, 2},
                            {"Empresa", cbEmpresa, 1, 0, 2},
                            {"Centro de Custo", cbCentrodecusto, 1, 2, 2},
                            {"Grupo de veiculo", cbGrupoVeiculo, 2, 0, 2},
                            {"Situação", cbSituacao, 2, 2, 2}});

    ckMotorizado = named(new QCheckBox(QStringLiteral("Motorizado"), this), "ckMotorizado");
    ckMotorizado->setChecked(true);
    // A Maximum width policy keeps the check box from taking its whole grid column beside the unit
    // list.
    ckMotorizado->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    cbMedida = named(new UpperCaseComboBox(this), "cbMedida");
    cxPageControl2 = panel("cxPageControl2", QStringLiteral("Controle"),
                           {{nullptr, ckMotorizado, 0, 0}, {"Unidade de medida", cbMedida, 0, 1}});

    cbCombustivel1 = named(new UpperCaseComboBox(this), "cbCombustivel1");
    edtCapacidade1 = named(new UpperCaseEdit(this), "edtCapacidade1");
    cxPageControl3 =
        panel("cxPageControl3", QStringLiteral("Combustivel Principal"),
              {{"Combustivel", cbCombustivel1, 0, 0}, {"Capacidade do tanque", edtCapacidade1, 0, 1}});

    cbCombustivel2 = named(new UpperCaseComboBox(this), "cbCombustivel2");
    edtCapacidade2 = named(new UpperCaseEdit(this), "edtCapacidade2");
    cxPageControl4 =
        panel("cxPageControl4", QStringLiteral("Combustivel Secundario"),
              {{"Combustivel", cbCombustivel2, 0, 0}, {"Capacidade do tanque", edtCapacidade2, 0, 1}});

    cbTipoProprietario = named(new UpperCaseComboBox(this), "cbTipoProprietario");
    edtProprietario = named(new UpperCaseEdit(this), "edtProprietario");
    edtPlaca = named(new UpperCaseEdit(this), "edtPlaca");
    edtCidade = named(new UpperCaseEdit(this), "edtCidade");
    edtUF = named(new UpperCaseEdit(this), "edtUF");
    edtANTT = named(new UpperCaseEdit(this), "edtANTT");
    dtFabricacao = named(new DateEdit(this), "dtFabricacao");
    dtModelo = named(new DateEdit(this), "dtModelo");
    edtRenavam = named(new UpperCaseEdit(this), "edtRenavam");
    edtChassi = named(new UpperCaseEdit(this), "edtChassi");
    cbTipo = named(new QComboBox(this), "cbTipo");
    // Editable with NoInsert: text typed and confirmed is not added as an item. It stays only as
    // edit text, which retornaIDTipoVeiculo looks up.
    cbTipo->setEditable(true);
    cbTipo->setInsertPolicy(QComboBox::NoInsert);
    edtCor = named(new UpperCaseEdit(this), "edtCor");
    cxPageControl5 = panel("cxPageControl5", QStringLiteral("Documentação"),
                           {{"Tipo proprietario", cbTipoProprietario, 0, 0},
                            {"Proprietario", edtProprietario, 0, 1, 3},
                            {"Placa", edtPlaca, 1, 0},
                            {"Cidade", edtCidade, 1, 1, 2},
                            {"UF", edtUF, 1, 3},
                            {"RNTRC-ANTT", edtANTT, 2, 0},
                            {"Ano Fabricado", dtFabricacao, 2, 1},
                            {"Ano Modelo", dtModelo, 2, 2},
                            {"RENAVAM", edtRenavam, 2, 3},
                            {"Nº Chassi", edtChassi, 3, 0, 2},
                            {"Tipo", cbTipo, 3, 2},
                            {"Cor", edtCor, 3, 3}});

    Button1 = named(new QPushButton(QStringLiteral("Salvar"), this), "Button1");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    // The two fuels side by side keep the form within a 768-pixel-high screen.
    auto *combustiveis = new QHBoxLayout;
    // Fuel panels go into one horizontal row; the remaining panels stack vertically.
    combustiveis->addWidget(cxPageControl3);
    combustiveis->addWidget(cxPageControl4);
    layout->addWidget(cxPageControl1);
    layout->addWidget(cxPageControl2);
    layout->addLayout(combustiveis);
    layout->addWidget(cxPageControl5);
    // The stretch pushes the button row to the bottom of the fixed-size window.
    layout->addStretch();
    layout->addLayout(buttons);

    // Tab order follows the panels' reading order. cxButton2 stands in for the disabled model
    // field.
    setTabChain({edtVeiculo,
                 cxButton2,
                 cbEmpresa,
                 cbCentrodecusto,
                 cbGrupoVeiculo,
                 cbSituacao,
                 ckMotorizado,
                 cbMedida,
                 cbCombustivel1,
                 edtCapacidade1,
                 cbCombustivel2,
                 edtCapacidade2,
                 cbTipoProprietario,
                 edtProprietario,
                 edtPlaca,
                 edtCidade,
                 edtUF,
                 edtANTT,
                 dtFabricacao,
                 dtModelo,
                 edtRenavam,
                 edtChassi,
                 cbTipo,
                 edtCor,
                 Button1});
    // Fixed to the laid-out size, but at least 680 pixels wide. A hint of 600×700 becomes 680×700,
    // while 720×700 stays as it is.
    setFixedSize(sizeHint().expandedTo(QSize(680, 0)));
}

void Tf_Veiculo::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // Each time the form appears, focus goes to the vehicle name, after the base class has handled
    // the event.
    edtVeiculo->setFocus();
}

void Tf_Veiculo::connectHandlers()
{
    // Handlers run inside ui().guard. A UserError thrown while saving leaves Button1Click through
    // that wrapper.
    connect(Button1, &QPushButton::clicked, this, ui().guard([this] { Button1Click(); }));
    connect(cxButton2, &QToolButton::clicked, this, ui().guard([this] { cxButton2Click(); }));
}

// Items are kept; only selections and texts go, so the lists need no reload after clearing.
void Tf_Veiculo::limpaTela()
{
    edtVeiculo->clear();
    edtModelo->clear();
    // The casts give the initializer list a single element type, which it cannot deduce from a mix
    // of derived combo box pointers.
    for (QComboBox *list : {static_cast<QComboBox *>(cbEmpresa), static_cast<QComboBox *>(cbCentrodecusto),
                            static_cast<QComboBox *>(cbGrupoVeiculo), static_cast<QComboBox *>(cbSituacao),
                            static_cast<QComboBox *>(cbMedida)})
        emptyList(list);
    // Motorizado returns to checked, as at construction.
    ckMotorizado->setChecked(true);
    emptyList(cbCombustivel1);
    edtCapacidade1->clear();
    emptyList(cbCombustivel2);
    edtCapacidade2->clear();
    emptyList(cbTipoProprietario);
    edtPlaca->clear();
    dtModelo->clear();
    dtFabricacao->clear();
    for (QLineEdit *field : {edtProprietario, edtCidade, edtUF, edtRenavam, edtANTT, edtChassi, edtCor})
        field->clear();
    emptyList(cbTipo);
    forgetTypedInput();
}

// Eight lists are filled, and both fuel lists come from the same query. cbSituacao keeps the fixed
// items set in buildLayout.
void Tf_Veiculo::preencheComboBox()
{
    preencheComboFilial();
    preencheComboCentroDeCusto();
    preencheComboGrupoVeiculo();
    preencheComboUnidadeMedida();
    preencheComboCombustivelPrincipal();
    preencheComboCombustivelSecundario();
    preencheComboTipoProprietario();
    preencheComboTipoVeiculo();
}

namespace {

// Saves the current text, reloads the items from the list's query and column, then puts the text
// back. A form filled before this call, say with "3 - MATRIZ" as branch, still shows that value
// afterwards.
void fill(const TFuncoes &funcoes, QComboBox *list, const VehicleStore::List &source)
{
    // The text the form was given stays: only the items are replaced.
    const QString text = list->currentText();
    list->clear();
    funcoes.CarregaComboDev(list, source.sql, source.column);
    list->setEditText(text);
}

} // namespace

void Tf_Veiculo::preencheComboFilial()
{
    fill(f_Funcoes, cbEmpresa, VehicleStore::filiais);
}

void Tf_Veiculo::preencheComboCentroDeCusto()
{
    fill(f_Funcoes, cbCentrodecusto, VehicleStore::centrosDeCusto);
}

void Tf_Veiculo::preencheComboGrupoVeiculo()
{
    fill(f_Funcoes, cbGrupoVeiculo, VehicleStore::grupos);
}

void Tf_Veiculo::preencheComboUnidadeMedida()
{
    fill(f_Funcoes, cbMedida, VehicleStore::medidas);
}

void Tf_Veiculo::preencheComboCombustivelPrincipal()
{
    fill(f_Funcoes, cbCombustivel1, VehicleStore::combustiveis);
}

void Tf_Veiculo::preencheComboCombustivelSecundario()
{
    fill(f_Funcoes, cbCombustivel2, VehicleStore::combustiveis);
}

void Tf_Veiculo::preencheComboTipoProprietario()
{
    fill(f_Funcoes, cbTipoProprietario, VehicleStore::tiposProprietario);
}

void Tf_Veiculo::preencheComboTipoVeiculo()
{
    fill(f_Funcoes, cbTipo, VehicleStore::tiposVeiculo);
}

// Only a preview of the next code. The save takes its own key inside VehicleStore::insert, and
// that key replaces codveiculo.
qint64 Tf_Veiculo::retonaIDVeiculo() const
{
    return m_store.nextCode();
}

// Each of these look-ups maps the shown text to its code through VehicleStore. Text with no
// matching row, including empty text, gives 0.
qint64 Tf_Veiculo::retornaIDModelo() const
{
    return m_store.codModelo(edtModelo->text());
}

qint64 Tf_Veiculo::retornaGrupoIdVeiculo() const
{
    return m_store.codGrupo(cbGrupoVeiculo->currentText());
}

qint64 Tf_Veiculo::retornaIDFilial() const
{
    return m_store.codFilial(cbEmpresa->currentText());
}

qint64 Tf_Veiculo::retornaIDCentroDeCusto() const
{
    return m_store.codCentroDeCusto(cbCentrodecusto->currentText());
}

qint64 Tf_Veiculo::retornaIDUnidadeMedida() const
{
    return m_store.codMedida(cbMedida->currentText());
}

qint64 Tf_Veiculo::retornaIDCombustivelPrincipal() const
{
    return m_store.codCombustivel(cbCombustivel1->currentText());
}

qint64 Tf_Veiculo::retornaIDCombustivelSecundario() const
{
    return m_store.codCombustivel(cbCombustivel2->currentText());
}

qint64 Tf_Veiculo::retornaIDTipoProprietario() const
{
    return m_store.codTipoProprietario(cbTipoProprietario->currentText());
}

qint64 Tf_Veiculo::retornaIDTipoVeiculo() const
{
    return m_store.codTipoVeiculo(cbTipo->currentText());
}

int Tf_Veiculo::retornaChebox() const
{
    // 1 for checked and 0 otherwise, the value written to MOTORIZADO.
    return ckMotorizado->isChecked() ? 1 : 0;
}

// The button beside the model
void Tf_Veiculo::cxButton2Click()
{
    ui().showModal(registry().f_Modelo, this);
}

// "Salvar"
void Tf_Veiculo::Button1Click()
{
    if (!conferirObrigatorios())
        return;
    // operacao 0 inserts and stores the new code in codveiculo. Any other value rewrites the row
    // codveiculo names.
    const bool gravado = operacao == 0 ? insert() : updateVeiculo();
    // A refused row keeps the form open with what was typed, for the user to correct.
    if (!gravado)
        return;
    // Runs only after a successful write. The search is reloaded before the form forgets what was
    // typed and closes.
    registry().F_ConsultaVeiculo->consultaTudo();
    forgetTypedInput();
    close();
}

bool Tf_Veiculo::conferirObrigatorios()
{
    struct Obrigatorio {
        QWidget *control;
        QString text;
        QTabWidget *panel;
        const char *message;
    };
    // All texts are read up front. The loop checks them in this order and reports only the first
    // empty one; the model entry focuses cxButton2 because edtModelo is disabled.
    const Obrigatorio obrigatorios[] = {
        {edtVeiculo, edtVeiculo->text(), cxPageControl1, "Campo Veiculo Obrigatorio !"},
        {cxButton2, edtModelo->text(), cxPageControl1, "Campo Modelo Obrigatorio !"},
        {cbEmpresa, cbEmpresa->currentText(), cxPageControl1, "Campo Empresa Obrigatorio !"},
        {cbGrupoVeiculo, cbGrupoVeiculo->currentText(), cxPageControl1,
         "Campo Grupo de Veiculo Obrigatorio !"},
        {cbCentrodecusto, cbCentrodecusto->currentText(), cxPageControl1,
         "Campo Centro de Custo Obrigatorio !"},
        {cbMedida, cbMedida->currentText(), cxPageControl2, "Campo Unidade de Medida Obrigatorio !"},
        {cbCombustivel1, cbCombustivel1->currentText(), cxPageControl3, "Campo Combustivel1 Obrigatorio !"},
        {edtCapacidade1, edtCapacidade1->text(), cxPageControl3,
         "Campo Capacidade do tanque 1 Obrigatorio !"},
        {edtPlaca, edtPlaca->text(), cxPageControl5, "Campo Placa Obrigatorio !"},
        {dtFabricacao, dtFabricacao->text(), cxPageControl5, "Campo Ano Fabricado Obrigatorio !"},
        {dtModelo, dtModelo->text(), cxPageControl5, "Campo Ano Modelo Obrigatorio !"},
    };
    for (const Obrigatorio &campo : obrigatorios) {
        // Only empty text counts as missing, so a field holding just spaces passes this check.
        if (campo.text.isEmpty()) {
            ui().message(Atencao, QString::fromUtf8(campo.message), QMessageBox::Warning, QMessageBox::Ok);
            campo.control->setFocus();
            return false;
        }
    }
    return true;
}

// Fields are read in this order. The first reader that throws stops the save before anything is
// written.
Vehicle Tf_Veiculo::lerVeiculo() const
{
    Vehicle v;
    v.veiculo = texto(QStringLiteral("Veículo"), edtVeiculo->text(), "VEICULO");
    v.codmodelo = retornaIDModelo();
    v.codgrupo = retornaGrupoIdVeiculo();
    v.codfilial = retornaIDFilial();
    v.codcentrodecusto = retornaIDCentroDeCusto();
    v.situacao = texto(QStringLiteral("Situação"), cbSituacao->currentText(), "SITUACAO");
    v.codmedida = retornaIDUnidadeMedida();
    v.codcombustivel1 = retornaIDCombustivelPrincipal();
    // Goes through capacidade, so a grouped value like "1.500,00" reaches the number reader as
    // "1500,00".
    v.capacidade1 =
        capacidade(QStringLiteral("Capacidade do tanque 1"), edtCapacidade1->text(), "CAPACIDADE1");
    v.codcombustivel2 = retornaIDCombustivelSecundario();
    v.capacidade2 =
        capacidade(QStringLiteral("Capacidade do tanque 2"), edtCapacidade2->text(), "CAPACIDADE2");
    v.codtipoproprietario = retornaIDTipoProprietario();
    v.nomeproprietario = texto(QStringLiteral("Proprietario"), edtProprietario->text(), "NOMEPROPRIETARIO");
    v.placa = texto(QStringLiteral("Placa"), edtPlaca->text(), "PLACA");
    v.cidade = texto(QStringLiteral("Cidade"), edtCidade->text(), "CIDADE");
    v.uf = texto(QStringLiteral("UF"), edtUF->text(), "UF");
    v.rntrcantt = texto(QStringLiteral("RNTRC-ANTT"), edtANTT->text(), "RNTRCANTT");
    // Dates come straight from the date edits, without passing through a reader.
    v.anofabricado = dtFabricacao->date();
    v.anomodelo = dtModelo->date();
    v.renavam = texto(QStringLiteral("RENAVAM"), edtRenavam->text(), "RENAVAM");
    v.chassi = texto(QStringLiteral("Nº Chassi"), edtChassi->text(), "CHASSI");
    v.codtipo = retornaIDTipoVeiculo();
    v.cor = texto(QStringLiteral("Cor"), edtCor->text(), "COR");
    v.motorizado = retornaChebox();
    return v;
}

bool Tf_Veiculo::insert()
{
    const Vehicle veiculo = lerVeiculo();
    try {
        // codveiculo becomes the code the store chose, replacing the preview from retonaIDVeiculo.
        codveiculo = m_store.insert(veiculo);
    } catch (const DbError &erro) {
        ui().showMessage(TFuncoes::retornaMessagemBanco(erro));
        return false;
    }
    ui().message(Confirmacao, QStringLiteral("Veiculo cadastrado com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
    return true;
}

bool Tf_Veiculo::updateVeiculo()
{
    const Vehicle veiculo = lerVeiculo();
    bool encontrado = false;
    try {
        // update reports whether any row matched codveiculo.
        encontrado = m_store.update(codveiculo, veiculo);
    } catch (const DbError &erro) {
        ui().showMessage(TFuncoes::retornaMessagemBanco(erro));
        return false;
    }
    // Another user deleted it since it was opened: nothing was written.
    if (!encontrado)
        throw UserError(QStringLiteral("O veiculo %1 não existe mais.").arg(codveiculo));
    ui().message(Confirmacao, QStringLiteral("Veiculo Alterado com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
    return true;
}
