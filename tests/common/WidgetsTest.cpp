/*
 * Drives the upper-case line edit, the upper-case combo box and the date field through simulated
 * keys, pastes and mouse clicks in focused top-level windows, then checks their text, signals,
 * validity flag and thrown errors. The helpers in the anonymous namespace show and focus a fresh
 * widget for each test, send accented text key by key and paste through the application clipboard.
 * DateEdit reports a wrong date through an "invalid" property and a style sheet, and date() throws
 * UserError for it; the tests check these together.
 */
#include "TestRunner.h"
#include "common/DateEdit.h"
#include "common/UpperCaseComboBox.h"
#include "common/UpperCaseEdit.h"
#include "common/UserError.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Shows a widget in its own window and gives it the keyboard, as a user clicking into it.
template <typename Widget>
std::unique_ptr<Widget> focused()
{
    auto widget = std::make_unique<Widget>();
    widget->show();
    widget->activateWindow();
    widget->setFocus();
    // A window that never becomes active only produces a warning; the test goes on and its own
    // checks decide the outcome.
    if (!QTest::qWaitForWindowActive(widget.get()))
        qWarning("window not activated");
    return widget;
}

// Types text as key presses; QTest::keyClicks knows only ASCII, and users type "ç".
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Qt key codes for Latin letters equal the upper-case code point, so "ç" is sent as
        // Key_Ccedilla while the event text keeps the lower-case "ç" the user typed.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

void paste(QWidget *widget, const QString &text)
{
    // Replaces the text on the application clipboard, then sends Ctrl+V to the widget.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class UpperCaseEditTest : public QObject {
    Q_OBJECT

private slots:
    void typedAndPastedLettersBecomeUpperCase()
    {
        const auto edit = focused<UpperCaseEdit>();
        type(edit.get(), QStringLiteral("ação 12"));
        QCOMPARE(edit->text(), QStringLiteral("AÇÃO 12"));
        // Pasted text lands after the typed text and is upper-cased too, accents included.
        paste(edit.get(), QStringLiteral(" joão é você"));
        QCOMPARE(edit->text(), QStringLiteral("AÇÃO 12 JOÃO É VOCÊ"));
    }

    // The Enter that closes a message box is released in the field the focus returns to.
    void keyUpOnlyForAKeyPressedInTheField()
    {
        const auto edit = focused<UpperCaseEdit>();
        QSignalSpy keyUp(edit.get(), &UpperCaseEdit::keyUp);
        // A release with no matching press in this field is ignored. Only a click, which is a
        // press then a release, emits keyUp with the key code.
        QTest::keyRelease(edit.get(), Qt::Key_Return);
        QCOMPARE(keyUp.count(), 0);
        QTest::keyClick(edit.get(), Qt::Key_Return);
        QCOMPARE(keyUp.count(), 1);
        QCOMPARE(keyUp.at(0).at(0).toInt(), int(Qt::Key_Return));
    }

    // A dead key, or a layout switched by a modifier, may release another key than it pressed;
    // the field's handler still runs for it, once per key.
    void keyUpForAReleaseNamingAnotherKey()
    {
        const auto edit = focused<UpperCaseEdit>();
        QSignalSpy keyUp(edit.get(), &UpperCaseEdit::keyUp);
        // The press of Key_Atilde is followed by a release of Key_A, which emits keyUp once,
        // naming A. The Shift release that follows had no press and adds nothing.
        QTest::keyPress(edit.get(), Qt::Key_Atilde);
        QTest::keyRelease(edit.get(), Qt::Key_A);
        QTest::keyRelease(edit.get(), Qt::Key_Shift);
        QCOMPARE(keyUp.count(), 1);
        QCOMPARE(keyUp.at(0).at(0).toInt(), int(Qt::Key_A));
    }

    void typingInTheMiddleKeepsTheCursorThere()
    {
        const auto edit = focused<UpperCaseEdit>();
        type(edit.get(), QStringLiteral("sul"));
        QTest::keyClick(edit.get(), Qt::Key_Home);
        // Six characters typed at the start leave the cursor at position 6, so upper-casing must
        // not jump the cursor to the end.
        type(edit.get(), QStringLiteral("posto "));
        QCOMPARE(edit->text(), QStringLiteral("POSTO SUL"));
        QCOMPARE(edit->cursorPosition(), 6);
    }

    void passwordEchoIsOptional()
    {
        const auto edit = focused<UpperCaseEdit>();
        // Echo is Normal by default. With password echo on, the five letters show as five
        // asterisks while text() keeps them.
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        edit->setPasswordEcho(true);
        type(edit.get(), QStringLiteral("senha"));
        QCOMPARE(edit->text(), QStringLiteral("SENHA"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->displayText(), QStringLiteral("*****"));
        edit->setPasswordEcho(false);
        QCOMPARE(edit->displayText(), QStringLiteral("SENHA"));
    }
};
VANTREL_TEST(UpperCaseEditTest, Nothing)

class UpperCaseComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void acceptsATextThatIsNotAnItem()
    {
        const auto combo = focused<UpperCaseComboBox>();
        combo->addItems({QStringLiteral("POSTO SUL"), QStringLiteral("AUTO PEÇAS")});
        combo->setCurrentIndex(-1);
        // Return on a typed text that matches no item keeps it, upper-cased, as the current text.
        // The index stays -1 and no item is added.
        type(combo.get(), QStringLiteral("posto são jorge"));
        QTest::keyClick(combo.get(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("POSTO SÃO JORGE"));
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->count(), 2);
    }

    void typingAnItemChoosesIt()
    {
        const auto combo = focused<UpperCaseComboBox>();
        combo->addItems({QStringLiteral("POSTO SUL"), QStringLiteral("AUTO PEÇAS")});
        combo->setCurrentIndex(-1);
        // Once upper-cased, the typed text equals item 1, so Return selects that item.
        type(combo.get(), QStringLiteral("auto peças"));
        QTest::keyClick(combo.get(), Qt::Key_Return);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(combo->count(), 2);
    }

    void pastedTextBecomesUpperCase()
    {
        const auto combo = focused<UpperCaseComboBox>();
        // The text is pasted into the combo's own line edit, and the result is read through
        // currentText.
        paste(combo->lineEdit(), QStringLiteral("oficina ç"));
        QCOMPARE(combo->currentText(), QStringLiteral("OFICINA Ç"));
    }
};
VANTREL_TEST(UpperCaseComboBoxTest, Nothing)

