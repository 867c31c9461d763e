/*
 * Takes one fueling typed on a single-page form and writes it through TripStore, either as a new
 * row or as a change to the row numbered numabastecimento. The caller picks the mode in
 * codoperacao and fills the lists with the carrega methods. cxButton1Click checks the supplier,
 * the mode and the date, then dispatches to one of four handlers. Each handler first runs
 * lerAbastecimento, which turns the typed text into a Fueling and throws before anything is
 * written, then hands the write to grava, which confirms or shows the database's message. Trip
 * modes refresh the trip record through concluiNaViagem; mode 3 only emits fuelingCorrected.
 */
#include "U_Abastecimento.h"

#include "TripStore.h"
#include "app/ScreenRegistry.h"
#include "common/DateEdit.h"
#include "common/RegisteredName.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "common/uFuncoes.h"
#include "db/DbError.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

namespace {

// Name look-ups: the first row wins; no row gives key 0 (or the empty text).
const QString sqlCodFilial =
    QStringLiteral("SELECT A.CODIGO FROM FILIAL A WHERE A.FANTASIA = :nome ORDER BY A.CODIGO");
// As with sqlCodFilial, ordering by code makes the lowest code the first row when two fuels share
// a name, so the same name always gives the same key.
const QString sqlCodCombustivel = QStringLiteral(
    "SELECT A.CODCOMBUSTIVAL FROM COMBUSTIVEL A WHERE A.COMBUSTIVAL = :nome ORDER BY A.CODCOMBUSTIVAL");
const QString sqlCodVeiculo =
    QStringLiteral("SELECT A.CODVEICULO FROM VEICULO A WHERE A.PLACA = :placa ORDER BY A.CODVEICULO");

const QString atencao = QStringLiteral("Atenção !");
const QString confirmacao = QStringLiteral("Confirmação");

// Builds the bound value for the :nome placeholder of the look-ups above; placa below does the
// same for :placa in sqlCodVeiculo.
QVariantHash nome(const QString &texto)
{
    return {{QStringLiteral("nome"), texto}};
}

QVariantHash placa(const QString &texto)
{
    return {{QStringLiteral("placa"), texto}};
}

// CarregaComboDev only appends, so a list is emptied before it is loaded again.
void carregaLista(const TConexao &conexao, QComboBox *lista, const QString &sql, const QString &campo)
{
    lista->clear();
    TFuncoes(conexao).CarregaComboDev(lista, sql, campo);
}

// Sets the object name and hands back the same pointer with its own type, so each control is
// created, named and stored in one statement.
template <typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

Tf_Abastecimento::Tf_Abastecimento(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Abastecimento"), QStringLiteral("Abastecimento"))
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
}

void Tf_Abastecimento::buildLayout()
{
    auto *pages = named(new QTabWidget(this), QStringLiteral("cxPageControl1"));
    auto *page = named(new QWidget(pages), QStringLiteral("cxTabSheet1"));
    pages->addTab(page, QStringLiteral("Abastecimento"));

    cbFilial = named(new UpperCaseComboBox(page), QStringLiteral("cbFilial"));
    edtPlaca = named(new UpperCaseEdit(page), QStringLiteral("edtPlaca"));
    edtVeiculo = named(new UpperCaseEdit(page), QStringLiteral("edtVeiculo"));
    // Shown only: edtPlacaExit fills it from the plate typed.
    edtVeiculo->setEnabled(false);
    data = named(new DateEdit(page), QStringLiteral("data"));
    kmAbs = named(new QLineEdit(page), QStringLiteral("kmAbs"));
    cbCombustivel = named(new UpperCaseComboBox(page), QStringLiteral("cbCombustivel"));
    edtQt = named(new QLineEdit(page), QStringLiteral("edtQt"));
    cbFornecedor = named(new UpperCaseComboBox(page), QStringLiteral("cbFornecedor"));
    cbFunc = named(new UpperCaseComboBox(page), QStringLiteral("cbFunc"));
    edtDocumento = named(new QLineEdit(page), QStringLiteral("edtDocumento"));
    edtValor = named(new UpperCaseEdit(page), QStringLiteral("edtValor"));
    ckPago = named(new QCheckBox(QStringLiteral("Pago com adiantamento"), page), QStringLiteral("ckPago"));
    cxButton1 = named(new QPushButton(QStringLiteral("Salvar"), this), QStringLiteral("cxButton1"));

    for (QLineEdit *number : std::initializer_list<QLineEdit *>{kmAbs, edtQt, edtDocumento, edtValor})
        number->setAlignment(Qt::AlignRight);
    data->setMaximumWidth(140);

    // Four columns, with captions in 0 and 2 and fields in 1 and 3; only the field columns take
    // spare width.
    auto *grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const auto label = [page, grid](const QString &text, QWidget *buddy, int row, int column) {
        auto *caption = new QLabel(text, page);
        caption->setBuddy(buddy);
        grid->addWidget(caption, row, column);
    };
    label(QStringLiteral("Filial"), cbFilial, 0, 0);
    grid->addWidget(cbFilial, 0, 1, 1, 3);
    label(QStringLiteral("Placa"), edtPlaca, 1, 0);
    grid->addWidget(edtPlaca, 1, 1);
    grid->addWidget(edtVeiculo, 1, 2, 1, 2);
    label(QStringLiteral("Data"), data, 2, 0);
    grid->addWidget(data, 2, 1);
    label(QStringLiteral("Hodômetro"), kmAbs, 2, 2);
    grid->addWidget(kmAbs, 2, 3);
    label(QStringLiteral("Combustivel"), cbCombustivel, 3, 0);
    grid->addWidget(cbCombustivel, 3, 1);
    label(QStringLiteral("Quantidade"), edtQt, 3, 2);
    grid->addWidget(edtQt, 3, 3);
    label(QStringLiteral("Fornecedor"), cbFornecedor, 4, 0);
    grid->addWidget(cbFornecedor, 4, 1, 1, 3);
    label(QStringLiteral("Colaborador"), cbFunc, 5, 0);
    grid->addWidget(cbFunc, 5, 1, 1, 3);
    label(QStringLiteral("Nº Documento"), edtDocumento, 6, 0);
    grid->addWidget(edtDocumento, 6, 1);
    label(QStringLiteral("Valor Total:"), edtValor, 6, 2);
    grid->addWidget(edtValor, 6, 3);
    grid->addWidget(ckPago, 7, 1, 1, 3, Qt::AlignLeft);
    // The empty row 8 takes the spare height, so the fields stay at the top when the window grows.
    grid->setRowStretch(8, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);

    auto *window = new QVBoxLayout(this);
    window->addWidget(pages);
    window->addLayout(buttons);
    // One page only: its tab is no stop on the way through the fields.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    setTabChain({cbFilial, edtPlaca, edtVeiculo, data, kmAbs, cbCombustivel, edtQt, cbFornecedor, cbFunc,
                 edtDocumento, edtValor, ckPago, cxButton1});
    resize(560, 310);
}

