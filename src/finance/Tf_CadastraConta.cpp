/*
 * Registers the company's bank accounts under a bank chosen from a list, and deletes them from a
 * grid of all accounts. The constructor and each showEvent read the banks into DBLookupComboBox1
 * through carregaBancos, then the accounts into DBGrid1 through consulta, both from the one
 * BankStore. SpeedButton1Click builds a BankStore::NewAccount from the chosen bank and the three
 * fields and inserts it. SpeedButton2Click removes the grid's current account by its IDCONTA.
 * After either write the grid is read again, so it shows what the store now holds.
 */
#include "Tf_CadastraConta.h"

#include "common/DataGrid.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "common/uFuncoes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

Tf_CadastraConta::Tf_CadastraConta(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_CadastraConta"), QStringLiteral("Cadastro de Conta / Banco")),
      m_store(conexao())
{
    // The widgets must exist before connectHandlers and watchTypedInput reach them, and before
    // carregaBancos and consulta fill them.
    buildLayout();
    connectHandlers();
    watchTypedInput();
    carregaBancos();
    consulta();
}

void Tf_CadastraConta::buildLayout()
{
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setPlaceholderText(QStringLiteral("Banco"));
    DBLookupComboBox1->setMinimumWidth(240);
    // The lambda is generic, so it returns the exact type it was given; this is what lets Edit3
    // keep its UpperCaseEdit type.
    const auto edit = [](auto *campo, const char *name, const QString &hint, int width) {
        campo->setObjectName(QString::fromLatin1(name));
        campo->setPlaceholderText(hint);
        campo->setMinimumWidth(width);
        return campo;
    };
    Edit1 = edit(new QLineEdit(this), "Edit1", QStringLiteral("Agencia"), 80);
    Edit2 = edit(new QLineEdit(this), "Edit2", QStringLiteral("Conta"), 140);
    Edit3 = edit(new UpperCaseEdit(this), "Edit3", QStringLiteral("Titular"), 220);
    SpeedButton1 = new QPushButton(QStringLiteral("Cadastrar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton2 = new QPushButton(QStringLiteral("Excluir"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setFlat(true);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("IDCONTA"), QStringLiteral("Id.Conta"), 70, ColumnKind::Integer},
                         {QStringLiteral("DESCRICAOBANCO"), QStringLiteral("Banco"), 200},
                         {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 70},
                         {QStringLiteral("CONTA"), QStringLiteral("Conta"), 120},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Conta"), 220},
                         {QStringLiteral("TITULAR"), QStringLiteral("Titular"), 200}});
    // The last column, Titular, takes whatever width the other columns leave.
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);

    auto *campos = new QHBoxLayout;
    campos->addWidget(DBLookupComboBox1, 2);
    campos->addWidget(Edit1, 1);
    campos->addWidget(Edit2, 1);
    campos->addWidget(Edit3, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton2);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(DBGrid1, 1);
    setTabChain({DBLookupComboBox1, Edit1, Edit2, Edit3, SpeedButton1, SpeedButton2, DBGrid1->view()});
    setFixedSize(920, 460);
}

void Tf_CadastraConta::connectHandlers()
{
    connect(SpeedButton1, &QPushButton::clicked, this, ui().guard([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, ui().guard([this] { SpeedButton2Click(); }));
}

// Banks registered while the program runs are offered as soon as the screen opens again.
void Tf_CadastraConta::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    ui().guarded([this] {
        carregaBancos();
        consulta();
    });
}

void Tf_CadastraConta::carregaBancos()
{
    // The chosen IDBANCO is saved before clear() wipes the list, so the same bank can be found
    // again after the refill.
    const QVariant escolhido = DBLookupComboBox1->currentData();
    DBLookupComboBox1->clear();
    for (Query q = m_store.bankChoices(); !q.eof(); q.next())
        DBLookupComboBox1->addItem(q.text(QStringLiteral("DESCRICAO")),
                                   q.value(QStringLiteral("IDBANCO")).toLongLong());
    // Without a choice the first bank is the one written.
    const int linha = escolhido.isValid() ? DBLookupComboBox1->findData(escolhido) : -1;
    // Example: if IDBANCO 7 was chosen and is now at row 3, row 3 is chosen again. If bank 7 is
    // gone, or nothing was chosen, row 0 is chosen. With no banks at all the index is -1, which
    // SpeedButton1Click refuses.
    DBLookupComboBox1->setCurrentIndex(linha >= 0 ? linha : (DBLookupComboBox1->count() > 0 ? 0 : -1));
}

void Tf_CadastraConta::consulta()
{
    Query contas = m_store.accounts();
    DBGrid1->load(contas);
}

void Tf_CadastraConta::SpeedButton1Click()
{
    // An account without a bank would never be listed: the list shows accounts of existing banks.
    if (DBLookupComboBox1->currentIndex() < 0)
        throw UserError(QStringLiteral("Nenhum banco cadastrado. Cadastre o banco antes da conta."));
    BankStore::NewAccount conta;
    // The bank is written by its IDBANCO item data, not by the text the list shows.
    conta.idBanco = DBLookupComboBox1->currentData().toLongLong();
    // All three fields are read before insertAccount runs, so if lerTexto throws on any of them
    // nothing is inserted.
    conta.agencia = TFuncoes::lerTexto(QStringLiteral("Agência"), Edit1->text(),
                                       {QStringLiteral("CONTA"), QStringLiteral("AGENCIA")});
    conta.conta = TFuncoes::lerTexto(QStringLiteral("Conta"), Edit2->text(),
                                     {QStringLiteral("CONTA"), QStringLiteral("CONTA")});
    conta.titular = TFuncoes::lerTexto(QStringLiteral("Titular"), Edit3->text(),
                                       {QStringLiteral("CONTA"), QStringLiteral("TITULAR")});
    m_store.insertAccount(conta);
    ui().message(QString(), QStringLiteral("Conta Cadastrado com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
    // The bank stays chosen for the next account.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    forgetTypedInput();
    consulta();
    // Focus goes back to the agency, so the next account for the same bank can be typed at once.
    Edit1->setFocus();
}

void Tf_CadastraConta::SpeedButton2Click()
{
    const int row = DBGrid1->currentRow();
    if (row < 0) {
        ui().message(QStringLiteral("Atenção !"), QStringLiteral("Nenhuma conta selecionada."),
                     QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    // Deleted without asking, as the office is used to.
    const bool excluida = m_store.removeAccount(DBGrid1->value(row, QStringLiteral("IDCONTA")).toLongLong());
    // The grid is read again before either message, so a row for an account that no longer exists
    // disappears whatever removeAccount reported.
    consulta();
    if (!excluida) {
        ui().message(QStringLiteral("Atenção !"),
                     QStringLiteral("A conta selecionada já havia sido excluída."), QMessageBox::Warning,
                     QMessageBox::Ok);
        return;
    }
    ui().message(QString(), QStringLiteral("Conta Excluida com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
}