class DateEditTest : public QObject {
    Q_OBJECT

private slots:
    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QDate>("date");

        // kept is the text left after Return, and date is the value date() must then give. An
        // empty field counts as valid, with a null date.
        QTest::newRow("empty") << ""
                               << "" << QDate();
        QTest::newRow("full date") << "05/03/2020"
                                   << "05/03/2020" << QDate(2020, 3, 5);
        // Short parts are padded and bare digits get slashes, so all three spellings end as
        // 05/03/2020.
        QTest::newRow("short day and month") << "5/3/2020"
                                             << "05/03/2020" << QDate(2020, 3, 5);
        QTest::newRow("digits only") << "05032020"
                                     << "05/03/2020" << QDate(2020, 3, 5);
        QTest::newRow("leap day") << "29/02/2020"
                                  << "29/02/2020" << QDate(2020, 2, 29);
        // Letters are dropped as they are typed, leaving 1/5/22, which is no full date.
        QTest::newRow("letters are not taken") << "1o/o5/2o2o"
                                               << "1/5/22" << QDate();
        // Wrong dates stay as typed, to be corrected.
        QTest::newRow("no 31 February") << "31/02/2020"
                                        << "31/02/2020" << QDate();
        QTest::newRow("no leap day in 2021") << "29/02/2021"
                                             << "29/02/2021" << QDate();
        QTest::newRow("half typed") << "05/03"
                                    << "05/03" << QDate();
        QTest::newRow("month 13") << "01/13/2020"
                                  << "01/13/2020" << QDate();
    }

    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QDate, date);
        const auto edit = focused<DateEdit>();
        type(edit.get(), typed);
        QTest::keyClick(edit.get(), Qt::Key_Return);

        QCOMPARE(edit->text(), kept);
        QCOMPARE(edit->isEmpty(), kept.isEmpty());
        // isValid must equal valid and the "invalid" property its opposite. For an invalid text,
        // date() must throw a UserError whose message ends with the kept text.
        const bool valid = kept.isEmpty() || date.isValid();
        QCOMPARE(edit->isValid(), valid);
        QCOMPARE(edit->property("invalid").toBool(), !valid);
        if (valid) {
            QCOMPARE(edit->date(), date);
        } else {
            try {
                edit->date();
                QFAIL("a wrong date was taken");
            } catch (const UserError &error) {
                QCOMPARE(error.text(), QStringLiteral("Data inválida: ") + kept);
            }
        }
    }

    // The refusal names the field: its own caption, else its label's text without the colon.
    void aWrongDateIsRefusedByTheFieldsName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("error");
        QTest::newRow("label") << "Data Saida:"
                               << ""
                               << "Data inválida no campo Data Saida: 31/02/2026";
        QTest::newRow("mnemonic label") << "&Data Entrada"
                                        << ""
                                        << "Data inválida no campo Data Entrada: 31/02/2026";
        QTest::newRow("own caption first") << "Data:"
                                           << "Data do Acerto"
                                           << "Data inválida no campo Data do Acerto: 31/02/2026";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "Data inválida: 31/02/2026";
    }

    void aWrongDateIsRefusedByTheFieldsName()
    {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, error);
        QWidget window;
        auto *edit = new DateEdit(&window);
        // The label becomes the date field's buddy, which is how its text reaches the error
        // message; a caption property, when set, wins over it.
        if (!label.isEmpty())
            (new QLabel(label, &window))->setBuddy(edit);
        if (!caption.isEmpty())
            edit->setProperty("caption", caption);
        // The text is set directly, without showing the window, so the message does not depend on
        // typing.
        edit->setText(QStringLiteral("31/02/2026"));
        try {
            edit->date();
            QFAIL("a wrong date was taken");
        } catch (const UserError &e) {
            QCOMPARE(e.text(), error);
        }
    }

    void aWrongDateIsFlaggedOnceTypedAndClearedWhenFixed()
    {
        const auto edit = focused<DateEdit>();
        type(edit.get(), QStringLiteral("31/02/202"));
        // Nine characters are an unfinished date and are not flagged. The tenth completes
        // 31/02/2020, an impossible date, which sets the property and a style sheet.
        QVERIFY(!edit->property("invalid").toBool()); // still typing
        type(edit.get(), QStringLiteral("0"));
        QVERIFY(edit->property("invalid").toBool());
        QVERIFY(!edit->styleSheet().isEmpty());
        // Home and two Deletes remove the 31; typing 28 then gives 28/02/2020, and both the flag
        // and the style sheet go away.
        QTest::keyClick(edit.get(), Qt::Key_Home);
        QTest::keyClick(edit.get(), Qt::Key_Delete);
        QTest::keyClick(edit.get(), Qt::Key_Delete);
        type(edit.get(), QStringLiteral("28"));
        QCOMPARE(edit->text(), QStringLiteral("28/02/2020"));
        QVERIFY(!edit->property("invalid").toBool());
        QVERIFY(edit->styleSheet().isEmpty());
    }

    void setDateAndClear()
    {
        DateEdit edit;
        edit.setText(QStringLiteral("05/03"));
        // setText alone flags a half-typed date. setDate replaces it with the formatted day and
        // clears the flag, and a null QDate empties the text.
        QVERIFY(edit.property("invalid").toBool());
        edit.setDate(QDate(2026, 12, 1));
        QCOMPARE(edit.text(), QStringLiteral("01/12/2026"));
        QVERIFY(!edit.property("invalid").toBool());
        edit.setDate(QDate());
        QCOMPARE(edit.text(), QString());
        edit.setDate(QDate(2026, 12, 1));
        edit.clear();
        // After clear, date() returns a null QDate instead of throwing.
        QVERIFY(edit.isEmpty());
        QCOMPARE(edit.date(), QDate());
    }

    void theCalendarPicksADateAndNamesMonthsInPortuguese()
    {
        const auto edit = focused<DateEdit>();
        edit->setDate(QDate(2020, 3, 5));
        // The first tool-button child opens the calendar, which starts at the field's date.
        auto *button = edit->findChild<QToolButton *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCalendarWidget *calendar = edit->calendar();
        QVERIFY(QTest::qWaitForWindowExposed(calendar->window()));
        QCOMPARE(calendar->selectedDate(), QDate(2020, 3, 5));
        // The month button and the day table are found by Qt's internal object names. The month
        // text is compared in lower case because its capitalisation can vary.
        const auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text().toLower(), QStringLiteral("março"));

        auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(days);
        // Right moves to 6 March, and Return takes that date into the field and closes the
        // calendar's window.
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("06/03/2020"));
        QVERIFY(!calendar->window()->isVisible());
    }
};
VANTREL_TEST(DateEditTest, Nothing)

#include "WidgetsTest.moc"