void Tf_Abastecimento::showEvent(QShowEvent *event)
{
    // The base handler runs first. Only a show the program asks for moves focus; a spontaneous
    // one, such as the window system restoring a minimized window, keeps the focus the user left.
    // When the caller has disabled cbFilial, focus starts at the date.
    Screen::showEvent(event);
    // Each opening starts at the first field the caller left open, not at "Salvar" pressed last
    // time, where the next keystroke would press it again.
    if (!event->spontaneous())
        (cbFilial->isEnabled() ? static_cast<QWidget *>(cbFilial) : data)->setFocus(Qt::TabFocusReason);
}

void Tf_Abastecimento::connectHandlers()
{
    // editingFinished fires on Return or on leaving the field, so the vehicle name follows each
    // plate typed.
    connect(edtPlaca, &QLineEdit::editingFinished, this, ui().guard([this] { edtPlacaExit(); }));
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
}

void Tf_Abastecimento::carregaFilial()
{
    carregaLista(conexao(), cbFilial, QStringLiteral("SELECT FANTASIA FROM FILIAL ORDER BY CODIGO"),
                 QStringLiteral("FANTASIA"));
}

void Tf_Abastecimento::carregaCombustivel()
{
    carregaLista(conexao(), cbCombustivel,
                 QStringLiteral("SELECT A.COMBUSTIVAL FROM COMBUSTIVEL A ORDER BY A.CODCOMBUSTIVAL"),
                 QStringLiteral("COMBUSTIVAL"));
}

void Tf_Abastecimento::carregaFunc()
{
    carregaLista(conexao(), cbFunc, QStringLiteral("SELECT NOME FROM FUNCIONARIO ORDER BY MATRICULA"),
                 QStringLiteral("NOME"));
}

void Tf_Abastecimento::carregaFornec()
{
    // Every supplier, active or not: a fueling may be entered late.
    carregaLista(conexao(), cbFornecedor, QStringLiteral("SELECT FANTASIA FROM FORNECEDOR ORDER BY IDFORNEC"),
                 QStringLiteral("FANTASIA"));
}

