/*
 * Checks that the Qt picture loader turns a picture file into a width, a height and a row-major
 * pixel array whose entries equal PixelOf of the source colours. It also checks that each failure
 * comes back as a null picture with an explanatory error. Pictures go into one temporary folder
 * shared by all tests. Some are saved through QImage in several formats; others are hand-built
 * bytes whose headers claim sizes past the loader's limits. The last test compares each shipped
 * skin bitmap with what Qt's own QImage reader gives.
 */
#include "adapters/qt/qt_picture_loader.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <string>

#include <sys/stat.h>

using brindlecot::Colour;
using brindlecot::kKeyColour;
using brindlecot::LoadedPicture;
using brindlecot::PixelOf;
using brindlecot::qt::QtPictureLoader;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(QImage::Format)

namespace {

// Three by two: the key colour, colours one step off it, and the corners of
// the colour cube.
constexpr Colour kColours[2][3] = {{kKeyColour, 0xFE00FF, 0xFF01FF},
                                   {0x0000FF, 0x00FF00, 0xFFFFFF}};

// A Colour keeps red in its low byte, green in the next and blue in the third; 0xFE00FF gives red
// 0xFF, green 0x00, blue 0xFE.
QRgb RgbOf(Colour colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Paints kColours into an RGB32 image and then converts it. AvoidDither only dithers when the
// source has more colours than the palette holds, which six colours never do, so each pixel keeps
// its exact colour.
QImage TestImage(QImage::Format format) {
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            image.setPixel(x, y, RgbOf(kColours[y][x]));
        }
    }
    return image.convertToFormat(format, Qt::AvoidDither);
}

// A BMP header for a 24-bit picture of the given size, with no pixels.
QByteArray BmpHeader(qint32 width, qint32 height) {
    // 54 bytes is the 14-byte file header plus the 40-byte info header. The file size and the
    // pixel offset are both 54 because no pixel data follows.
    QByteArray header(54, '\0');
    auto put32 = [&header](int offset, quint32 value) {
        qToLittleEndian(value, header.data() + offset);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Width goes at offset 18 and height at 22, then one plane and 24 bits per pixel. A negative
    // height is written as given, which BMP reads as a top-down picture.
    put32(18, static_cast<quint32>(width));
    put32(22, static_cast<quint32>(height));
    qToLittleEndian<quint16>(1, header.data() + 26);
    qToLittleEndian<quint16>(24, header.data() + 28);
    return header;
}

// Headers that claim a picture of 60000 x 60000 or 65535 x 65535 pixels,
// followed by a few bytes of no picture.
QByteArray LyingPng() {
    // The length is passed because the literal holds zero bytes, which would otherwise end the
    // array early.
    return QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\xEA\x60\0\0\xEA\x60\x08\x02\0\0\0"
                      "\0\0\0\0",
                      33);
}

QByteArray LyingGif() {
    return QByteArray("GIF89a\xFF\xFF\xFF\xFF\0\0\0,\0\0\0\0\xFF\xFF\xFF\xFF\0\x02\x02\x4C\x01\0;",
                      29);
}

QByteArray LyingJpeg() {
    return QByteArray("\xFF\xD8\xFF\xC0\0\x0B\x08\xFF\xFF\xFF\xFF\x01\x01\x11\0\xFF\xD9", 17);
}

} // namespace

class QtPictureLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyColourStaysExact_data();
    void everyColourStaysExact();
    void failuresAreExplained_data();
    void failuresAreExplained();
    void aPictureNamedAsAnotherKindStillLoads();
    void shippedSkinsReadAsTheImageReaderReadsThem_data();
    void shippedSkinsReadAsTheImageReaderReadsThem();

private:
    // Returns the written file's path, or an empty string if the file cannot be opened.
    std::string Write(const QString& name, const QByteArray& bytes) const;

    // One temporary folder for all tests; files from earlier tests and rows stay in it until the
    // test object goes.
    QTemporaryDir folder_;
};

std::string QtPictureLoaderTest::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(folder_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(bytes);
    return file.fileName().toStdString();
}

