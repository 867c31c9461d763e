// The model registration opened from the modal model picker, worked with the real QtUi.
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "common/DataGrid.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "registry/Tf_Modelo.h"
#include "registry/Tf_TipoDeTransporte.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;
using realuser::Script;

class ModeloRealWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RealScreenFixture> m_f;

    Tf_Modelo *picker() const { return m_f->registry.f_Modelo; }
    Tf_TipoDeTransporte *form() const { return m_f->registry.f_TipoDeTransporte; }

    // A screen counts as up only while it is visible and is the active modal widget. The steps use
    // this as their condition, so input goes only to the window on top.
    static bool up(const QWidget *screen)
    {
        return screen->isVisible() && QApplication::activeModalWidget() == screen;
    }

private slots:
    void init() { m_f = std::make_unique<RealScreenFixture>(); }
    void cleanup() { m_f.reset(); }

    void newModelRegisteredOverTheModalPicker()
    {
        // The steps run in the order chained here. The answer entry sits between the save and the
        // refreshed picker, where the save's confirmation text appears.
        Script script;
        script
            .step(
                "the picker opens", [this] { return up(picker()); },
                [this] { realuser::click(picker()->cxButton2); })
            .step(
                "the registration opens over it", [this] { return up(form()); },
                [this] {
                    // The type name is typed in lower case, and it still resolves to type code 1
                    // below.
                    realuser::type(form()->edtModelo, "R 450 A6X4");
                    realuser::type(form()->edtQuantidadeEstepe, "1");
                    realuser::type(form()->edtTipoModelo, "cavalo mecanico");
                    realuser::type(form()->edtLayout, "6X4");
                    realuser::type(form()->edtMarca, "SCANIA");
                    realuser::click(form()->cxButton1);
                })
            .answer("Layout cadastrado com sucesso !")
            .step(
                "the picker lists the new model",
                [this] { return up(picker()) && picker()->DBGrid1->rowCount() == 1; },
                [this] { realuser::key(picker()->DBGrid1->view(), Qt::Key_Escape); });
        // The script is started before the picker is shown modally, so its steps are ready to
        // drive the windows once the picker is up.
        script.start();
        m_f->ui.showModal(picker());
        // Waits up to ten seconds for the last step or for the first failure, so a step that never
        // becomes ready ends the test instead of hanging it.
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 10000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));

        // Both windows are closed: the form by its save, and the picker by the Escape key of the
        // last step.
        QVERIFY(!form()->isVisible());
        QVERIFY(!picker()->isVisible());
        QCOMPARE(scalar("SELECT MODELO FROM MODELO WHERE CODMODELO = 1").toString(), "R 450 A6X4");
        // The table starts empty, so these unfiltered selects read the new row alone. Its codes 1,
        // 1 and 3 are what the typed type, brand and layout names resolved to.
        QCOMPARE(scalar("SELECT CODTIPOMODELO FROM MODELO").toLongLong(), 1);
        QCOMPARE(scalar("SELECT CODMARCA FROM MODELO").toLongLong(), 1);
        QCOMPARE(scalar("SELECT CODLAYOUT FROM MODELO").toLongLong(), 3);
        QCOMPARE(picker()->DBGrid1->text(0, "MODELO"), "R 450 A6X4");
    }
};

VANTREL_TEST(ModeloRealWindowTest, Database)

#include "ModeloRealWindowTest.moc"
