/*
 * Tests the model picker and its registration form against the test database, with a fake UI that
 * records each dialog as one log line. Each test builds a fresh ScreenFixture in init and drops it
 * in cleanup, seeds MODELO rows through insertRow, then drives the widgets by clicks, typing and
 * picks. Results are checked three ways: the UI log, the stored rows read back by models(), and
 * the picker grid read back by listed(). register_ plays the whole "Novo Modelo" then "Salvar"
 * sequence, so the data-driven refusal test can vary one field per row.
 */
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "registry/LayoutPicture.h"
#include "registry/LayoutPictures.h"
#include "registry/Tf_Modelo.h"
#include "registry/Tf_TipoDeTransporte.h"
#include "registry/Tf_Veiculo.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// These are the exact log lines the fake UI records for the save confirmation and the delete
// confirmation, and tests compare whole logs against them.
const QString saved = R"(message "Confirmação" "Layout cadastrado com sucesso !" Information Ok)";
const QString deleted = R"(message "Confirmação" "Modelo Excluido com sucesso !" Information Ok)";

// Every stored model as code|name|spare tyres|type|brand|layout; null as <null>.
QStringList models()
{
    QStringList rows;
    // Rows come in code order, so a test's expected list follows the numbering, for example "1|FH
    // 540 'GLOBETROTTER'|2|1|2|3" then "2|SR 3 EIXOS|<null>|2|8|6".
    for (Query q = TConexao().open("SELECT CODMODELO, MODELO, QUANTIDADEESTEPE, CODTIPOMODELO, CODMARCA, "
                                   "CODLAYOUT FROM MODELO ORDER BY CODMODELO");
         !q.eof(); q.next()) {
        QStringList fields;
        // Only column 1, the name, is kept as text. The codes go through toLongLong so the string
        // does not depend on the number type the back end hands back.
        for (int i = 0; i < 6; ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("<null>")
                       : i == 1            ? q.value(i).toString()
                                           : QString::number(q.value(i).toLongLong()));
        rows << fields.join('|');
    }
    return rows;
}

void model(qint64 code, const QString &name, qint64 layout)
{
    // Seeds a model without the form. The brand is fixed at 1, and the spare-tyre count and type
    // stay null, which is why a seeded row reads back as 1|ACTROS 2651|<null>|<null>|1|3.
    insertRow("MODELO", {{"CODMODELO", code}, {"MODELO", name}, {"CODMARCA", 1}, {"CODLAYOUT", layout}});
}

QPoint rowPoint(DataGrid *grid, int row)
{
    QTableView *view = grid->view();
    // Clicks land on the centre of the row's second cell, so selection goes through the view's own
    // mouse handling rather than being set directly.
    return view->visualRect(view->model()->index(row, 1)).center();
}

QStringList listed(DataGrid *grid)
{
    QStringList rows;
    // Reads the grid as it is shown, row by row: code, name and layout description joined by bars.
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << grid->text(row, "CODMODELO") + "|" + grid->text(row, "MODELO") + "|" +
                    grid->text(row, "DESCRICAO");
    return rows;
}

} // namespace

class ModeloTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    Tf_Modelo *picker() const { return m_app->registry.f_Modelo; }
    Tf_TipoDeTransporte *form() const { return m_app->registry.f_TipoDeTransporte; }
    FakeUi &ui() const { return m_app->ui; }

    void showPicker()
    {
        // consulta loads the grid before the window appears. Waiting for activation keeps the
        // first click from reaching a window that cannot take input yet.
        picker()->consulta();
        picker()->show();
        QVERIFY(QTest::qWaitForWindowActive(picker()));
    }

    // "Novo Modelo", the fields typed and picked, then "Salvar".
    void register_(const QString &name, const QString &spare, const QString &type, const QString &layout,
                   const QString &brand)
    {
        click(picker()->cxButton2);
        retype(form()->edtModelo, name);
        retype(form()->edtQuantidadeEstepe, spare);
        retype(form()->edtTipoModelo, type);
        // A layout already in the combo list is picked from it. One that is not in the list is
        // typed, which is how the unknown-layout row reaches the form's own check.
        if (form()->edtLayout->findText(layout) >= 0)
            pick(form()->edtLayout, layout);
        else
            retype(form()->edtLayout, layout);
        retype(form()->edtMarca, brand);
        click(form()->cxButton1);
    }