void QtPictureLoaderTest::initTestCase() {
    // Every other test writes into folder_, so if the folder could not be made, the run stops
    // here.
    QVERIFY(folder_.isValid());
}

void QtPictureLoaderTest::everyColourStaysExact_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QImage::Format>("pixels");
    QTest::newRow("BMP, 24 bits") << "bmp" << QImage::Format_RGB32;
    QTest::newRow("BMP, palette") << "bmp" << QImage::Format_Indexed8;
    QTest::newRow("PNG") << "png" << QImage::Format_RGB32;
    QTest::newRow("PNG with alpha") << "png" << QImage::Format_ARGB32;
    QTest::newRow("PNG, palette") << "png" << QImage::Format_Indexed8;
    QTest::newRow("ICO") << "ico" << QImage::Format_ARGB32;
}

void QtPictureLoaderTest::everyColourStaysExact() {
    QFETCH(QString, format);
    QFETCH(QImage::Format, pixels);
    // The data tag names the file, so each row writes a file of its own.
    const QString path = folder_.filePath(QTest::currentDataTag() + QStringLiteral(".") + format);
    QVERIFY(TestImage(pixels).save(path, format.toLatin1().constData()));

    const LoadedPicture loaded = QtPictureLoader().Load(path.toStdString());

    // On failure, the loader's own error text becomes the test's failure message.
    QVERIFY2(loaded.picture != nullptr, loaded.error.c_str());
    QCOMPARE(loaded.picture->width, 3);
    QCOMPARE(loaded.picture->height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Pixels run row after row, so pixel (x, y) sits at y * 3 + x; pixel (2, 1) is at
            // index 5.
            QCOMPARE(loaded.picture->pixels[static_cast<std::size_t>(y * 3 + x)],
                     PixelOf(kColours[y][x]));
        }
    }
}

void QtPictureLoaderTest::failuresAreExplained_data() {
    QTest::addColumn<std::string>("path");
    QTest::addColumn<QString>("error");
    // The half-length PNG for the cut-short row is cut from a whole one saved here.
    const QString wholePath = folder_.filePath(QStringLiteral("whole.png"));
    QVERIFY(TestImage(QImage::Format_RGB32).save(wholePath));
    QFile whole(wholePath);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray png = whole.readAll();

    QTest::newRow("missing") << folder_.filePath("gone.bmp").toStdString() << "file not found";
    // An empty path reports the same as a missing file.
    QTest::newRow("empty path") << std::string() << "file not found";
    QTest::newRow("folder") << folder_.path().toStdString() << "a folder, not a picture";
    QTest::newRow("text") << Write("skin.bmp", "[skin]\nname=x\n") << "not a picture";
    QTest::newRow("cut short") << Write("short.png", png.left(png.size() / 2))
                               << "a damaged or unreadable picture";
    // 16385 is one over the per-side limit of 16384.
    QTest::newRow("too wide") << Write("wide.bmp", BmpHeader(16385, 1))
                              << "too large (16385 x 1 pixels; at most 16384 a side and 33554432 "
                                 "in all)";
    // Each side is under 16384, but 8000 * 8000 is 64000000, above the 33554432 total. The
    // negative height is reported as 8000.
    QTest::newRow("too many pixels")
        << Write("tall.bmp", BmpHeader(8000, -8000))
        << "too large (8000 x 8000 pixels; at most 16384 a side and 33554432 in all)";
    // These files hold little more than a header, so the size in each message can only come from
    // what the header claims.
    QTest::newRow("lying PNG") << Write("lying.png", LyingPng())
                               << "too large (60000 x 60000 pixels; at most 16384 a side and "
                                  "33554432 in all)";
    QTest::newRow("lying GIF") << Write("lying.gif", LyingGif())
                               << "too large (65535 x 65535 pixels; at most 16384 a side and "
                                  "33554432 in all)";
    QTest::newRow("lying JPEG") << Write("lying.jpg", LyingJpeg())
                                << "too large (65535 x 65535 pixels; at most 16384 a side and "
                                   "33554432 in all)";
    // The text shares its first three letters with a GIF signature but is still not a picture.
    QTest::newRow("text named as a GIF") << Write("text.gif", "GIF? No.\n") << "not a picture";
    QTest::newRow("GIF cut short") << Write("short.gif", QByteArray("GIF89a\x02\0\x02\0\0\0\0", 13))
                                   << "a damaged or unreadable picture";
    // Two links that point at each other never resolve; the loader reports them as a missing file.
    QVERIFY(QFile::link(folder_.filePath(QStringLiteral("loop-a.bmp")),
                        folder_.filePath(QStringLiteral("loop-b.bmp"))));
    QVERIFY(QFile::link(folder_.filePath(QStringLiteral("loop-b.bmp")),
                        folder_.filePath(QStringLiteral("loop-a.bmp"))));
    QTest::newRow("link loop") << folder_.filePath("loop-a.bmp").toStdString() << "file not found";
    const QByteArray pipe = QFile::encodeName(folder_.filePath(QStringLiteral("pipe.bmp")));
    // Nothing writes this FIFO, and opening it for reading would block, so this row only finishes
    // if the loader turns it away as not a file.
    QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
    QTest::newRow("pipe, which no one writes") << pipe.toStdString() << "not a file";
}