void Tf_Abastecimento::limpacampos()
{
    // An editable list keeps its typed text after its index is set to -1, so the text is cleared
    // as well. ckPago is not touched here; each caller sets it for its mode.
    for (QComboBox *list : {cbFilial, cbCombustivel, cbFornecedor, cbFunc}) {
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
    for (QLineEdit *edit :
         std::initializer_list<QLineEdit *>{edtVeiculo, edtQt, edtDocumento, edtPlaca, edtValor, kmAbs})
        edit->clear();
    data->setDate(QDate());
}

void Tf_Abastecimento::edtPlacaExit()
{
    // vehicleName gives empty text for an unknown plate, so a name left from an earlier plate is
    // replaced rather than kept.
    edtVeiculo->setText(TripStore(conexao()).vehicleName(edtPlaca->text()));
}

void Tf_Abastecimento::cxButton1Click()
{
    // Only emptiness is checked here; a name that matches no supplier is refused later by the key
    // look-up in lerAbastecimento.
    if (cbFornecedor->currentText().isEmpty()) {
        ui().message(QStringLiteral("Atenção"), QStringLiteral("Fornecedo Obrigatorio !"),
                     QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    // A mode outside 0 to 3 ends the click with no message and no write.
    if (codoperacao < 0 || codoperacao > 3)
        return;
    // A fueling without a date could never be found by the fueling search.
    if (data->isEmpty()) {
        ui().message(atencao, QStringLiteral("Data Campo Obrigatorio !"), QMessageBox::Warning,
                     QMessageBox::Ok);
        return;
    }
    switch (codoperacao) {
    case 0:
        AbastecimentoIndividual();
        break;
    case 1:
        AbastecimentoViagem();
        break;
    case 2:
        updateAbastecimento();
        break;
    case 3:
        corrigeAbastecimento();
        break;
    }
}

Fueling Tf_Abastecimento::lerAbastecimento() const
{
    const TFuncoes funcoes(conexao());
    const TripStore store(conexao());
    const auto coluna = [](const char *nome) {
        return Column{QStringLiteral("ABASTECIMENTO"), QLatin1String(nome)};
    };
    const auto texto = [](const QString &campo, const QString &valor, const char *tabela,
                          const char *nomeColuna) {
        return TFuncoes::lerTexto(campo, valor, Column{QLatin1String(tabela), QLatin1String(nomeColuna)});
    };
    Fueling fueling;
    fueling.data = data->date();
    // Numbers are read first, then names are checked, then names become keys. The first refusal
    // throws, so a bad Hodômetro is reported before any look-up query runs.
    fueling.hodometro = TFuncoes::lerNumero(QStringLiteral("Hodômetro"), kmAbs->text(), coluna("HODOMETRO"));
    fueling.qtde = TFuncoes::lerNumero(QStringLiteral("Quantidade"), edtQt->text(), coluna("QTDE"));
    fueling.valorTotal =
        TFuncoes::lerNumero(QStringLiteral("Valor Total"), edtValor->text(), coluna("VALORTOTAL"));
    fueling.numDoc =
        TFuncoes::lerInteiro(QStringLiteral("Nº Documento"),
                             TFuncoes::retornaZeroSeNullo(edtDocumento->text().trimmed()), coluna("NUMDOC"));
    fueling.pagoAdiantamento = ckPago->isChecked();
    // Every name is checked before the first look-up sends one to the database.
    texto(QStringLiteral("Filial"), cbFilial->currentText(), "FILIAL", "FANTASIA");
    const QString combustivel =
        texto(QStringLiteral("Combustivel"), cbCombustivel->currentText(), "COMBUSTIVEL", "COMBUSTIVAL");
    const QString fornecedor =
        texto(QStringLiteral("Fornecedor"), cbFornecedor->currentText(), "FORNECEDOR", "FANTASIA");
    const QString colaborador =
        texto(QStringLiteral("Colaborador"), cbFunc->currentText(), "FUNCIONARIO", "NOME");
    const QString placaDigitada = texto(QStringLiteral("Placa"), edtPlaca->text(), "VEICULO", "PLACA");
    // Each key comes from a look-up where no row gives 0. The key is passed with its control, the
    // checked text and the message registeredKey uses for that name.
    fueling.combustivel = registeredKey(
        cbCombustivel, combustivel,
        funcoes.retornaIdCombobox(sqlCodCombustivel, QStringLiteral("CODCOMBUSTIVAL"), nome(combustivel)),
        QStringLiteral("Combustível não cadastrado !"));
    fueling.codFornec = registeredKey(cbFornecedor, fornecedor, store.supplierKey(fornecedor),
                                      QStringLiteral("Fornecedor não cadastrado !"));
    fueling.codFunc = registeredKey(cbFunc, colaborador, store.driverKey(colaborador),
                                    QStringLiteral("Funcionário não cadastrado !"));
    fueling.codVeiculo = registeredKey(
        edtPlaca, placaDigitada,
        funcoes.retornaIdCombobox(sqlCodVeiculo, QStringLiteral("CODVEICULO"), placa(placaDigitada)),
        QStringLiteral("Veículo não cadastrado !"));
    return fueling;
}

void Tf_Abastecimento::AbastecimentoIndividual()
{
    Fueling fueling = lerAbastecimento();
    // The branch key is looked up only in this mode: the trip mode takes the branch from the trip
    // record, and a change keeps the stored branch. retornaCampos gives empty text when no branch
    // has the name.
    const QString codigo = TFuncoes(conexao()).retornaCampos(sqlCodFilial, QStringLiteral("CODIGO"),
                                                             nome(cbFilial->currentText()));
    // Bound values would store a fueling of no branch, which no branch filter would ever list.
    if (codigo.isEmpty()) {
        ui().message(atencao, QStringLiteral("Filial não cadastrada !"), QMessageBox::Warning,
                     QMessageBox::Ok);
        return;
    }
    // codigo holds the CODIGO column as text. idViagem stays empty, so the fueling belongs to no
    // trip.
    fueling.codFilial = codigo.toLongLong();
    if (insere(fueling))
        close();
}

void Tf_Abastecimento::AbastecimentoViagem()
{
    Fueling fueling = lerAbastecimento();
    // The trip record supplies both the branch and the id its entries are kept under, so this
    // fueling appears in that record's fuelings panel.
    Tf_CadastrodeViagem *viagem = registry().f_CadastrodeViagem;
    fueling.codFilial = TFuncoes::lerInteiro(QStringLiteral("Filial da viagem"), viagem->edtFilial->text());
    fueling.idViagem = viagem->idDosLancamentos();
    if (insere(fueling))
        concluiNaViagem();
}

void Tf_Abastecimento::updateAbastecimento()
{
    const Fueling fueling = lerAbastecimento();
    const TripStore store(conexao());
    // updateFueling keeps the stored branch, vehicle and trip, so codFilial and idViagem are left
    // unset here.
    if (grava([&] { store.updateFueling(numabastecimento.toLongLong(), fueling); },
              QStringLiteral("Abastecimento alterado com Sucesso !")))
        concluiNaViagem();
}

void Tf_Abastecimento::corrigeAbastecimento()
{
    const Fueling fueling = lerAbastecimento();
    // Read once, so the write and the signal carry the same id.
    const qint64 idAbs = numabastecimento.toLongLong();
    // The trip record may hold another trip, or none: only the caller hears of the change.
    if (grava([&] { TripStore(conexao()).updateFueling(idAbs, fueling); },
              QStringLiteral("Abastecimento alterado com Sucesso !"))) {
        close();
        emit fuelingCorrected(idAbs);
    }
}

bool Tf_Abastecimento::insere(const Fueling &fueling)
{
    const TripStore store(conexao());
    // numabastecimento is set inside the write, so it changes only when the insert succeeds.
    // limpacampos does not clear it, so the new id stays there after the fields are cleared.
    return grava([&] { numabastecimento = QString::number(store.insertFueling(fueling)); },
                 QStringLiteral("Abastecimento cadastrado com Sucesso !"));
}

bool Tf_Abastecimento::grava(const std::function<void()> &write, const QString &mensagem)
{
    // Only database errors are caught. A UserError from lerAbastecimento is thrown before grava is
    // ever called and leaves the click handler.
    try {
        write();
    } catch (const DbError &erro) {
        ui().showMessage(TFuncoes::retornaMessagemBanco(erro));
        return false;
    }
    ui().message(confirmacao, mensagem, QMessageBox::Information, QMessageBox::Ok);
    limpacampos();
    return true;
}

void Tf_Abastecimento::concluiNaViagem()
{
    Tf_CadastrodeViagem *viagem = registry().f_CadastrodeViagem;
    // idDosLancamentos is read again, so the grid reloads the same trip or draft the fueling was
    // written under.
    viagem->atualizaAbastecimento(QString::number(viagem->idDosLancamentos()));
    close();
}
