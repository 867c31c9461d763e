/*
 * Checks how FakeUi's guarded reports whatever a handler throws. Each case runs in a fresh FakeUi,
 * and the log must then hold exactly one error entry with the expected text.
 */
#include "FakeUi.h"
#include "TestRunner.h"
#include "common/UserError.h"
#include "db/DbError.h"

#include <QTest>

#include <functional>
#include <stdexcept>

using testsupport::FakeUi;

class UiTest : public QObject {
    Q_OBJECT

private slots:
    // What escapes a handler is shown once, and never as an empty box.
    void escapingErrorIsShownWithText()
    {
        const QString noReason = QStringLiteral("Ocorreu um erro sem descrição. Tente novamente.");
        const struct {
            const char *name;
            std::function<void()> handler;
            QString shown;
        } cases[] = {
            {"user error", [] { throw UserError(QStringLiteral("Senha Invalida !")); }, "Senha Invalida !"},
            {"lost connection", [] { throw DbError::lostConnection(QStringLiteral("server closed")); },
             DbError::lostConnectionText()},
            {"database error without text", [] { throw DbError(QString()); },
             "O banco de dados recusou a operação sem informar o motivo."},
            {"user error without text", [] { throw UserError(QString()); }, noReason},
            {"other error without text", [] { throw std::runtime_error(""); }, noReason},
            {"anything else", [] { throw 42; }, "Erro desconhecido."},
        };
        for (const auto &c : cases) {
            FakeUi ui;
            ui.guarded(c.handler);
            QVERIFY2(ui.log() == QStringList{QStringLiteral("error \"%1\"").arg(c.shown)},
                     qPrintable(QStringLiteral("%1: %2").arg(c.name, ui.log().join('\n'))));
        }
    }
};
VANTREL_TEST(UiTest, Nothing)

#include "UiTest.moc"