void QtPictureLoaderTest::failuresAreExplained() {
    QFETCH(std::string, path);
    QFETCH(QString, error);

    const LoadedPicture loaded = QtPictureLoader().Load(path);

    QVERIFY(loaded.picture == nullptr);
    QCOMPARE(QString::fromStdString(loaded.error), error);
}

// The contents decide, not the name.
void QtPictureLoaderTest::aPictureNamedAsAnotherKindStillLoads() {
    // PNG bytes under a .gif name. The key-coloured first pixel shows that the PNG was read.
    const QString path = folder_.filePath(QStringLiteral("really-a-png.gif"));
    QVERIFY(TestImage(QImage::Format_RGB32).save(path, "png"));

    const LoadedPicture loaded = QtPictureLoader().Load(path.toStdString());

    QVERIFY2(loaded.picture != nullptr, loaded.error.c_str());
    QCOMPARE(loaded.picture->pixels[0], PixelOf(kKeyColour));
}

void QtPictureLoaderTest::shippedSkinsReadAsTheImageReaderReadsThem_data() {
    QTest::addColumn<QString>("path");
    // Every .bmp under BRINDLECOT_SKINS_DIR, subfolders included, becomes one row named by its
    // path relative to that folder.
    const QDir skins(QStringLiteral(BRINDLECOT_SKINS_DIR));
    QDirIterator files(skins.path(), {QStringLiteral("*.bmp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QTest::newRow(qPrintable(skins.relativeFilePath(path))) << path;
    }
}

// The skins' pictures take the direct way; Qt's own reader is the oracle.
void QtPictureLoaderTest::shippedSkinsReadAsTheImageReaderReadsThem() {
    QFETCH(QString, path);
    // Qt's reader, converted to RGB32, gives the expected picture. A null image fails the row
    // before the loader is tried.
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!expected.isNull());

    const LoadedPicture loaded = QtPictureLoader().Load(path.toStdString());

    QVERIFY2(loaded.picture != nullptr, loaded.error.c_str());
    QCOMPARE(loaded.picture->width, expected.width());
    QCOMPARE(loaded.picture->height, expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        // The scan line is read as Pixel words and masked with kColourBits before comparing, so
        // only the bits in that mask count.
        const auto* row = reinterpret_cast<const brindlecot::Pixel*>(expected.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            const brindlecot::Pixel got =
                loaded.picture->pixels[static_cast<std::size_t>(y * expected.width() + x)];
            if (got != (row[x] & brindlecot::kColourBits)) {
                // Stops at the first pixel that differs and names its position.
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
            }
        }
    }
}

QTEST_MAIN(QtPictureLoaderTest)
#include "picture_loader_qt_test.moc"
