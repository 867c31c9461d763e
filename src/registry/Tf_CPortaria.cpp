/*
 * Registers gates: a branch chosen in an editable combo and a gate description are written as a
 * new gate row. The combo is refilled on every window activation, keeping the user's choice.
 * "Salvar" checks that both are filled, then insert reads the description against its column and
 * resolves the branch to a code. It takes the next gate code from GateStore and writes inside a
 * transaction. The form is cleared only when insert returns; any failure surfaces as UserError
 * with the typed values kept.
 */
#include "Tf_CPortaria.h"

#include "common/ActivationWatcher.h"
#include "common/RegisteredName.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"
#include "db/Transaction.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using uFuncoes::TFuncoes;

// The store and FFuncoes are both built on the window's connection, the same one the Transaction
// in insert uses.
Tf_CPortaria::Tf_CPortaria(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_CPortaria"), QStringLiteral("Cadastro de Portaria")),
      m_store(conexao()), FFuncoes(conexao())
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
}

void Tf_CPortaria::buildLayout()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(pagina, QStringLiteral("Filial / Portaria"));

    cbFilial = new UpperCaseComboBox(pagina);
    cbFilial->setObjectName(QStringLiteral("cbFilial"));
    cbFilial->setMinimumWidth(320);
    edtPortaria = new UpperCaseEdit(pagina);
    edtPortaria->setObjectName(QStringLiteral("edtPortaria"));
    btnSalva = new QPushButton(QStringLiteral("Salvar"), pagina);
    btnSalva->setObjectName(QStringLiteral("btnSalva"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Filial"), cbFilial);
    campos->addRow(QStringLiteral("Portaria"), edtPortaria);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalva);
    auto *layoutPagina = new QVBoxLayout(pagina);
    layoutPagina->addLayout(campos);
    layoutPagina->addStretch();
    layoutPagina->addLayout(botoes);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    setTabChain({cbFilial, edtPortaria, btnSalva});
    resize(460, 200);
}

void Tf_CPortaria::connectHandlers()
{
    // The watcher calls FormActivate on each activation, which is what keeps the branch list
    // current.
    new ActivationWatcher(this, [this] { ui().guarded([this] { FormActivate(); }); });
    connect(btnSalva, &QPushButton::clicked, this, ui().guard([this] { btnSalvaClick(); }));
}

void Tf_CPortaria::FormActivate()
{
    // Refilled at every activation so that branches registered meanwhile appear; the branch the user
    // had chosen stays chosen.
    const QString escolhida = cbFilial->currentText();
    cbFilial->clear();
    carregaComboBoxFilial();
    // MatchFixedString compares without regard to case; a text found nowhere gives -1, leaving no
    // item selected, and setEditText then puts the typed text back anyway.
    cbFilial->setCurrentIndex(cbFilial->findText(escolhida, Qt::MatchFixedString));
    cbFilial->setEditText(escolhida);
}

void Tf_CPortaria::carregaComboBoxFilial()
{
    FFuncoes.CarregaComboDev(cbFilial, GateStore::branchLabels, GateStore::branchLabelColumn);
}

void Tf_CPortaria::btnSalvaClick()
{
    // Both are tested untrimmed; only a truly empty text stops the save here.
    if (cbFilial->currentText().isEmpty() || edtPortaria->text().isEmpty()) {
        ui().message(QStringLiteral("Atenção !"),
                     QStringLiteral("Informe a filial e a Descrição da Portaria"), QMessageBox::Information,
                     QMessageBox::Ok);
        return;
    }
    // insert throws on any failure, so limpa runs only after a gate was written.
    insert();
    limpa();
}

void Tf_CPortaria::insert()
{
    try {
        const QString portaria = TFuncoes::lerTexto(QStringLiteral("Portaria"), edtPortaria->text(),
                                                    {QStringLiteral("PORTARIA"), QStringLiteral("PORTARIA")});
        // A gate under branch 0 would belong to no branch, and the trips list gates by branch.
        const qint64 filial =
            registeredKey(cbFilial, cbFilial->currentText(), retornaCodFilial(),
                          QStringLiteral("Filial não cadastrada ! Escolha a filial da lista."));
        Transaction transaction(conexao());
        // The next code is read just before the insert and inside the same transaction.
        m_store.insert(retornaIdPortaria(), filial, portaria);
        // Reached only when insert returned; a throw above leaves the transaction uncommitted.
        transaction.commit();
    } catch (const UserError &) {
        throw;
    } catch (const std::exception &) {
        throw UserError(QStringLiteral("Erro na Inclusão"));
    }
    ui().message(QStringLiteral("Confirmação"), QStringLiteral("Portaria cadastrado com sucesso !"),
                 QMessageBox::Information, QMessageBox::Ok);
}

qint64 Tf_CPortaria::retornaIdPortaria() const
{
    return m_store.nextCode();
}

qint64 Tf_CPortaria::retornaCodFilial() const
{
    return m_store.branchCode(cbFilial->currentText());
}

void Tf_CPortaria::limpa()
{
    // The combo is editable, so clearing the selection alone would leave its text; clearEditText
    // removes that too.
    cbFilial->setCurrentIndex(-1);
    cbFilial->clearEditText();
    edtPortaria->clear();
    forgetTypedInput();
}