private slots:
    void init() { m_app = std::make_unique<ScreenFixture>(); }
    void cleanup() { m_app.reset(); }

    // Codes follow from 1; quotes are part of the name; the lists' names become their codes.
    void newModelsAreNumberedFromOneAndListedAtOnce()
    {
        showPicker();
        QCOMPARE(picker()->windowTitle(), "Modelo");
        register_("FH 540 'GLOBETROTTER'", "2", "CAVALO MECANICO", "6X4", "VOLVO");
        QCOMPARE(form()->windowTitle(), "Cadastro de Modelo");
        // The log proves the form opened modally and that exactly one confirmation followed, with
        // no error in between.
        QCOMPARE(ui().log(), (QStringList{"modal f_TipoDeTransporte", saved}));
        QVERIFY(!form()->isVisible());
        // In the empty table the first model takes code 1, and the layout text 6X4 is stored as
        // layout code 3.
        QCOMPARE(models(), QStringList{"1|FH 540 'GLOBETROTTER'|2|1|2|3"});
        QCOMPARE(listed(picker()->DBGrid1), QStringList{"1|FH 540 'GLOBETROTTER'|6X4"});

        // The form keeps the last save's values; an empty spare-tyre count is stored as none.
        click(picker()->cxButton2);
        QCOMPARE(form()->edtModelo->text(), "FH 540 'GLOBETROTTER'");
        retype(form()->edtModelo, "SR 3 EIXOS");
        // Ctrl+A then Backspace empties the field as a user would, rather than retyping it with
        // nothing.
        press(form()->edtQuantidadeEstepe, Qt::Key_A, Qt::ControlModifier);
        press(form()->edtQuantidadeEstepe, Qt::Key_Backspace);
        retype(form()->edtTipoModelo, "SEMIRREBOQUE");
        pick(form()->edtLayout, "3 EIXOS");
        retype(form()->edtMarca, "RANDON");
        click(form()->cxButton1);
        // The second model takes code 2, and its emptied spare-tyre count is stored as null.
        QCOMPARE(models(), (QStringList{"1|FH 540 'GLOBETROTTER'|2|1|2|3", "2|SR 3 EIXOS|<null>|2|8|6"}));
        QCOMPARE(picker()->DBGrid1->rowCount(), 2);
        // The new model is the current row, and the captions say so.
        QCOMPARE(picker()->DBGrid1->currentRow(), 1);
        QCOMPARE(picker()->Label1->text(), "SR 3 EIXOS");
        QCOMPARE(picker()->Label2->text(), "3 EIXOS");
    }

    void refusedInputWritesNothingAndStays_data()
    {
        QTest::addColumn<QString>("spare");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("message");

        // Each row spoils exactly one field of an otherwise valid entry and gives the one error
        // text the form must show for it.
        QTest::newRow("spare tyres with decimals")
            << "1,5"
            << "CAVALO MECANICO"
            << "6X4"
            << "VOLVO"
            << "O campo Quantidade de estepes deve conter um número inteiro.";
        QTest::newRow("spare tyres negative") << "-1"
                                              << "CAVALO MECANICO"
                                              << "6X4"
                                              << "VOLVO"
                                              << "O campo Quantidade de estepes não aceita valor negativo.";
        QTest::newRow("no type") << "2"
                                 << ""
                                 << "6X4"
                                 << "VOLVO"
                                 << "Escolha um item da lista no campo Tipo do modelo.";
        QTest::newRow("unknown layout")
            << "2"
            << "CAVALO MECANICO"
            << "6X6"
            << "VOLVO"
            << "\"6X6\" não está cadastrado. Escolha um item da lista no campo Layout.";
        QTest::newRow("unknown brand")
            << "2"
            << "CAVALO MECANICO"
            << "6X4"
            << "VOLVOO"
            << "\"VOLVOO\" não está cadastrado. Escolha um item da lista no campo Marca.";
    }

    void refusedInputWritesNothingAndStays()
    {
        QFETCH(QString, spare);
        QFETCH(QString, type);
        QFETCH(QString, layout);
        QFETCH(QString, brand);
        QFETCH(QString, message);
        showPicker();
        register_("FH 540", spare, type, layout, brand);
        // Only the modal opening and the error are logged; no confirmation follows.
        QCOMPARE(ui().log(), (QStringList{"modal f_TipoDeTransporte", "error \"" + message + "\""}));
        QCOMPARE(countRows("MODELO"), 0);
        // The form stays open with every value as entered, so the user can correct just the
        // refused field.
        QVERIFY(form()->isVisible());
        QCOMPARE(form()->edtModelo->text(), "FH 540");
        QCOMPARE(form()->edtQuantidadeEstepe->text(), spare);
        QCOMPARE(form()->edtLayout->currentText(), layout);
        QCOMPARE(form()->edtMarca->currentText(), brand);
    }

    void modelWithoutItsLayoutIsNotListed()
    {
        model(1, "ACTROS 2651", 3);
        // Layout 99 matches no layout row. The grid lists only models whose layout is found, so it
        // shows models 1 and 3 only.
        model(2, "SEM LAYOUT", 99);
        model(3, "CONSTELLATION", 1);
        showPicker();
        QCOMPARE(listed(picker()->DBGrid1), (QStringList{"1|ACTROS 2651|6X4", "3|CONSTELLATION|4X2"}));
        QCOMPARE(picker()->DBGrid1->view()->model()->headerData(2, Qt::Horizontal).toString(),
                 "Layout do Modelo");
    }

    void excluirDeletesTheClickedModelWithoutAsking()
    {
        model(1, "ACTROS 2651", 3);
        model(2, "CONSTELLATION", 1);
        showPicker();
        // Clicking row 1 selects the second model. Excluir then removes it and logs only the
        // confirmation, with no question beforehand.
        clickAt(picker()->DBGrid1->view()->viewport(), rowPoint(picker()->DBGrid1, 1));
        click(picker()->cxButton1);
        QCOMPARE(ui().log(), QStringList{deleted});
        QCOMPARE(models(), QStringList{"1|ACTROS 2651|<null>|<null>|1|3"});
        QCOMPARE(listed(picker()->DBGrid1), QStringList{"1|ACTROS 2651|6X4"});
    }

    void excluirOnAnEmptyListDeletesNothing()
    {
        showPicker();
        click(picker()->cxButton1);
        // With no row selected, Excluir logs this error and the grid stays empty.
        QCOMPARE(ui().log(), QStringList{R"(error "Erro na Inclusão")"});
        QCOMPARE(picker()->DBGrid1->rowCount(), 0);
    }

    // A layout without a picture file leaves an empty frame with a note; no error is shown.
    void clickedModelShowsItsNameLayoutAndPicture()
    {
        // Layout 7 is added by hand, so it has a description but no shipped picture.
        insertRow("LAYOUTVEICULO", {{"CODLAYOUT", 7}, {"DESCRICAO", "10X4"}});
        model(1, "FH 540", 3);
        model(2, "BITREM", 7);
        showPicker();
        clickAt(picker()->DBGrid1->view()->viewport(), rowPoint(picker()->DBGrid1, 0));
        QCOMPARE(picker()->Label1->text(), "FH 540");
        QCOMPARE(picker()->Label2->text(), "6X4");
        // Layout 3 has a shipped picture, so the frame shows it.
        QVERIFY(picker()->Image1->showsPicture());

        clickAt(picker()->DBGrid1->view()->viewport(), rowPoint(picker()->DBGrid1, 1));
        QCOMPARE(picker()->Label1->text(), "BITREM");
        QCOMPARE(picker()->Label2->text(), "10X4");
        QVERIFY(!picker()->Image1->showsPicture());
        QCOMPARE(picker()->Image1->text(), "Sem figura para este layout");
        // The missing picture shows only as the note in the frame; the empty log proves no dialog
        // was raised.
        QCOMPARE(ui().log(), QStringList{});
    }

    void pickedLayoutShowsItsPicture()
    {
        showPicker();
        click(picker()->cxButton2);
        // Picking a layout in the form loads its picture at once, before any save.
        pick(form()->edtLayout, "8X2");
        QVERIFY(form()->Image1->showsPicture());
        QCOMPARE(ui().log(), QStringList{"modal f_TipoDeTransporte"});
    }

    // The pictures shipped are found where the program looks, one per seeded layout.
    void everySeededLayoutHasItsPicture()
    {
        const LayoutPictures pictures;
        QStringList layouts;
        for (Query q = TConexao().open("SELECT DESCRICAO FROM LAYOUTVEICULO ORDER BY CODLAYOUT"); !q.eof();
             q.next()) {
            // value_or gives an empty name when no file is found, and QImage of an empty name is
            // null. The check then fails with the empty file name as its message.
            const QString file = pictures.fileFor(q.value(0).toString()).value_or(QString());
            QVERIFY2(!QImage(file, "JPEG").isNull(), qPrintable(file));
            layouts << q.value(0).toString();
        }
        // This also pins the seeded layouts and their code order, so any new seeded layout must
        // ship a JPEG picture.
        QCOMPARE(layouts, (QStringList{"4X2", "6X2", "6X4", "8X2", "2 EIXOS", "3 EIXOS"}));
    }

    // The vehicle form receives the name exactly as stored, and the picker closes.
    void doubleClickHandsTheModelToTheVehicleForm()
    {
        model(1, "ACTROS 2651", 3);
        model(2, "FH 540 'GLOBETROTTER' 6x4", 3);
        showPicker();
        // Row 1 holds a name with quotes and lower-case letters, and the vehicle form must receive
        // it unchanged.
        doubleClickAt(picker()->DBGrid1->view()->viewport(), rowPoint(picker()->DBGrid1, 1));
        QCOMPARE(m_app->registry.f_Veiculo->edtModelo->text(), "FH 540 'GLOBETROTTER' 6x4");
        QVERIFY(!picker()->isVisible());
        QCOMPARE(ui().log(), QStringList{});
    }
};

VANTREL_TEST(ModeloTest, Database)

#include "ModeloTest.moc"
