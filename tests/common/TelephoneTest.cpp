/*
 * Checks that Telephone::split cuts a stored phone at its first hyphen into area code and number,
 * and that joined puts the two back with one hyphen between them.
 */
#include "common/Telephone.h"

#include "TestRunner.h"

#include <QTest>

class TelephoneTest : public QObject {
    Q_OBJECT
private slots:
    void splitsAtTheHyphenAndJoinsBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("saved");
        QTest::newRow("usual shape") << "12-34567890"
                                     << "12"
                                     << "34567890"
                                     << "12-34567890";
        QTest::newRow("three-digit area code") << "012-3456789"
                                               << "012"
                                               << "3456789"
                                               << "012-3456789";
        // Without a hyphen the whole string is the number and the area code is empty. joined still
        // writes the hyphen, so "1234567890" is saved as "-1234567890".
        QTest::newRow("no hyphen keeps every digit") << "1234567890"
                                                     << ""
                                                     << "1234567890"
                                                     << "-1234567890";
        // Only the first hyphen separates the parts; later hyphens stay in the number.
        QTest::newRow("hyphen inside the number") << "12-3456-7890"
                                                  << "12"
                                                  << "3456-7890"
                                                  << "12-3456-7890";
        // Empty input gives two empty parts, which join into a lone hyphen.
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "-";
    }
    void splitsAtTheHyphenAndJoinsBack()
    {
        QFETCH(QString, stored);
        QFETCH(QString, ddd);
        QFETCH(QString, numero);
        QFETCH(QString, saved);
        const Telephone phone = Telephone::split(stored);
        QCOMPARE(phone.ddd, ddd);
        QCOMPARE(phone.numero, numero);
        QCOMPARE(phone.joined(), saved);
    }
};

VANTREL_TEST(TelephoneTest, Nothing)

#include "TelephoneTest.moc"
