/*
 * Tests the report screen: its period is reset on every activation, its search button produces the
 * billing report, and missing or impossible dates are refused. The screen also closes from its
 * Label2. RelatorioTest uses ScreenFixture, whose ui records modal, report and message calls in a
 * log and keeps the reports for inspection. tripToday seeds the data, and activate makes
 * activation happen on demand. RelatorioPreviewTest instead uses the real ui and a scripted user,
 * so the preview is driven inside the report screen's modal loop.
 */
#include "RealUser.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DateEdit.h"
#include "reports/ReportPreview.h"
#include "reports/Tf_Relatorio.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace testsupport;

namespace {

// Both dates are computed once, in the dd/MM/yyyy form the pickers display. The default period is
// from firstOfMonth to today.
const QString today = QDate::currentDate().toString("dd/MM/yyyy");
const QString firstOfMonth =
    QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).toString("dd/MM/yyyy");

// One vehicle with a trip that left and came back today.
void tripToday()
{
    insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ"}});
    insertRow("VEICULO", {{"CODVEICULO", 7},
                          {"CODFILIAL", 1},
                          {"PLACA", "RHX4B21"},
                          {"VEICULO", "SCANIA R450"},
                          {"COR", "AZUL"}});
    // With freight 1500 and commission 10, the report line shows a commission of 150,00 and a net
    // of 1500 − 150 = 1.350,00. This trip has no expenses.
    insertRow("VIAGEM", {{"IDVIAGEM", 1}, {"PLACA", "RHX4B21"}, {"VLFRETE", 1500}, {"COMISSAO", 10}});
    // Leaving and returning today puts the trip inside the default month-so-far period.
    insertRow("MOVIMENTAPORTARIA", {{"IDMOVIMENTACAO", 1},
                                    {"IDVIAGEM", 1},
                                    {"DATASAIDA", QDate::currentDate()},
                                    {"DATAENTRADA", QDate::currentDate()}});
}

// If the wait fails, QVERIFY returns from this helper only. The failure is still recorded against
// the running test.
void activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The window may count as active before it has heard so.
    QCoreApplication::processEvents();
}

} // namespace

class RelatorioTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> m_f;

    Tf_Relatorio *screen() const { return m_f->registry.f_Relatorio; }

    // With this fixture's ui, showModal returns at once, so the test goes on to drive the screen.
    // Activating it is what sets the default period.
    void open()
    {
        m_f->ui.showModal(screen());
        activate(screen());
    }

