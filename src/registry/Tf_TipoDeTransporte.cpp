/*
 * Registers a new vehicle model from a name, an optional spare count and three names chosen from
 * combo boxes: type, layout and brand. Each combo is filled from its own table at construction.
 * Choosing a layout draws it in the picture tab. "Salvar" runs Insert, which reads each field,
 * turns each chosen name into its table's code through the store, inserts the model and confirms.
 * The model list is then reloaded with the new code selected, typed input is forgotten and the
 * form closes. Any UserError raised on the way leaves the list untouched and the form open.
 */
#include "Tf_TipoDeTransporte.h"

#include "LayoutPicture.h"
#include "Tf_Modelo.h"
#include "app/ScreenRegistry.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "common/uFuncoes.h"
#include "db/DbError.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

namespace {

// The code of the name chosen in a list; a name that is no row of the list's table is refused
// rather than written as code 0.
qint64 escolhido(const std::optional<qint64> &codigo, const QString &campo, const QString &texto)
{
    // A blank name gets its own message before the lookup result is looked at; for example, "  "
    // is refused with the "escolha um item" text even though nothing was searched for.
    if (texto.trimmed().isEmpty())
        throw UserError(QStringLiteral("Escolha um item da lista no campo %1.").arg(campo));
    // A typed name with no row, such as "XYZ", gets a message that quotes it back, so code 0 is
    // never written.
    if (!codigo)
        throw UserError(QStringLiteral("\"%1\" não está cadastrado. Escolha um item da lista no campo %2.")
                            .arg(texto, campo));
    return *codigo;
}

} // namespace

Tf_TipoDeTransporte::Tf_TipoDeTransporte(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_TipoDeTransporte"), QStringLiteral("Cadastro de Modelo")),
      m_store(conexao())
{
    buildLayout();
    connectHandlers();
    // The three lists are read only here, so rows added later to LAYOUTVEICULO, MARCA or
    // TIPOMODELO do not show in this instance's combos.
    carregaComboBoxLayout();
    carregaComboBoxMarca();
    carregaComboBoxTipo();
    watchTypedInput();
}

void Tf_TipoDeTransporte::buildLayout()
{
    auto *informacoes = new QWidget;
    edtModelo = new UpperCaseEdit(informacoes);
    edtModelo->setObjectName(QStringLiteral("edtModelo"));
    edtQuantidadeEstepe = new UpperCaseEdit(informacoes);
    edtQuantidadeEstepe->setObjectName(QStringLiteral("edtQuantidadeEstepe"));
    edtQuantidadeEstepe->setMaximumWidth(80);
    edtTipoModelo = new UpperCaseComboBox(informacoes);
    edtTipoModelo->setObjectName(QStringLiteral("edtTipoModelo"));
    edtLayout = new QComboBox(informacoes);
    edtLayout->setObjectName(QStringLiteral("edtLayout"));
    edtLayout->setEditable(true);
    // The layout combo accepts typing but never adds the typed text to its list; a name that is
    // not in the table is then caught by escolhido when Insert runs.
    edtLayout->setInsertPolicy(QComboBox::NoInsert);
    edtMarca = new UpperCaseComboBox(informacoes);
    edtMarca->setObjectName(QStringLiteral("edtMarca"));
    cxButton1 = new QPushButton(QStringLiteral("Salvar"), informacoes);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));

    auto *campos = new QFormLayout;
    const auto campo = [&](const QString &rotulo, QWidget *controle) {
        auto *label = new QLabel(rotulo, informacoes);
        label->setBuddy(controle);
        campos->addRow(label, controle);
    };
    campo(QStringLiteral("Modelo"), edtModelo);
    campo(QStringLiteral("Quantidade de estepes"), edtQuantidadeEstepe);
    campo(QStringLiteral("Tipo do modelo"), edtTipoModelo);
    campo(QStringLiteral("Layout"), edtLayout);
    campo(QStringLiteral("Marca"), edtMarca);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cxButton1);
    auto *pagina = new QVBoxLayout(informacoes);
    pagina->addLayout(campos);
    pagina->addLayout(botoes);
    tabInformacoes = new QTabWidget(this);
    tabInformacoes->setObjectName(QStringLiteral("tabInformacoes"));
    tabInformacoes->addTab(informacoes, QStringLiteral("Infomações"));

    tabLayout = LayoutPicture::layoutTab(this, Image1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabInformacoes);
    layout->addWidget(tabLayout);
    setTabChain({edtModelo, edtQuantidadeEstepe, edtTipoModelo, edtLayout, edtMarca, cxButton1});
    setFixedSize(470, 560);
}

