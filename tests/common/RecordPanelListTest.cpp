/*
 * Exercises RecordPanelList, which draws each record as a panel of labels under shared field
 * captions. Each test builds a fresh 400 by 500 list with three fields in init, loads a generated
 * ledger through setRecords, and then checks label texts, scrolling, the current row and its
 * colour, click signals, blank panels and the refusal of a result that lacks a field. The helpers
 * read a panel through label(panel, field), so panels are addressed by their position on screen
 * and rows by record index; firstShownRow links the two.
 */
#include "common/RecordPanelList.h"

#include "TestRunner.h"
#include "db/DbError.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Transactions numbered 1 to count, newest first as the ledger lists them.
RecordSet ledger(int count)
{
    QList<QVariantList> rows;
    // Row 0 holds the highest id: for a count of 15 it holds "0015", day 15 % 28 + 1 = 16 and
    // value 15 * -10.5 = -157.5, which the tests read back from the first panel.
    for (int id = count; id >= 1; --id)
        rows << QVariantList{QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')),
                             QStringLiteral("2026-12-%1 08:30:00").arg(id % 28 + 1, 2, 10, QLatin1Char('0')),
                             id * -10.5, QStringLiteral("CONTA %1").arg(id)};
    return RecordSet({QStringLiteral("IDTRANSACOES"), QStringLiteral("DATA"), QStringLiteral("VALOR"),
                      QStringLiteral("CONTA")},
                     rows);
}

} // namespace

class RecordPanelListTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init before every test function and dropped in cleanup, so no test sees another
    // test's records or current row.
    std::unique_ptr<RecordPanelList> m_list;

    RecordPanelList &list() { return *m_list; }

    // Reads one panel's label texts for the three shown fields, in the order setFields gave them.
    QStringList panelTexts(int panel)
    {
        QStringList texts;
        for (const char *field : {"IDTRANSACOES", "DATA", "VALOR"})
            texts << list().label(panel, QString::fromLatin1(field))->text();
        return texts;
    }

    // Grabs the frame that holds the panel's VALOR label and samples its colour two pixels in from
    // the right edge, halfway down.
    QString panelColour(int panel)
    {
        QWidget *frame = list().label(panel, QStringLiteral("VALOR"))->parentWidget();
        return frame->grab().toImage().pixelColor(frame->width() - 2, frame->height() / 2).name();
    }

