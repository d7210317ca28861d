// A skinned window that Qt scales (the test runs once for each scale
// factor in QT_SCALE_FACTOR): its persistent image is in screen pixels, its
// mask, placed on the screen as Qt places masks, is exactly that image's
// pixels that are not magenta, and so are the pixels it paints opaque; the
// launch editor's labels and boxes sit inside the frames its picture paints
// for them.

#include "adapters/qt/qt_console_window.h"
#include "adapters/qt/qt_launch_editor.h"
#include "adapters/qt/qt_picture_loader.h"
#include "adapters/qt/qt_skinned_window.h"
#include "adapters/qt/qt_x11_windows.h"
#include "skin/window_region.h"
#include "skin/window_shape.h"

#include <QLineEdit>
#include <QTest>
#include <QTransform>

#include <cmath>
#include <memory>
#include <random>

namespace brindlecot::test {
namespace {

using qt::QtSkinnedWindow;

constexpr Pixel kFace = 0x204080;
const qt::X11Windows kWindows;

// Magenta in runs and specks, so that edges fall everywhere.
PictureRef SpeckledPicture(int width, int height) {
    std::mt19937 random(7);
    std::bernoulli_distribution key(0.35);
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    for (int i = 0; i < width * height; ++i) {
        picture->pixels.push_back(key(random) ? PixelOf(kKeyColour) : kFace + (i % 7));
    }
    return picture;
}

// What ShapeWindow does with a console or an editor.
void Shape(QtSkinnedWindow& window) {
    const PixelView image = window.PersistentImage();
    window.SetShape(
        MergeRectangles(BuildWindowRegion(0, 0, image.width, image.height, kKeyColour, image)));
}

} // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theImageIsInScreenPixelsAtTheWindowsResolution() {
        QtSkinnedWindow window(Qt::Tool | Qt::FramelessWindowHint);
        const qreal ratio = window.devicePixelRatioF();
        QVERIFY2(ratio != 1.0, "run with QT_SCALE_FACTOR set");
        QCOMPARE(window.PixelsPerInch(), qRound(96 * ratio));

        window.Place({0, 0, 31 * 15, 13 * 15});
        window.SetPicture(SpeckledPicture(31, 13));
        const PixelView image = window.PersistentImage();
        QCOMPARE(image.width, qRound(31 * ratio));
        QCOMPARE(image.height, qRound(13 * ratio));
    }

    void theMaskQtPlacesOnTheScreenIsThePicturesNonMagentaPixels() {
        QtSkinnedWindow window(Qt::Tool | Qt::FramelessWindowHint);
        const qreal ratio = window.devicePixelRatioF();
        // Larger than the picture: the background fills the rest and stays.
        window.Place({0, 0, 45 * 15, 21 * 15});
        window.SetPicture(SpeckledPicture(41, 19));
        Shape(window);

        const QRegion onScreen = QTransform::fromScale(ratio, ratio).map(window.mask());
        const PixelView image = window.PersistentImage();
        // As painted, pixel for pixel: where the mask cuts, fully transparent.
        const QImage drawn = window.grab().toImage();
        QCOMPARE(drawn.size(), QSize(image.width, image.height));
        int kept = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const bool key = image.ColourAt(x, y) == kKeyColour;
                kept += key ? 0 : 1;
                const QString at = QStringLiteral("%1, %2").arg(x).arg(y);
                QVERIFY2(onScreen.contains(QPoint(x, y)) == !key, qPrintable(at));
                QVERIFY2(qAlpha(drawn.pixel(x, y)) == (key ? 0 : 255), qPrintable(at));
            }
        }
        QVERIFY(kept > 0 && kept < image.width * image.height);
    }

    // The core reckons the window's size on the screen from its twips and
    // resolution; Qt from its own geometry. Sizes that fall on a half pixel
    // at 150 % round alike.
    void theCoreShapesTheWholeWindowAsQtSizesIt() {
        qt::QtConsoleWindow console{QIcon(), kWindows};
        console.Move({0, 0, 41 * 15, 19 * 15});
        console.SetPicture(SpeckledPicture(41, 19));
        ShapeWindow(console);
        auto& window = static_cast<QtSkinnedWindow&>(*console.Window());
        const QRegion fromCore = window.mask();
        Shape(window);
        QCOMPARE(fromCore, window.mask());
    }

    // The default skin's box and font: a line of text fits the box whole.
    void theCommandBoxHoldsAWholeLine() {
        qt::QtConsoleWindow console{QIcon(), kWindows};
        console.MoveCommandBox({36 * 15, 12 * 15, 250 * 15, 16 * 15});
        console.SetCommandBoxFont({"Consolas", 10.0, false});
        const QWidget* box = console.CommandBoxWidget();
        QVERIFY(box->fontMetrics().height() <= box->height());
    }

    // Under each control, as Qt places it on the screen, the picture is all
    // the inside of one frame; between whole factors a frame's edge blends
    // its line with its inside, and a control's outermost pixels may lie on
    // it.
    void theEditorsLabelsAndBoxesSitInTheirFrames() {
        qt::QtPictureLoader loader;
        const LoadedPicture loaded =
            loader.Load(BRINDLECOT_SKINS_DIR "/default/default-launch.bmp");
        QVERIFY(loaded.picture);
        qt::QtLaunchEditor editor(nullptr, kWindows);
        editor.SetPicture(loaded.picture);
        const PixelView image = editor.PersistentImage();
        const qreal ratio = editor.Window()->devicePixelRatioF();
        const int edge = qFuzzyCompare(ratio, std::round(ratio)) ? 0 : 1;
        for (const auto control : {EditorControl::NameLabel, EditorControl::NameBox,
                                   EditorControl::PathLabel, EditorControl::PathBox}) {
            const QWidget* widget = editor.ControlWidget(control);
            const QRect onScreen = QTransform::fromScale(ratio, ratio)
                                       .map(QRegion(widget->geometry()))
                                       .boundingRect()
                                       .adjusted(edge, edge, -edge, -edge);
            QVERIFY(QRect(0, 0, image.width, image.height).contains(onScreen));
            const Colour inside = image.ColourAt(onScreen.left(), onScreen.top());
            for (int y = onScreen.top(); y <= onScreen.bottom(); ++y) {
                for (int x = onScreen.left(); x <= onScreen.right(); ++x) {
                    QVERIFY2(image.ColourAt(x, y) == inside,
                             qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                }
            }
        }
        const auto* box =
            static_cast<const QLineEdit*>(editor.ControlWidget(EditorControl::NameBox));
        QVERIFY(box->fontMetrics().height() <= box->height());
    }
};

} // namespace brindlecot::test

QTEST_MAIN(brindlecot::test::ScaledWindowTest)
#include "scaled_window_qt_test.moc"
