// The trip screens worked from the keyboard: Tab runs as the screen reads, Enter presses the focused
// button, Esc closes a screen and asks first when typed values would be lost; and every screen fits
// a 1366×768 desktop.
#include "FakeUi.h"
#include "Rows.h"
#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/DataGrid.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// The name a user would point at: a control's own, or that of the control it is part of (a
// grid's table, a list's edit).
QString controlName(const QWidget *widget)
{
    // Climbs the parent chain to the first name that is set and does not begin with qt_, the
    // prefix Qt gives its internal child widgets such as a table's viewport; focus inside a grid
    // therefore reports the grid's own name.
    for (; widget; widget = widget->parentWidget())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            return widget->objectName();
    // Returned when nothing in the chain has a usable name, including when the widget is null, so
    // a mismatch still shows a readable entry.
    return QStringLiteral("(none)");
}

// Where the focus goes on each Tab from `first`, first included, `steps` times.
QStringList tabWalk(QWidget *first, int steps)
{
    // Focus is read from the window, not from a widget, because each Tab moves it to another
    // widget of the same window.
    QWidget *window = first->window();
    // Focus is given with TabFocusReason, the reason a real Tab arrival carries.
    first->setFocus(Qt::TabFocusReason);
    // The starting field is recorded too, so a walk of steps Tabs yields steps + 1 names.
    QStringList visited{controlName(window->focusWidget())};
    for (int i = 0; i < steps; ++i) {
        // Each key is sent to whichever widget holds focus at that moment, as a real keyboard
        // would deliver it.
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        visited << controlName(window->focusWidget());
    }
    return visited;
}

} // namespace

