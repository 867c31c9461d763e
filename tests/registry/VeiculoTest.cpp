/*
 * Tests the vehicle registration form end to end: a new vehicle, an edit, the turning of list
 * texts into codes, the required fields, capacity parsing, duplicate checks, and two connections
 * saving at once. NewVehicle and ChangedVehicle pair each control with the text a user enters and
 * the value its column must hold after the save. enterAll types those texts in, and differences
 * reads each column back and reports mismatches. prepareNew and prepareEdit leave the form in the
 * state the search screen leaves it before showing it, so the tests can start from the form alone.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "db/Database.h"
#include "registry/TF_ConsultaVeiculo.h"
#include "registry/Tf_Veiculo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace testsupport;

namespace {

// These are the exact log lines for the confirmation after an insert and after an update.
const QString Saved =
    QStringLiteral("message \"Confirmação\" \"Veiculo cadastrado com Sucesso !\" Information Ok");
const QString Changed =
    QStringLiteral("message \"Confirmação\" \"Veiculo Alterado com Sucesso !\" Information Ok");

// One control as the user fills it, and what its column holds after the save.
struct Entry {
    // The control is named by its objectName and found on the form by lookup.
    const char *control;
    // The typed text is "1" or "0" for a check box, and an empty text clears the field.
    QString typed;
    const char *column;
    QVariant stored; // null: the column is null
};

// A whole new vehicle; every column but the code, in table order.
const QList<Entry> NewVehicle{
    {"edtVeiculo", "scania r450 branco", "VEICULO", "SCANIA R450 BRANCO"},
    {"edtModelo", "R 450", "CODMODELO", 4},
    {"cbGrupoVeiculo", "cavalo mecanico", "CODGRUPO", 1},
    {"cbEmpresa", "3 - MATRIZ", "CODFILIAL", 3},
    {"cbCentrodecusto", "operacao", "CODCENTRODECUSTO", 1},
    {"cbSituacao", "", "SITUACAO", QVariant()},
    {"cbMedida", "km", "CODMEDIDA", 1},
    {"cbCombustivel1", "diesel s10", "CODCOMBUSTIVEL1", 1},
    {"edtCapacidade1", "1.500,00", "CAPACIDADE1", 1500.0},
    {"cbCombustivel2", "", "CODCOMBUSTIVEL2", 0},
    {"edtCapacidade2", "", "CAPACIDADE2", 0.0},
    {"cbTipoProprietario", "proprio", "CODTIPOPROPRIETARIO", 1},
    {"edtProprietario", "transportes sul", "NOMEPROPRIETARIO", "TRANSPORTES SUL"},
    {"edtPlaca", "abc1d23", "PLACA", "ABC1D23"},
    {"edtCidade", "curitiba", "CIDADE", "CURITIBA"},
    {"edtUF", "pr", "UF", "PR"},
    {"edtANTT", "45678912", "RNTRCANTT", "45678912"},
    {"dtFabricacao", "15/01/2024", "ANOFABRICADO", QDate(2024, 1, 15)},
    {"dtModelo", "20/02/2025", "ANOMODELO", QDate(2025, 2, 20)},
    {"edtRenavam", "00123456789", "RENAVAM", "00123456789"},
    {"edtChassi", "9bsr6x40003456789", "CHASSI", "9BSR6X40003456789"},
    {"cbTipo", "CAMINHAO TRATOR", "CODTIPO", 1},
    {"edtCor", "branco", "COR", "BRANCO"},
    {"ckMotorizado", "0", "MOTORIZADO", 0},
};

// The same vehicle with every column changed.
const QList<Entry> ChangedVehicle{
    {"edtVeiculo", "volvo fh 540", "VEICULO", "VOLVO FH 540"},
    {"edtModelo", "FH 540", "CODMODELO", 5},
    {"cbGrupoVeiculo", "truck", "CODGRUPO", 3},
    {"cbEmpresa", "7 - FILIAL SUL", "CODFILIAL", 7},
    {"cbCentrodecusto", "comercial", "CODCENTRODECUSTO", 4},
    {"cbSituacao", "vendido", "SITUACAO", "VENDIDO"},
    {"cbMedida", "hora", "CODMEDIDA", 2},
    {"cbCombustivel1", "diesel s500", "CODCOMBUSTIVEL1", 2},
    {"edtCapacidade1", "600", "CAPACIDADE1", 600.0},
    {"cbCombustivel2", "arla 32", "CODCOMBUSTIVEL2", 5},
    {"edtCapacidade2", "80,5", "CAPACIDADE2", 80.5},
    {"cbTipoProprietario", "terceiro", "CODTIPOPROPRIETARIO", 3},
    {"edtProprietario", "joao transportes", "NOMEPROPRIETARIO", "JOAO TRANSPORTES"},
    {"edtPlaca", "xyz9k87", "PLACA", "XYZ9K87"},
    {"edtCidade", "londrina", "CIDADE", "LONDRINA"},
    {"edtUF", "sc", "UF", "SC"},
    {"edtANTT", "11122233", "RNTRCANTT", "11122233"},
    {"dtFabricacao", "01/06/2019", "ANOFABRICADO", QDate(2019, 6, 1)},
    {"dtModelo", "01/06/2020", "ANOMODELO", QDate(2020, 6, 1)},
    {"edtRenavam", "99988877766", "RENAVAM", "99988877766"},
    {"edtChassi", "9bv2g40a0ae111222", "CHASSI", "9BV2G40A0AE111222"},
    {"cbTipo", "CAMINHAO", "CODTIPO", 2},
    {"edtCor", "prata", "COR", "PRATA"},
    {"ckMotorizado", "1", "MOTORIZADO", 1},
};

void storeFixture()
{
    insertRow("FILIAL", {{"CODIGO", 3}, {"FANTASIA", "MATRIZ"}});
    insertRow("FILIAL", {{"CODIGO", 7}, {"FANTASIA", "FILIAL SUL"}});
    insertRow("MODELO", {{"CODMODELO", 4}, {"MODELO", "R 450"}, {"CODLAYOUT", 1}});
    insertRow("MODELO", {{"CODMODELO", 5}, {"MODELO", "FH 540"}, {"CODLAYOUT", 3}});
}

// A vehicle already registered, as another save left it.
void storeVehicle(qint64 code, const QString &placa, const QString &chassi, const QString &renavam)
{
    // Plate, chassis and renavam are parameters, so a test can collide with them. Model 5 and
    // branch 3 come from storeFixture.
    insertRow("VEICULO", {{"CODVEICULO", code},
                          {"VEICULO", "VOLVO VM 270"},
                          {"CODMODELO", 5},
                          {"CODFILIAL", 3},
                          {"PLACA", placa},
                          {"CHASSI", chassi},
                          {"RENAVAM", renavam},
                          {"CAPACIDADE1", 300},
                          {"CAPACIDADE2", 0},
                          {"ANOFABRICADO", QDate(2018, 3, 1)},
                          {"ANOMODELO", QDate(2018, 3, 1)},
                          {"MOTORIZADO", 1}});
}

QVariant column(qint64 code, const char *name)
{
    // The column name is put into the statement text, while the vehicle code is bound as a
    // parameter.
    return scalar(
        QStringLiteral("SELECT %1 FROM VEICULO WHERE CODVEICULO = :codigo").arg(QLatin1String(name)),
        {{"codigo", code}});
}

// Compares a stored value by kind, as each back end hands numbers and dates back differently.
bool same(const QVariant &stored, const QVariant &expected)
{
    // A null expectation matches only a null value, and a null value matches nothing else.
    if (expected.isNull())
        return stored.isNull();
    if (stored.isNull())
        return false;
    switch (expected.typeId()) {
    case QMetaType::Int:
    case QMetaType::Double:
        // qFuzzyCompare is relative and fails near zero, so 1 is added to both sides. For example,
        // an expected 0 against a stored 0.0 compares 1.0 with 1.0.
        return qFuzzyCompare(1.0 + stored.toDouble(), 1.0 + expected.toDouble());
    case QMetaType::QDate:
        // A date matches as a QDate, or through the first ten characters of ISO text, so
        // 2024-01-15T00:00:00 still equals 15/01/2024.
        return stored.toDate() == expected.toDate() ||
               QDate::fromString(stored.toString().left(10), Qt::ISODate) == expected.toDate();
    default:
        return stored.toString() == expected.toString();
    }
}

// Types (or clears) a field as a user does; the model field is written the way the picker writes it.
void enter(Tf_Veiculo *form, const char *name, const QString &text)
{
    // A name with no matching widget on the form enters nothing.
    auto *widget = lookup(form, QLatin1String(name));
    if (widget == nullptr)
        return;
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // The box is clicked only when its state differs from the wanted one, so the click always
        // moves it toward that state.
        if (check->isChecked() != (text == "1"))
            click(check);
        return;
    }
    if (widget == form->edtModelo) {
        // The model edit is set directly instead of typed, matching how the picker writes the
        // chosen model into it.
        form->edtModelo->setText(text);
        return;
    }
    QLineEdit *edit = qobject_cast<QLineEdit *>(widget);
    // For a combo box the text goes into its line edit, so any combo that should take text needs
    // an editable line.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        edit = combo->lineEdit();
    QVERIFY(edit != nullptr);
    if (text.isEmpty()) {
        if (usable(edit, "clear")) {
            // Ctrl+A then Delete clears the field as a user would, and only when usable allows the
            // clear.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
        }
    } else {
        retype(edit, text);
    }
}

void enterAll(Tf_Veiculo *form, const QList<Entry> &entries)
{
    for (const Entry &entry : entries)
        enter(form, entry.control, entry.typed);
}

QStringList differences(qint64 code, const QList<Entry> &entries)
{
    QStringList wrong;
    for (const Entry &entry : entries) {
        // Each mismatch names the column, the stored value and the expected value, so one
        // comparison against an empty list reports every wrong column at once.
        const QVariant stored = column(code, entry.column);
        if (!same(stored, entry.stored))
            wrong << QStringLiteral("%1: %2 (expected %3)")
                         .arg(QLatin1String(entry.column), stored.toString(), entry.stored.toString());
    }
    return wrong;
}

} // namespace

class VeiculoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_Veiculo *form() const { return m_app->registry.f_Veiculo; }
    FakeUi &ui() const { return m_app->ui; }

    // What the search's "Novo" does before it shows the form.
    static void prepareNew(Ui &ui, Tf_Veiculo *form)
    {
        // The form is set to 0 here and to 1 in prepareEdit, and the Saved and Changed
        // confirmations show these pick insert or update.
        form->operacao = 0;
        form->limpaTela();
        form->dtFabricacao->setDate(QDate::currentDate());
        form->dtModelo->setDate(QDate::currentDate());
        form->preencheComboBox();
        // The next free code is taken before the modal show, which is why two forms opened
        // together hold the same code.
        form->codveiculo = form->retonaIDVeiculo();
        ui.showModal(form);
    }

    // What a double click in the search does: the stored vehicle's values on the form.
    void prepareEdit(qint64 code, const QList<Entry> &entries)
    {
        // The lists are filled before the form is cleared and shown, and then the stored vehicle's
        // values are typed in.
        form()->preencheComboBox();
        form()->limpaTela();
        ui().showModal(form());
        enterAll(form(), entries);
        // Code and mode are set after the typing, and the log is cleared so a test sees only what
        // the save itself logs.
        form()->codveiculo = code;
        form()->operacao = 1;
        ui().clear();
    }

private slots:
    void init()
    {
        m_app = std::make_unique<ScreenFixture>();
        storeFixture();
    }

    void cleanup() { m_app.reset(); }

    void newVehicleGetsCodeOneAndEveryColumn()
    {
        // With VEICULO empty, the next free code is 1.
        QCOMPARE(form()->retonaIDVeiculo(), 1);
        prepareNew(ui(), form());
        // A new form starts with no situation and the motorised box checked. Its branch list holds
        // the two seeded branches as code - name, and the second fuel list holds six entries.
        QCOMPARE(form()->cbSituacao->currentText(), QString());
        QVERIFY(form()->ckMotorizado->isChecked());
        QCOMPARE(form()->cbEmpresa->count(), 2);
        QCOMPARE(form()->cbEmpresa->itemText(0), "3 - MATRIZ");
        QCOMPARE(form()->cbCombustivel2->count(), 6);
        enterAll(form(), NewVehicle);
        click(form()->Button1);

        QCOMPARE(ui().log(), (QStringList{"modal f_Veiculo", Saved}));
        QVERIFY(!form()->isVisible());
        // The form keeps the code it saved under, and the next free code moves on to 2.
        QCOMPARE(form()->codveiculo, 1);
        QCOMPARE(countRows("VEICULO"), 1);
        QCOMPARE(differences(1, NewVehicle), QStringList());
        QCOMPARE(form()->retonaIDVeiculo(), 2);
        // The search lists the new vehicle.
        TF_ConsultaVeiculo *search = m_app->registry.F_ConsultaVeiculo;
        waitForSearch(search);
        QCOMPARE(search->cxGrid1->rowCount(), 1);
        QCOMPARE(search->cxGrid1->text(0, "PLACA"), "ABC1D23");
    }

    void editRewritesEveryColumnButTheCode()
    {
        // Vehicle 9 stands beside the edited one, and its plate must survive the update of vehicle
        // 5.
        storeVehicle(5, "ABC1D23", "CH1", "R1");
        storeVehicle(9, "QWE4R56", "CH2", "R2");
        // The form starts from NewVehicle's values, and then each one is overwritten with
        // ChangedVehicle's.
        prepareEdit(5, NewVehicle);
        enterAll(form(), ChangedVehicle);
        click(form()->Button1);

        QCOMPARE(ui().log(), QStringList{Changed});
        QVERIFY(!form()->isVisible());
        QCOMPARE(countRows("VEICULO"), 2);
        QCOMPARE(differences(5, ChangedVehicle), QStringList());
        QCOMPARE(column(9, "PLACA").toString(), "QWE4R56");
        QCOMPARE(form()->codveiculo, 5);
        TF_ConsultaVeiculo *search = m_app->registry.F_ConsultaVeiculo;
        waitForSearch(search);
        QCOMPARE(search->cxGrid1->rowCount(), 2);
        // Row 0 now shows vehicle 5's changed plate.
        QCOMPARE(search->cxGrid1->text(0, "PLACA"), "XYZ9K87");
    }

    void listTextsTurnIntoCodes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("code");
        QTest::newRow("branch label") << "cbEmpresa"
                                      << "7 - FILIAL SUL"
                                      << "CODFILIAL" << 7;
        // A label must match code and name together. Code 7 with branch 3's name matches no
        // branch, so 0 is stored.
        QTest::newRow("branch label of no branch") << "cbEmpresa"
                                                   << "7 - MATRIZ"
                                                   << "CODFILIAL" << 0;
        // Unit names compare without case, so the row 7 stored as lower-case litro is found.
        QTest::newRow("unit in any case") << "cbMedida"
                                          << "litro"
                                          << "CODMEDIDA" << 7;
        // A fuel text matches only a whole name in its exact case, so diesel finds neither the
        // seeded fuels nor the row 7 stored as Diesel.
        QTest::newRow("fuel only exactly") << "cbCombustivel1"
                                           << "diesel"
                                           << "CODCOMBUSTIVEL1" << 0;
        QTest::newRow("fuel typed by hand") << "cbCombustivel2"
                                            << "gnv"
                                            << "CODCOMBUSTIVEL2" << 6;
        // The vehicle type keeps its case, so lower-case caminhao matches no type and 0 is stored.
        QTest::newRow("type keeps its case") << "cbTipo"
                                             << "caminhao"
                                             << "CODTIPO" << 0;
        QTest::newRow("owner type") << "cbTipoProprietario"
                                    << "agregado"
                                    << "CODTIPOPROPRIETARIO" << 2;
        QTest::newRow("cost centre unknown") << "cbCentrodecusto"
                                             << "frota"
                                             << "CODCENTRODECUSTO" << 0;
        QTest::newRow("group") << "cbGrupoVeiculo"
                               << "carreta"
                               << "CODGRUPO" << 2;
    }

    void listTextsTurnIntoCodes()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(int, code);
        // Row 7 of the units and of the fuels is stored in lower and mixed case, to show which
        // lookups ignore case.
        insertRow("MEDIDA", {{"CODMEDIDA", 7}, {"UNIDADEDEMEDIDA", "litro"}});
        insertRow("COMBUSTIVEL", {{"CODCOMBUSTIVAL", 7}, {"COMBUSTIVAL", "Diesel"}});
        prepareNew(ui(), form());
        enterAll(form(), NewVehicle);
        // One control is overwritten after the whole vehicle is entered, so only that column
        // differs from NewVehicle.
        enter(form(), control.toLatin1().constData(), typed);
        click(form()->Button1);

        QCOMPARE(ui().texts(), QStringList{"Veiculo cadastrado com Sucesso !"});
        // ::column calls the file's helper, because the local QString named column hides it inside
        // this method.
        QCOMPARE(::column(1, column.toLatin1().constData()).toInt(), code);
    }

    void situationPickedIsStoredInCapitals()
    {
        prepareNew(ui(), form());
        enterAll(form(), NewVehicle);
        pick(form()->cbSituacao, "Inativo");
        click(form()->Button1);
        // A situation picked from the list is stored upper-cased.
        QCOMPARE(column(1, "SITUACAO").toString(), "INATIVO");
    }

    void requiredFieldsAreCheckedInOrder_data()
    {
        QTest::addColumn<QStringList>("cleared");
        QTest::addColumn<QString>("message");
        // This is the order the form checks its required fields in, and the messages list runs
        // parallel to it.
        const QStringList all{"edtVeiculo",      "edtModelo",    "cbEmpresa",      "cbGrupoVeiculo",
                              "cbCentrodecusto", "cbMedida",     "cbCombustivel1", "edtCapacidade1",
                              "edtPlaca",        "dtFabricacao", "dtModelo"};
        const QStringList messages{
            "Campo Veiculo Obrigatorio !",         "Campo Modelo Obrigatorio !",
            "Campo Empresa Obrigatorio !",         "Campo Grupo de Veiculo Obrigatorio !",
            "Campo Centro de Custo Obrigatorio !", "Campo Unidade de Medida Obrigatorio !",
            "Campo Combustivel1 Obrigatorio !",    "Campo Capacidade do tanque 1 Obrigatorio !",
            "Campo Placa Obrigatorio !",           "Campo Ano Fabricado Obrigatorio !",
            "Campo Ano Modelo Obrigatorio !"};
        // Each field empty with every later one empty too: its own message comes first.
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i])) << all.mid(i) << messages[i];
    }

    void requiredFieldsAreCheckedInOrder()
    {
        QFETCH(QStringList, cleared);
        QFETCH(QString, message);
        prepareNew(ui(), form());
        enterAll(form(), NewVehicle);
        // The field under test and every later one are emptied, so the first failing check must be
        // this field's own.
        for (const QString &name : cleared)
            enter(form(), name.toLatin1().constData(), QString());
        // The log is cleared so that only the save's single warning remains.
        ui().clear();
        click(form()->Button1);

        QCOMPARE(ui().log(),
                 QStringList{QStringLiteral("message \"Atenção !\" \"%1\" Warning Ok").arg(message)});
        QCOMPARE(countRows("VEICULO"), 0);
        QVERIFY(form()->isVisible());
        // The name field is filled in every row except the first, and it must keep its value after
        // the refusal.
        if (!cleared.contains("edtVeiculo"))
            QCOMPARE(form()->edtVeiculo->text(), "SCANIA R450 BRANCO");
    }

    void capacitiesAreStoredAsNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("thousands point and comma") << "1.500,00" << 1500.0 << "";
        QTest::newRow("plain") << "1500" << 1500.0 << "";
        QTest::newRow("decimal comma") << "12,5" << 12.5 << "";
        QTest::newRow("larger grouping") << "12.345,75" << 12345.75 << "";
        // A point with no comma could mean thousands or decimals, so the text is refused rather
        // than guessed.
        QTest::newRow("point alone is ambiguous")
            << "1.500" << 0.0 << "Use vírgula para os decimais (ex.: 1500 ou 1,5).";
        QTest::newRow("not a number")
            << "mil" << 0.0 << "O campo Capacidade do tanque 1 deve conter um número.";
        // Points must group the thousands in threes, so 1.50,00 is refused as not a number.
        QTest::newRow("points out of place")
            << "1.50,00" << 0.0 << "O campo Capacidade do tanque 1 deve conter um número.";
    }

    void capacitiesAreStoredAsNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, refusal);
        prepareNew(ui(), form());
        enterAll(form(), NewVehicle);
        enter(form(), "edtCapacidade1", typed);
        ui().clear();
        click(form()->Button1);

        if (refusal.isEmpty()) {
            QCOMPARE(ui().log(), QStringList{Saved});
            QCOMPARE(column(1, "CAPACIDADE1").toDouble(), stored);
        } else {
            QCOMPARE(ui().log(), QStringList{"error \"" + refusal + "\""});
            QCOMPARE(countRows("VEICULO"), 0);
            QVERIFY(form()->isVisible());
            // The refused text stays in the field, upper-cased as the field shows it.
            QCOMPARE(form()->edtCapacidade1->text(), typed.toUpper());
        }
    }

    void duplicateKeepsTheFormAndItsValues_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("plate") << false << "edtPlaca"
                               << "qwe4r56"
                               << "A PLACA INFORMADO JA ESTA CADASTRADA !";
        QTest::newRow("chassis") << false << "edtChassi"
                                 << "ch2"
                                 << "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
        QTest::newRow("renavam") << false << "edtRenavam"
                                 << "r2"
                                 << "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
        // When editing, vehicle 5 exists too, and after the refusal its stored plate must be
        // unchanged.
        QTest::newRow("plate when editing") << true << "edtPlaca"
                                            << "qwe4r56"
                                            << "A PLACA INFORMADO JA ESTA CADASTRADA !";
    }

    void duplicateKeepsTheFormAndItsValues()
    {
        QFETCH(bool, editing);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        storeVehicle(9, "QWE4R56", "CH2", "R2");
        if (editing) {
            storeVehicle(5, "ABC1D23", "CH1", "R1");
            prepareEdit(5, NewVehicle);
        } else {
            prepareNew(ui(), form());
            enterAll(form(), NewVehicle);
        }
        enter(form(), control.toLatin1().constData(), typed);
        ui().clear();
        click(form()->Button1);

        // Duplicates are reported through showMessage, not through a titled message box.
        QCOMPARE(ui().log(), QStringList{"showMessage \"" + message + "\""});
        QVERIFY(form()->isVisible());
        QCOMPARE(lookup<QLineEdit>(form(), control)->text(), typed.toUpper());
        QCOMPARE(form()->edtVeiculo->text(), "SCANIA R450 BRANCO");
        // Nothing is written: only the seeded vehicles remain.
        QCOMPARE(countRows("VEICULO"), editing ? 2 : 1);
        if (editing)
            QCOMPARE(column(5, "PLACA").toString(), "ABC1D23");

        // Corrected, the same form saves.
        enter(form(), control.toLatin1().constData(), "novo1");
        ui().clear();
        click(form()->Button1);
        QCOMPARE(ui().log(), QStringList{editing ? Changed : Saved});
        QVERIFY(!form()->isVisible());
    }

    void twoUsersRegisteringAtOnceBothSave()
    {
        // A second connection named second backs another registry acting as another user. The
        // inner block destroys that registry before the connection is closed.
        Database::open(m_app->database.settings(), "second");
        {
            FakeUi ui2;
            ScreenRegistry second{ui2, TConexao("second")};
            Tf_Veiculo *outro = second.f_Veiculo;
            // Both copies prepare a new vehicle before either saves.
            prepareNew(ui(), form());
            enterAll(form(), NewVehicle);
            prepareNew(ui2, outro);
            enterAll(outro, ChangedVehicle);
            // Both forms took the same next code before either one saved.
            QCOMPARE(form()->codveiculo, outro->codveiculo);

            click(outro->Button1);
            click(form()->Button1);

            QCOMPARE(ui2.texts(), QStringList{"Veiculo cadastrado com Sucesso !"});
            QCOMPARE(ui().texts(), QStringList{"Veiculo cadastrado com Sucesso !"});
            // The first form to save keeps code 1. The later save ends up under code 2 and still
            // confirms, rather than failing on the taken code.
            QCOMPARE(outro->codveiculo, 1);
            QCOMPARE(form()->codveiculo, 2);
            QCOMPARE(differences(1, ChangedVehicle), QStringList());
            QCOMPARE(differences(2, NewVehicle), QStringList());
        }
        Database::close("second");
    }

    void modelButtonOpensThePickerOverTheForm()
    {
        prepareNew(ui(), form());
        click(form()->cxButton2);
        // The model button opens the picker modally while the vehicle form stays open beneath it.
        QCOMPARE(ui().log(), (QStringList{"modal f_Veiculo", "modal f_Modelo"}));
    }
};

VANTREL_TEST(VeiculoTest, Database)

#include "VeiculoTest.moc"
