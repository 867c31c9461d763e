#include "app/Screen.h"

#include "ScreenFixture.h"
#include "TestRunner.h"
#include "Widgets.h"
#include "common/Ui.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace testsupport;

namespace {

// A screen with a field whose exit handler counts its runs, wired as every screen wires its own.
class ProbeScreen : public Screen {
public:
    ProbeScreen(ScreenRegistry &registry, Ui &ui, int &exits)
        : Screen(registry, ui, QStringLiteral("f_Probe"), QStringLiteral("Probe")),
          edtCampo(new QLineEdit(this)), edtOutro(new QLineEdit(this)), m_exits(exits)
    {
        connect(edtCampo, &QLineEdit::editingFinished, this, this->ui().guard([this] { edtCampoExit(); }));
    }

    QLineEdit *edtCampo;
    QLineEdit *edtOutro;

private:
    void edtCampoExit() { ++m_exits; }

    int &m_exits;
};

} // namespace

class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void exitHandlersDoNotRunWhileTheScreenIsDestroyed()
    {
        ScreenFixture app;
        int exits = 0;
        auto screen = std::make_unique<ProbeScreen>(app.registry, app.ui, exits);
        screen->show();
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));

        // Leaving an edited field runs its handler while the screen lives...
        screen->edtCampo->setFocus();
        type(screen->edtCampo, QStringLiteral("1"));
        screen->edtOutro->setFocus();
        QCOMPARE(exits, 1);

        // ...but not when the screen goes with the focus still in the field.
        screen->edtCampo->setFocus();
        type(screen->edtCampo, QStringLiteral("2"));
        QVERIFY(screen->edtCampo->hasFocus());
        screen.reset();
        QCOMPARE(exits, 1);
    }
};

VANTREL_TEST(ScreenTest, Database)

#include "ScreenTest.moc"