// Drives the trip and fueling screens of a ScreenFixture by keyboard only; each test builds a
// fresh fixture in init and drops it in cleanup, and screens are reached either through the
// registry accessors below or by object name.
class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> m_app;

    FakeUi &ui() const { return m_app->ui; }
    Tf_ViagemPesquisa *tripSearch() const { return m_app->registry.f_ViagemPesquisa; }
    Tf_CadastrodeViagem *record() const { return m_app->registry.f_CadastrodeViagem; }
    Tf_Abastecimento *fueling() const { return m_app->registry.f_Abastecimento; }
    Tf_CAbastecimento1 *fuelingSearch() const { return m_app->registry.f_CAbastecimento1; }

    // Shows the screen through the fake UI, which logs it as "modeless" with the screen's name,
    // then waits for activation so that key clicks reach it.
    void showAndActivate(QWidget *screen)
    {
        ui().showModeless(screen);
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    // "Nova Viagem" on the trip search: the record opens for a new trip.
    void openNewTrip()
    {
        showAndActivate(tripSearch());
        // cxButton3 opens the record, which the fake UI logs as modal; the click returns so the
        // test can go on checking the opened screen.
        click(tripSearch()->cxButton3);
        QVERIFY(record()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(record()));
    }

    // "Novo Abastecimento" on the fueling search: the entry opens for an individual fueling.
    void openNewFueling()
    {
        showAndActivate(fuelingSearch());
        click(fuelingSearch()->cxButton2);
        QVERIFY(fueling()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(fueling()));
    }

    // Linear search over every registered screen by object name; returns null when none matches or
    // when the match is not a widget, which callers catch with QVERIFY.
    QWidget *screenNamed(const QString &name) const
    {
        for (QObject *screen : m_app->registry.screens())
            if (screen->objectName() == name)
                return qobject_cast<QWidget *>(screen);
        return nullptr;
    }

    // The record and the fueling entry are opened through their search screens, so they start as a
    // new entry; any other screen is just shown. The result is looked up again by name so every
    // caller checks it the same way.
    QWidget *open(const QString &screen)
    {
        if (screen == QLatin1String("f_CadastrodeViagem"))
            openNewTrip();
        else if (screen == QLatin1String("f_Abastecimento"))
            openNewFueling();
        else
            showAndActivate(screenNamed(screen));
        return screenNamed(screen);
    }

private slots:
    void init()
    {
        // A fresh fixture for each test, so focus, typed text and the UI log never carry over from
        // one test to the next.
        m_app = std::make_unique<ScreenFixture>();
        insertRow("FILIAL", {{"CODIGO", 1}, {"FANTASIA", "MATRIZ CURITIBA"}});
        insertRow("FORNECEDOR", {{"IDFORNEC", 5}, {"FANTASIA", "POSTO SUL"}, {"SITUACAO", "A"}});
    }

    void cleanup() { m_app.reset(); }

    // Each list repeats its first name at the end, so walking order.size() - 1 Tabs also checks
    // the wrap back to the start.
    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("order");
        // Fields that show looked-up names (Fantasia, Veiculo, Valor Gasto, ...) take no input and
        // are passed over; the last Tab comes back to the first field.
        QTest::newRow("trip record") << "f_CadastrodeViagem"
                                     << QStringList{"edtFilial",
                                                    "edtPlaca",
                                                    "cbMotorista",
                                                    "edtRota",
                                                    "cbSituacao",
                                                    "edtValorFrete",
                                                    "edtObserveViagem",
                                                    "dtAdiantamento",
                                                    "edtValorAdiantamento",
                                                    "edtDataAcerto",
                                                    "edtObservacaoAdiantamento",
                                                    "dataSaida",
                                                    "edtKmSaida",
                                                    "cbPortariaSaida",
                                                    "cbPortariaEntrada",
                                                    "dataEntrada",
                                                    "edtKmEntrada",
                                                    "cxButton1",
                                                    "DBGrid1",
                                                    "dataDespesa",
                                                    "cbItem",
                                                    "edtQtdeDespesas",
                                                    "edtValorDespesas",
                                                    "cbFornecedor",
                                                    "ckAdiantamentoDespesa",
                                                    "cxButton2",
                                                    "DBGrid2",
                                                    "btnSalvar",
                                                    "cxButton3",
                                                    "edtFilial"};
        QTest::newRow("fueling entry")
            << "f_Abastecimento" << QStringList{"cbFilial",      "edtPlaca", "data",         "kmAbs",
                                                "cbCombustivel", "edtQt",    "cbFornecedor", "cbFunc",
                                                "edtDocumento",  "edtValor", "cxButton1",    "cbFilial"};
        QTest::newRow("trip search") << "f_ViagemPesquisa"
                                     << QStringList{"edtFilial", "Data1",     "data2",   "cxButton1",
                                                    "cxButton3", "cxButton2", "cxGrid1", "edtFilial"};
        QTest::newRow("fueling search")
            << "f_CAbastecimento1"
            << QStringList{"edtFilial", "Data1", "data2", "cxButton1", "cxButton2", "cxGrid1", "edtFilial"};
    }

    void tabFollowsTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, order);
        // A wrong name or a screen that is not a widget fails at the next check instead of being
        // used.
        QWidget *window = open(screen);
        QVERIFY(window);
        QCOMPARE(window->objectName(), screen);
        QWidget *first = window->findChild<QWidget *>(order.first());
        // The trip record lists 30 names and so is walked with 29 Tabs; the fueling entry lists 12
        // names and takes 11.
        QCOMPARE(tabWalk(first, int(order.size()) - 1), order);
        // Shift+Tab walks back the same way.
        QTest::keyClick(window->focusWidget(), Qt::Key_Backtab);
        // After the wrap, focus is on the first field again, so a single Backtab must land on the
        // second-to-last entry, the last stop before the wrap, for example cxButton3 on the trip
        // record.
        QCOMPARE(controlName(window->focusWidget()), order.at(order.size() - 2));
    }

    // The individual fueling's "Pago com adiantamento" is disabled; on a trip it is a stop of its own.
    void tabReachesTheAdvanceBoxOnATripFueling()
    {
        openNewFueling();
        // Enabled here as on a trip fueling, because a disabled widget is left out of the Tab
        // chain.
        fueling()->ckPago->setEnabled(true);
        // Two Tabs from the value field: once enabled, the box sits between edtValor and the save
        // button.
        QCOMPARE(tabWalk(fueling()->edtValor, 2), (QStringList{"edtValor", "ckPago", "cxButton1"}));
    }

    // Opened again after a save by Enter on "Salvar", the entry starts at its first open field.
    void theFuelingEntryOpensAtItsFirstField()
    {
        openNewFueling();
        // The first opening is checked as well, so that a correct focus after the reopen shows it
        // was reset and not just kept.
        QCOMPARE(fueling()->focusWidget(), fueling()->cbFilial);
        // Focus is left on the save button, as a save by Enter on it would leave it, before the
        // entry is closed.
        fueling()->cxButton1->setFocus();
        fueling()->close();
        click(fuelingSearch()->cxButton2);
        QCOMPARE(fueling()->focusWidget(), fueling()->cbFilial);

        // On a trip, branch and plate come from the trip: the date is the first field.
        fueling()->close();
        // With branch and plate disabled, as on a trip, focus must move to data, the first field
        // that is still enabled.
        fueling()->cbFilial->setEnabled(false);
        fueling()->edtPlaca->setEnabled(false);
        showAndActivate(fueling());
        QCOMPARE(fueling()->focusWidget(), fueling()->data);
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        showAndActivate(tripSearch());
        // In a field, Enter presses nothing.
        tripSearch()->edtFilial->setFocus();
        press(tripSearch()->edtFilial, Qt::Key(key));
        // The log holds only the showing of the search itself, so Enter in a field opened no
        // screen and showed no message.
        QCOMPARE(ui().log(), QStringList{"modeless f_ViagemPesquisa"});

        tripSearch()->cxButton3->setFocus();
        // A real keypad Enter carries KeypadModifier, so it is sent with that modifier and Return
        // is sent without one.
        QTest::keyClick(tripSearch()->cxButton3, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Enter on the focused cxButton3 opened the record, which the fake UI logs as modal.
        QCOMPARE(ui().log(), (QStringList{"modeless f_ViagemPesquisa", "modal f_CadastrodeViagem"}));
    }

    void escapeClosesOrAsks_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("asks");
        // NoButton marks the rows where no question may appear, so no answer is queued for them.
        const int none = QMessageBox::NoButton;
        QTest::newRow("search: filters are no loss") << "f_ViagemPesquisa"
                                                     << "edtFilial"
                                                     << "1" << none << true << false;
        QTest::newRow("fueling search: filters are no loss") << "f_CAbastecimento1"
                                                             << "edtFilial"
                                                             << "1" << none << true << false;
        // An empty field name leaves focus where the screen put it on opening, and nothing is
        // typed.
        QTest::newRow("trip, nothing typed") << "f_CadastrodeViagem"
                                             << ""
                                             << "" << none << true << false;
        QTest::newRow("trip, typed, stays") << "f_CadastrodeViagem"
                                            << "edtRota"
                                            << "CURITIBA" << int(QMessageBox::No) << false << true;
        QTest::newRow("trip, typed, discarded") << "f_CadastrodeViagem"
                                                << "edtRota"
                                                << "CURITIBA" << int(QMessageBox::Yes) << true << true;
        // A value typed only in the expense line, with no button pressed to add it, must still
        // count as unsaved.
        QTest::newRow("trip, expense line typed") << "f_CadastrodeViagem"
                                                  << "edtValorDespesas"
                                                  << "12,50" << int(QMessageBox::No) << false << true;
        QTest::newRow("fueling, nothing typed") << "f_Abastecimento"
                                                << ""
                                                << "" << none << true << false;
        QTest::newRow("fueling, typed, stays") << "f_Abastecimento"
                                               << "edtValor"
                                               << "100" << int(QMessageBox::No) << false << true;
        QTest::newRow("fueling, typed, discarded") << "f_Abastecimento"
                                                   << "kmAbs"
                                                   << "120500" << int(QMessageBox::Yes) << true << true;
    }

    void escapeClosesOrAsks()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, asks);
        QWidget *window = open(screen);
        QVERIFY(window);
        // Without a field, Escape goes to whatever the screen focused when it opened.
        QWidget *focus = window->focusWidget();
        if (!field.isEmpty()) {
            focus = window->findChild<QWidget *>(field);
            focus->setFocus();
            type(focus, typed);
        }
        ui().clear();
        // The queued answer is what the fake UI returns to the close question.
        if (answer != QMessageBox::NoButton)
            ui().answers = {QMessageBox::StandardButton(answer)};

        // Falls back to the window when nothing inside it holds focus, so the key still reaches
        // the screen.
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);

        // Answering No keeps the screen open; answering Yes, or getting no question at all, closes
        // it.
        QCOMPARE(window->isVisible(), !closes);
        const QStringList question{
            R"(message "Atenção !" "Os valores digitados não foram salvos. Fechar a tela assim mesmo ?" )"
            R"(Question Yes|No default No)"};
        // The question defaults to No, so an accidental Enter keeps the typed values instead of
        // discarding them.
        QCOMPARE(ui().log(), asks ? question : QStringList{});
    }

    // Values the screen was given before it opened are not the user's typing.
    void escapeDoesNotAskAboutAnOpenedTrip()
    {
        openNewTrip();
        record()->edtRota->setText("CURITIBA - SANTOS");
        // The first opening is closed and the record opened again, so the check covers a reopened
        // screen as well as a fresh one.
        record()->close();
        click(tripSearch()->cxButton3);
        record()->edtRota->setText("CURITIBA - SANTOS");
        ui().clear();
        // The route was set in code, not typed, so Escape must close at once with an empty log.
        QTest::keyClick(record()->edtRota, Qt::Key_Escape);
        QVERIFY(!record()->isVisible());
        QCOMPARE(ui().log(), QStringList{});
    }

    void screensFitA1366x768Desktop_data()
    {
        QTest::addColumn<QString>("screen");
        // Covers the login, financial and report screens as well as the trip and fueling ones.
        for (const char *name : {"f_Login", "f_ViagemPesquisa", "f_CadastrodeViagem", "f_Abastecimento",
                                 "f_CAbastecimento1", "f_TransacoesFinanceira", "f_Relatorio"})
            QTest::newRow(name) << name;
    }

    // The least size each layout allows, with room for a window frame and title bar, fits the
    // area a 1366×768 desktop leaves (a panel of 30 pixels taken off).
    void screensFitA1366x768Desktop()
    {
        QFETCH(QString, screen);
        QWidget *window = screenNamed(screen);
        QVERIFY(window);
        // The larger of what the layout asks for and any minimum size set on the window itself.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        // Eight pixels of frame on each side, and eight plus a 32-pixel title bar in height; for
        // example a screen needing 1300×700 becomes 1316×740, which fits the width of 1366 but not
        // the 738 pixels of height left.
        const QSize frame(2 * 8, 8 + 32);
        // On failure the message names the screen and the size it needs.
        QVERIFY2(
            least.width() + frame.width() <= 1366 && least.height() + frame.height() <= 768 - 30,
            qPrintable(QStringLiteral("%1 needs %2×%3").arg(screen).arg(least.width()).arg(least.height())));
    }
};

VANTREL_TEST(KeyboardTest, Database)

#include "KeyboardTest.moc"
