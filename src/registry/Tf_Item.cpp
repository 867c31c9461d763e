/*
 * Registers a new item or renames an existing one from a single name field. The "Cadastrar"
 * handler reads the typed name, then either inserts it (operacao 0) and keeps the returned code in
 * coditem, or updates the item coditem. It then reloads the item list with that code and confirms.
 * Typed input is watched from construction and forgotten only after a successful save, just before
 * the form closes.
 */
#include "Tf_Item.h"

#include "Tf_itemConsulta.h"
#include "app/ScreenRegistry.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/UpperCaseEdit.h"
#include "common/uFuncoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

Tf_Item::Tf_Item(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_Item"), QStringLiteral("Cadastro De Item")), m_store(conexao())
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
}

void Tf_Item::buildLayout()
{
    edtItem = new UpperCaseEdit(this);
    edtItem->setObjectName(QStringLiteral("edtItem"));
    edtItem->setMinimumWidth(360);
    cxButton1 = new QPushButton(QStringLiteral("Cadastrar"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));

    auto *label = new QLabel(QStringLiteral("Item:"), this);
    label->setBuddy(edtItem);
    auto *campo = new QHBoxLayout;
    campo->addWidget(label);
    campo->addWidget(edtItem, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cxButton1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campo);
    layout->addStretch();
    layout->addLayout(botoes);
    setTabChain({edtItem, cxButton1});
    resize(460, 110);
}

void Tf_Item::connectHandlers()
{
    connect(cxButton1, &QPushButton::clicked, this, ui().guard([this] { cxButton1Click(); }));
}

void Tf_Item::cxButton1Click()
{
    // The name is read before either branch runs, so if lerTexto throws, nothing is written.
    const QString item = TFuncoes::lerTexto(QStringLiteral("Item"), edtItem->text(),
                                            {QStringLiteral("ITEM"), QStringLiteral("ITEM")});
    QString mensagem;
    if (operacao == 0) {
        // The new code is kept in coditem so that the list reload below can be given it.
        coditem = m_store.insert(item);
        mensagem = QStringLiteral("Item Cadastrado com Sucesso !");
    } else {
        m_store.update(coditem, item);
        mensagem = QStringLiteral("Item Alterado com Sucesso !");
    }
    // For an update, coditem is the code set by whoever opened this form.
    registry().f_itemConsulta->consulta(coditem);
    ui().message(QStringLiteral("Confirmação !"), mensagem, QMessageBox::Information, QMessageBox::Ok);
    // Only a completed save reaches this point; a throw earlier leaves the typed input remembered
    // and the form open.
    forgetTypedInput();
    close();
}
