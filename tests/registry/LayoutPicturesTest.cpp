/*
 * Tests LayoutPictures, which turns a layout description into a ".jpg" path inside one folder or
 * refuses it, and LayoutPicture, a frame that shows that picture or a note. The data-driven test
 * lists descriptions with the expected path, where an empty path means fileFor returned no value.
 * The frame test builds a temporary folder with a real JPEG, a ".jpg" file that is not an image,
 * and a copy of the picture that lies outside the "eixos" subfolder.
 */
#include "registry/LayoutPictures.h"

#include "TestRunner.h"
#include "registry/LayoutPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class LayoutPicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Accepted names get ".jpg" appended inside the folder, even with spaces or a single dot ("4X2
    // v.2" gives "/pics/4X2 v.2.jpg"). Refused names are empty, blank, or contain "..", a slash, a
    // backslash, a drive colon, a line break or a NUL.
    void descriptionNamesAFileInsideTheFolder_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("file"); // empty: refused

        QTest::newRow("plain") << "6X4"
                               << "/pics/6X4.jpg";
        QTest::newRow("with a space") << "2 EIXOS"
                                      << "/pics/2 EIXOS.jpg";
        QTest::newRow("dot inside") << "4X2 v.2"
                                    << "/pics/4X2 v.2.jpg";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("parent") << ".."
                                << "";
        QTest::newRow("climbs out") << "../../etc/passwd"
                                    << "";
        QTest::newRow("dots inside") << "A..B"
                                     << "";
        QTest::newRow("subfolder") << "eixos/6X4"
                                   << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        QTest::newRow("backslash") << "..\\..\\Windows\\win"
                                   << "";
        QTest::newRow("drive") << "C:\\Imagens\\6X4"
                               << "";
        QTest::newRow("drive relative") << "C:6X4"
                                        << "";
        QTest::newRow("line break") << "6X4\nx"
                                    << "";
        QTest::newRow("nul") << QString("6X4") + QChar(0) + "x"
                             << "";
    }

    void descriptionNamesAFileInsideTheFolder()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, file);
        // Nothing is created under "/pics", yet paths are expected for it, so fileFor is expected
        // to build the path without requiring the file to exist.
        const std::optional<QString> found = LayoutPictures("/pics").fileFor(descricao);
        // value_or turns a refusal into an empty string, which the data uses to mean refused.
        QCOMPARE(found.value_or(QString()), file);
    }

    // Every case the frame meets: a picture, a missing file, a file that is no picture, a refused name.
    void frameShowsThePictureOrANote()
    {
        QTemporaryDir folder;
        QImage picture(80, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(folder.filePath("6X4.jpg"), "JPEG"));
        QFile broken(folder.filePath("8X2.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        QVERIFY(QFile::copy(folder.filePath("6X4.jpg"), folder.filePath("outside.jpg")));
        QVERIFY(QDir(folder.path()).mkdir("eixos"));

        // The folder is "eixos". "../outside" would reach outside.jpg, which is a real picture,
        // yet the frame must show the semFigura note instead.
        LayoutPicture frame(nullptr, LayoutPictures(folder.filePath("eixos")));
        frame.showLayout("../outside");
        QVERIFY(!frame.showsPicture());
        QCOMPARE(frame.text(), LayoutPicture::semFigura());

        LayoutPicture shown(nullptr, LayoutPictures(folder.path()));
        shown.showLayout("6X4");
        QVERIFY(shown.showsPicture());
        QCOMPARE(shown.text(), "");
        // "10X4" has no file and "8X2" cannot be decoded. Both must end with no picture and the
        // same note.
        for (const QString missing : {"10X4", "8X2"}) {
            shown.showLayout(missing);
            QVERIFY2(!shown.showsPicture(), qPrintable(missing));
            QCOMPARE(shown.text(), "Sem figura para este layout");
        }
        shown.showLayout("6X4");
        QVERIFY(shown.showsPicture());
        // clearLayout leaves the text empty, not the note that a failed layout shows.
        shown.clearLayout();
        QVERIFY(!shown.showsPicture());
        QCOMPARE(shown.text(), "");
    }
};

VANTREL_TEST(LayoutPicturesTest, Nothing)

#include "LayoutPicturesTest.moc"
