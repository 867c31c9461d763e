/*
 * Runs the bank register screen: a name field, a register button that F9 also triggers, a delete
 * button and a grid of the stored banks. Every handler is wrapped by the Ui guard. The grid is
 * reloaded from BankStore in the constructor, on each show, and after each insert or successful
 * delete. The field only displays capitals; the stored name is derived from its text when
 * registering.
 */
#include "Tf_CadastraBanco.h"

#include "common/DataGrid.h"
#include "common/Formata.h"
#include "common/TabChain.h"
#include "common/Ui.h"
#include "common/uFuncoes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

using uFuncoes::TFuncoes;

// The layout comes first so the handlers and the input watch have widgets to attach to; the grid
// is then filled once.
Tf_CadastraBanco::Tf_CadastraBanco(ScreenRegistry &registry, Ui &ui)
    : Screen(registry, ui, QStringLiteral("f_CadastraBanco"), QStringLiteral("Cadastro de Banco")),
      m_store(conexao())
{
    buildLayout();
    connectHandlers();
    watchTypedInput();
    consulta();
}

void Tf_CadastraBanco::buildLayout()
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Nome (Banco)"));
    SpeedButton1 = new QPushButton(QStringLiteral("Cadastrar (F9)"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("Excluir"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Untitled columns: the grid heads them with the field names.
    DBGrid1->setColumns(
        {{QStringLiteral("IDBANCO"), {}, 80, ColumnKind::Integer}, {QStringLiteral("BANCO"), {}, 340}});
    DBGrid1->view()->horizontalHeader()->setStretchLastSection(true);

    auto *campos = new QHBoxLayout;
    campos->addWidget(Edit1, 1);
    campos->addWidget(SpeedButton1);
    campos->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(DBGrid1, 1);
    setTabChain({Edit1, SpeedButton1, SpeedButton2, DBGrid1->view()});
    setFixedSize(520, 420);
}

void Tf_CadastraBanco::connectHandlers()
{
    // textChanged fires on every edit, typed or pasted, and also when the field is cleared after a
    // save.
    connect(Edit1, &QLineEdit::textChanged, this, ui().guard([this] { Edit1KeyUp(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, ui().guard([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, ui().guard([this] { SpeedButton2Click(); }));
    // The caption promises the key.
    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(f9, &QShortcut::activated, this, ui().guard([this] { SpeedButton1Click(); }));
}

void Tf_CadastraBanco::showEvent(QShowEvent *event)
{
    Screen::showEvent(event);
    // The grid is reloaded on every show, so it matches the table each time the screen is shown
    // again.
    ui().guarded([this] { consulta(); });
}

void Tf_CadastraBanco::consulta()
{
    Query bancos = m_store.banks();
    DBGrid1->load(bancos);
}

QString Tf_CadastraBanco::nomeDoBanco(const QString &texto)
{
    return TFormatacao::maiusculasAZ(texto);
}

// Only the look changes: the text keeps what was typed, and the stored name upper-cases a to z alone.
// An empty field shows its hint in normal case.
void Tf_CadastraBanco::Edit1KeyUp()
{
    QFont font = Edit1->font();
    font.setCapitalization(Edit1->text().isEmpty() ? QFont::MixedCase : QFont::AllUppercase);
    Edit1->setFont(font);
}

void Tf_CadastraBanco::SpeedButton1Click()
{
    // The field's text passes through nomeDoBanco before TFuncoes::lerTexto, which also receives
    // the label and the table and column names.
    const QString banco = TFuncoes::lerTexto(QStringLiteral("Nome (Banco)"), nomeDoBanco(Edit1->text()),
                                             {QStringLiteral("BANCO"), QStringLiteral("BANCO")});
    // The returned code is not used; the reload below shows the new row.
    m_store.insertBank(banco);
    ui().message(QString(), QStringLiteral("Banco Cadastrado com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
    Edit1->clear();
    forgetTypedInput();
    consulta();
    // Ready for the next name, whether the user clicked or pressed F9.
    Edit1->setFocus();
}

void Tf_CadastraBanco::SpeedButton2Click()
{
    // currentRow is negative when no row is selected, and an empty grid counts as no selection.
    const int row = DBGrid1->currentRow();
    if (row < 0) {
        ui().message(QStringLiteral("Atenção !"), QStringLiteral("Nenhum banco selecionado."),
                     QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    // Deleted without asking, as the office is used to.
    const bool excluido = m_store.removeBank(DBGrid1->value(row, QStringLiteral("IDBANCO")).toLongLong());
    // A false result means no row had that code. The grid is reloaded before the warning so the
    // stale row disappears.
    if (!excluido) {
        consulta();
        ui().message(QStringLiteral("Atenção !"),
                     QStringLiteral("O banco selecionado já havia sido excluído."), QMessageBox::Warning,
                     QMessageBox::Ok);
        return;
    }
    // The field and the typed-input state are cleared only after a successful delete.
    Edit1->clear();
    forgetTypedInput();
    consulta();
    ui().message(QString(), QStringLiteral("Banco Excluido com Sucesso !"), QMessageBox::Information,
                 QMessageBox::Ok);
}