private slots:
    void init() { m_f = std::make_unique<ScreenFixture>(); }
    void cleanup() { m_f.reset(); }

    // Each activation starts the period again at the first of the month and ends it today.
    void periodIsTheMonthSoFarOnEachActivation()
    {
        open();
        QCOMPARE(screen()->DateTimePicker1->text(), firstOfMonth);
        QCOMPARE(screen()->DateTimePicker2->text(), today);
        // The typed January 2025 dates must be gone after the screen is activated again.
        retype(screen()->DateTimePicker1, "01/01/2025");
        retype(screen()->DateTimePicker2, "31/01/2025");
        // Showing and activating another window takes activation away from the screen.
        // Reactivating the screen then triggers the reset.
        QWidget other;
        other.show();
        activate(&other);
        other.close();
        activate(screen());
        QCOMPARE(screen()->DateTimePicker1->text(), firstOfMonth);
        QCOMPARE(screen()->DateTimePicker2->text(), today);
    }

    void reportOfThePeriodTyped()
    {
        tripToday();
        open();
        // The search button leads to exactly one report with the expected title. Nothing else is
        // logged besides the modal call from open.
        click(screen()->SpeedButton1);
        waitForSearch(screen());
        QCOMPARE(m_f->ui.log(), (QStringList{"modal f_Relatorio", "report \"Faturamento Por Veiculo\""}));
        const QString text = report::toPlainText(m_f->ui.reports.constLast());
        QVERIFY2(text.contains(QStringLiteral("Periodo de: %1 ate %2").arg(firstOfMonth, today)),
                 qPrintable(text));
        // The columns read: vehicle, trips 1, commission 150, total costs 150, freight 1500, net
        // 1350.
        QVERIFY2(
            text.contains(
                "7 - SCANIA R450 / RHX4B21 / AZUL | 1 | R$ 150,00 | R$ 150,00 | R$ 1.500,00 | R$ 1.350,00"),
            qPrintable(text));

        // A period before the trip lists the vehicle without it.
        m_f->ui.clear();
        // The log was cleared just before, so constLast is the January report. That period ends
        // before today's trip.
        retype(screen()->DateTimePicker1, "01/01/2025");
        retype(screen()->DateTimePicker2, "31/01/2025");
        click(screen()->SpeedButton1);
        waitForSearch(screen());
        QVERIFY(report::toPlainText(m_f->ui.reports.constLast())
                    .contains("Periodo de: 01/01/2025 ate 31/01/2025\n----\nEmpresa: | 1 - MATRIZ"));
        // The vehicle is still listed, but with 0 trips and nothing else on its line.
        QVERIFY(report::toPlainText(m_f->ui.reports.constLast())
                    .contains("7 - SCANIA R450 / RHX4B21 / AZUL | 0\n"));
    }

    void missingOrInvalidDateIsRefused_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // Each row gives the start and end texts and the one log entry expected. Empty fields get
        // a warning box, while an impossible date like 31/02/2025 gets an error naming the field.
        QTest::newRow("no start") << ""
                                  << "31/01/2025"
                                  << "message \"Atenção !\" \"Informe a Data Inicial.\" Warning Ok";
        QTest::newRow("no end") << "01/01/2025"
                                << ""
                                << "message \"Atenção !\" \"Informe a Data Final.\" Warning Ok";
        QTest::newRow("not a date") << "31/02/2025"
                                    << "31/03/2025"
                                    << "error \"Data inválida no campo Data Inicial: 31/02/2025\"";
    }

    void missingOrInvalidDateIsRefused()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        open();
        retype(screen()->DateTimePicker1, start);
        // For an empty text, a Backspace is pressed on the field as well. The checks at the end
        // confirm the field is empty.
        if (start.isEmpty())
            press(screen()->DateTimePicker1, Qt::Key_Backspace);
        retype(screen()->DateTimePicker2, end);
        if (end.isEmpty())
            press(screen()->DateTimePicker2, Qt::Key_Backspace);
        // Clearing the log here leaves only the refusal in it.
        m_f->ui.clear();
        click(screen()->SpeedButton1);
        waitForSearch(screen());
        // The refusal produces no report, and both fields keep exactly what was typed.
        QCOMPARE(m_f->ui.log(), QStringList{message});
        QVERIFY(m_f->ui.reports.isEmpty());
        QCOMPARE(screen()->DateTimePicker1->text(), start);
        QCOMPARE(screen()->DateTimePicker2->text(), end);
    }

    void xCloses()
    {
        open();
        QTest::mouseClick(screen()->Label2, Qt::LeftButton);
        QVERIFY(!screen()->isVisible());
    }
};

VANTREL_TEST(RelatorioTest, Database)

// The preview opened from the modal report screen, with the real Ui and events through the window
// system: it takes input while the report screen waits behind it.
class RelatorioPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void previewOverTheModalScreenTakesInput()
    {
        RealScreenFixture f;
        tripToday();
        Tf_Relatorio *relatorio = f.registry.f_Relatorio;
        // A QPointer reads as null if the preview is deleted when it closes. The third step
        // accepts either a null or a hidden preview.
        QPointer<report::ReportPreview> preview;
        bool savePdfReachable = false;
        realuser::Script script;
        script
            .step(
                "the report screen opens",
                [&] { return relatorio->isVisible() && QApplication::activeModalWidget() == relatorio; },
                [&] { realuser::click(relatorio->SpeedButton1); })
            .step(
                "the preview opens",
                [&] {
                    // The preview is searched for among the report screen's children, where it is
                    // expected to be created.
                    preview = relatorio->findChild<report::ReportPreview *>();
                    return preview && preview->isVisible() && QApplication::activeModalWidget() == preview;
                },
                [&] {
                    QToolBar *toolbar = preview->findChild<QToolBar *>();
                    QWidget *button = toolbar ? toolbar->widgetForAction(preview->savePdfAction()) : nullptr;
                    // The toolbar is checked while the preview is open. The result is only
                    // verified after the script has finished.
                    savePdfReachable = button && button->isVisible() && button->isEnabled();
                    realuser::key(preview, Qt::Key_Escape);
                })
            .step(
                "the preview closes, back on the report screen",
                [&] { return preview.isNull() || !preview->isVisible(); },
                [&] { realuser::click(relatorio->Label2); });
        script.start();
        // The script is started first, because its steps run while this call is inside the report
        // screen's modal loop. Clicking Label2 ends that loop.
        f.ui.showModal(relatorio, f.registry.f_Principal);
        QTRY_VERIFY_WITH_TIMEOUT(script.finished() || !script.failure().isEmpty(), 15000);
        QVERIFY2(script.failure().isEmpty(), qPrintable(script.failure()));
        // The Save PDF button was visible and enabled on the preview's toolbar while the preview
        // was open.
        QVERIFY(savePdfReachable);
        QVERIFY(!relatorio->isVisible());
    }
};

VANTREL_TEST(RelatorioPreviewTest, Database)

#include "RelatorioTest.moc"