private slots:
    void init()
    {
        m_list = std::make_unique<RecordPanelList>();
        m_list->setFields(
            {{QStringLiteral("IDTRANSACOES"), QStringLiteral("ID"), 50},
             {QStringLiteral("DATA"), QStringLiteral("Movimentação"), 140, ColumnKind::DateTime},
             {QStringLiteral("VALOR"), QStringLiteral("R$ Valor"), 90, ColumnKind::Number}});
        // At this size the list lays out the 12 panels the tests count, and the scroll and click
        // expectations below depend on that number.
        m_list->resize(400, 500);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }
    void cleanup() { m_list.reset(); }

    void panelsShowTheRecordsUnderTheirCaptions()
    {
        list().setRecords(ledger(15));
        QCOMPARE(list().panelCount(), 12);
        // Panel 11 shows row 11, which is id 4: day 4 % 28 + 1 = 5 and value 4 * -10.5 = -42.
        // Dates appear in day/month/year form and numbers with a comma before two decimals.
        QCOMPARE(panelTexts(0), (QStringList{"0015", "16/12/2026 08:30:00", "-157,50"}));
        QCOMPARE(panelTexts(11), (QStringList{"0004", "05/12/2026 08:30:00", "-42,00"}));
        // Each caption stands above its field's labels.
        const QList<QLabel *> labels = list().findChildren<QLabel *>();
        // For each field, the test looks for a visible label carrying the caption and requires it
        // to share the x of the first panel's label and to lie above it.
        const QList<std::pair<QString, QString>> captions{
            {"IDTRANSACOES", "ID"}, {"DATA", "Movimentação"}, {"VALOR", "R$ Valor"}};
        for (const auto &[field, caption] : captions) {
            const QLabel *first = list().label(0, field);
            const auto above = std::find_if(labels.cbegin(), labels.cend(), [&](const QLabel *label) {
                return label->isVisible() && label->text() == caption;
            });
            QVERIFY2(above != labels.cend(), qPrintable(caption));
            // Both points are mapped into the list's coordinates, so labels with different parents
            // can be compared.
            const QPoint captionAt = (*above)->mapTo(&list(), QPoint(0, 0));
            const QPoint firstAt = first->mapTo(&list(), QPoint(0, 0));
            QCOMPARE(captionAt.x(), firstAt.x());
            QVERIFY(captionAt.y() < firstAt.y());
        }
        // Field names match regardless of case, and CONTA has no panel field but can still be read
        // from the records.
        QCOMPARE(list().value(0, QStringLiteral("valor")).toDouble(), -157.5);
        QCOMPARE(list().value(0, QStringLiteral("CONTA")).toString(), QStringLiteral("CONTA 15"));
    }

    void theCurrentRecordScrollsIntoViewAndIsDrawnDark()
    {
        QSignalSpy changed(&list(), &RecordPanelList::currentRowChanged);
        list().setRecords(ledger(15));
        QCOMPARE(list().currentRow(), 0);
        // Only the current panel is drawn dark; the others keep the light background.
        QCOMPARE(panelColour(0), QStringLiteral("#575757"));
        QCOMPARE(panelColour(1), QStringLiteral("#f3f3f3"));

        // With 12 panels, showing row 14 puts it on panel 11, so the first shown row becomes 14 -
        // 11 = 3.
        list().setCurrentRow(14);
        QCOMPARE(list().firstShownRow(), 3);
        QCOMPARE(panelTexts(11).first(), QStringLiteral("0001"));
        QCOMPARE(panelColour(11), QStringLiteral("#575757"));
        QCOMPARE(panelColour(0), QStringLiteral("#f3f3f3"));

        list().setFocus();
        // Down on the last row leaves it there and emits nothing. The three signals come from
        // setRecords choosing row 0, from setCurrentRow(14) and from Home.
        QTest::keyClick(&list(), Qt::Key_Down);
        QCOMPARE(list().currentRow(), 14);
        QTest::keyClick(&list(), Qt::Key_Home);
        QCOMPARE(list().currentRow(), 0);
        QCOMPARE(list().firstShownRow(), 0);
        QCOMPARE(changed.size(), 3);
    }

    void clicksChooseTheRecordOfThePanel()
    {
        QSignalSpy clicked(&list(), &RecordPanelList::rowClicked);
        QSignalSpy doubleClicked(&list(), &RecordPanelList::rowDoubleClicked);
        list().setRecords(ledger(15));
        list().setCurrentRow(14);

        QLabel *value = list().label(2, QStringLiteral("VALOR"));
        // After the scroll to row 3, panel 2 holds row 3 + 2 = 5, so a click there makes row 5
        // current and reports it.
        QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
        QCOMPARE(list().currentRow(), 5);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().toInt(), 5);
        QTest::mouseDClick(value, Qt::LeftButton, {}, value->rect().center());
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(doubleClicked.first().first().toInt(), 5);
    }

    void panelsBeyondTheLastRecordStayBlank()
    {
        QSignalSpy clicked(&list(), &RecordPanelList::rowClicked);
        list().setRecords(ledger(2));
        // Two records fill panels 0 and 1. Later panels show empty texts and ignore clicks, so row
        // 0 stays current.
        QCOMPARE(panelTexts(2), (QStringList{"", "", ""}));
        QLabel *blank = list().label(5, QStringLiteral("VALOR"));
        QTest::mouseClick(blank, Qt::LeftButton, {}, blank->rect().center());
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(list().currentRow(), 0);

        // After clear there are no rows and the current row is -1, yet the panels stay in place
        // with empty texts.
        list().clear();
        QCOMPARE(list().rowCount(), 0);
        QCOMPARE(list().currentRow(), -1);
        QCOMPARE(panelTexts(0), (QStringList{"", "", ""}));
    }

    void aResultWithoutAShownFieldIsRefused()
    {
        list().setRecords(ledger(3));
        // The one-column result lacks DATA and VALOR, which setFields asked for. The throw leaves
        // the earlier three records in place.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 list().setRecords(RecordSet({QStringLiteral("IDTRANSACOES")}, {{"9"}})));
        QCOMPARE(list().rowCount(), 3);
        QCOMPARE(panelTexts(0).first(), QStringLiteral("0003"));
    }
};
VANTREL_TEST(RecordPanelListTest, Nothing)

#include "RecordPanelListTest.moc"