void Tf_TipoDeTransporte::connectHandlers()
{
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
    // textActivated fires when an entry is chosen or typed text is confirmed, and the picture is
    // redrawn from the combo's current text.
    connect(edtLayout, &QComboBox::textActivated, this, ui().guard([this] { edtLayoutClick(); }));
}

void Tf_TipoDeTransporte::carregaComboBoxLayout()
{
    // CarregaCombo receives the query and the column whose values fill the combo.
    TFuncoes(conexao()).CarregaCombo(edtLayout, QStringLiteral("SELECT DESCRICAO FROM LAYOUTVEICULO"),
                                     QStringLiteral("DESCRICAO"));
}

void Tf_TipoDeTransporte::carregaComboBoxMarca()
{
    TFuncoes(conexao()).CarregaCombo(edtMarca, QStringLiteral("SELECT MARCA FROM MARCA"),
                                     QStringLiteral("MARCA"));
}

void Tf_TipoDeTransporte::carregaComboBoxTipo()
{
    TFuncoes(conexao()).CarregaCombo(edtTipoModelo, QStringLiteral("SELECT TIPOMODELO FROM TIPOMODELO"),
                                     QStringLiteral("TIPOMODELO"));
}

void Tf_TipoDeTransporte::edtLayoutClick()
{
    Image1->showLayout(edtLayout->currentText());
}

void Tf_TipoDeTransporte::cxButton1Click()
{
    // Insert throws on any refusal or database error, so the reload and the close happen only
    // after a successful insert.
    const qint64 codmodelo = Insert();
    registry().f_Modelo->consulta(codmodelo);
    forgetTypedInput();
    close();
}

qint64 Tf_TipoDeTransporte::Insert()
{
    ModelStore::NewModel model;
    model.modelo = TFuncoes::lerTexto(QStringLiteral("Modelo"), edtModelo->text(),
                                      {QStringLiteral("MODELO"), QStringLiteral("MODELO")});
    // A blank spare count leaves quantidadeEstepe at NewModel's default; any other text is read by
    // lerInteiro with the MODELO and QUANTIDADEESTEPE pair.
    if (!edtQuantidadeEstepe->text().trimmed().isEmpty())
        model.quantidadeEstepe =
            TFuncoes::lerInteiro(QStringLiteral("Quantidade de estepes"), edtQuantidadeEstepe->text(),
                                 {QStringLiteral("MODELO"), QStringLiteral("QUANTIDADEESTEPE")});
    // The names are looked up in the order type, layout, brand, so the first one that fails is the
    // one reported.
    const QString tipo = edtTipoModelo->currentText();
    model.codtipomodelo = escolhido(m_store.modelTypeCode(tipo), QStringLiteral("Tipo do modelo"), tipo);
    const QString layout = edtLayout->currentText();
    model.codlayout = escolhido(m_store.layoutCode(layout), QStringLiteral("Layout"), layout);
    const QString marca = edtMarca->currentText();
    model.codmarca = escolhido(m_store.brandCode(marca), QStringLiteral("Marca"), marca);
    qint64 codmodelo = 0;
    try {
        codmodelo = m_store.insert(model);
    } catch (const DbError &) {
        throw UserError(QStringLiteral("Erro na Inclusão"));
    }
    ui().message(QStringLiteral("Confirmação"), QStringLiteral("Layout cadastrado com sucesso !"),
                 QMessageBox::Information, QMessageBox::Ok);
    // The new code goes back to cxButton1Click, which passes it to the model list so that the list
    // selects it.
    return codmodelo;
}
