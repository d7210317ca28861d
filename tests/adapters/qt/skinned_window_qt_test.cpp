// The skinned windows' machinery: the region built from the core's
// rectangles, the mask cut from a picture, the persistent image and placing
// in twips.

#include "adapters/qt/qt_skinned_window.h"
#include "skin/window_region.h"
#include "support/region_pixels.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

// Lets the data tables carry rectangle lists and pictures as column types.
Q_DECLARE_METATYPE(std::vector<brindlecot::PixelRect>)
Q_DECLARE_METATYPE(brindlecot::PictureRef)

namespace brindlecot::test {
namespace {

using qt::QtSkinnedWindow;

// Colour of the parts of the test pictures that stay visible; it only has to differ from the key
// colour.
constexpr Pixel kFace = 0x204080;
constexpr Pixel kNearKey = 0xFE00FF; // red 254: not cut out

// Corners rounded off in magenta, a magenta hole in the middle and one pixel
// a step away from magenta.
PictureRef RoundedPictureWithHole(int width, int height) {
    constexpr double kRadius = 5.0;
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // cx, cy is the pixel centre pulled into the rectangle inset by the radius, and a
            // centre farther than the radius from that point lies in a rounded-off corner. For x =
            // 0, y = 0 in a 24 by 16 picture, cx = clamp(0.5, 5, 19) = 5 and cy = 5, the distance
            // is about 6.36, and the pixel is cut.
            const double cx = std::clamp(x + 0.5, kRadius, width - kRadius);
            const double cy = std::clamp(y + 0.5, kRadius, height - kRadius);
            const bool corner = std::hypot(x + 0.5 - cx, y + 0.5 - cy) > kRadius;
            // A 5 by 3 hole covering columns 10 to 14 and rows 6 to 8.
            const bool hole = x >= 10 && x < 15 && y >= 6 && y < 9;
            picture->pixels.push_back(corner || hole ? PixelOf(kKeyColour) : kFace);
        }
    }
    // Row 8, column 2 lies in the face, away from corners and hole, so only its colour, one step
    // from the key, decides whether it is cut.
    picture->pixels[8 * static_cast<std::size_t>(width) + 2] = kNearKey;
    return picture;
}

// Every pixel magenta or not at random, with random top bytes.
PictureRef RandomPicture(int width, int height) {
    // The fixed seed gives the same picture on every run, so a failure can be reproduced.
    std::mt19937 random(11);
    std::bernoulli_distribution key(0.4);
    std::uniform_int_distribution<Pixel> topByte(0, 255);
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    for (int i = 0; i < width * height; ++i) {
        const Pixel colour = key(random) ? PixelOf(kKeyColour) : kFace;
        // With random top bytes, the expectations below hold only if pixels are judged by their
        // colour bits, as ColourAt and kColourBits do.
        picture->pixels.push_back(colour | topByte(random) << 24);
    }
    return picture;
}

PictureRef AllKey(int width, int height) {
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<std::size_t>(width) * height, PixelOf(kKeyColour));
    return picture;
}

// What the skin does: scan the persistent image and hand over the merged
// outline.
void ShapeFromImage(QtSkinnedWindow& window) {
    // BuildWindowRegion is given the whole image from (0, 0), and its rectangles are merged before
    // SetShape receives them.
    const PixelView image = window.PersistentImage();
    window.SetShape(
        MergeRectangles(BuildWindowRegion(0, 0, image.width, image.height, kKeyColour, image)));
}

// Whether the rectangles are in the form Qt takes without checking: bands
// from the top that do not overlap, each band's rectangles of one height,
// sorted from the left, with gaps between them.
bool IsBanded(const QRegion& region) {
    const QRect* previous = nullptr;
    for (const QRect& rect : region) {
        if (rect.isEmpty()) {
            return false;
        }
        if (previous != nullptr) {
            const bool sameBand = rect.top() == previous->top();
            // Within a band, a rectangle must share the previous one's bottom and start at least
            // one column past its right edge, since touching rectangles belong joined. A new band
            // must start below the previous bottom. QRect's right() and bottom() are inclusive,
            // hence the + 1.
            if (sameBand
                    ? rect.bottom() != previous->bottom() || rect.left() <= previous->right() + 1
                    : rect.top() <= previous->bottom()) {
                return false;
            }
        }
        previous = &rect;
    }
    return true;
}

} // namespace

class QtSkinnedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void regionHoldsExactlyTheUnionWithinTheClip_data() {
        QTest::addColumn<std::vector<PixelRect>>("rects");
        QTest::newRow("none") << std::vector<PixelRect>{};
        QTest::newRow("one") << std::vector<PixelRect>{{2, 3, 5, 4}};
        QTest::newRow("overlapping") << std::vector<PixelRect>{{0, 0, 4, 4}, {2, 2, 7, 6}};
        QTest::newRow("touching columns")
            << std::vector<PixelRect>{{1, 1, 2, 5}, {2, 1, 3, 5}, {3, 0, 4, 2}};
        QTest::newRow("frame with a hole")
            << std::vector<PixelRect>{{0, 0, 8, 1}, {0, 7, 8, 8}, {0, 1, 1, 7}, {7, 1, 8, 7}};
        // {3, 3, 3, 6} has no width and {5, 5, 4, 9} has its right edge left of its left, so
        // neither adds anything.
        QTest::newRow("an empty one among them")
            << std::vector<PixelRect>{{3, 3, 3, 6}, {1, 1, 2, 2}, {5, 5, 4, 9}};
        // The first reaches past the left, top and right of the 36 by 32 clip, the second past its
        // right and bottom.
        QTest::newRow("past the clip") << std::vector<PixelRect>{{-5, -5, 50, 2}, {30, 0, 60, 60}};
        QTest::newRow("the same twice") << std::vector<PixelRect>{{1, 1, 4, 4}, {1, 1, 4, 4}};
        QTest::newRow("scattered") << ScatteredRectangles(300);
    }
    void regionHoldsExactlyTheUnionWithinTheClip() {
        QFETCH(std::vector<PixelRect>, rects);
        const QRect clip(0, 0, 36, 32);
        const QRegion region = qt::RegionFromRectangles(rects, clip);
        QVERIFY(IsBanded(region));
        QVERIFY(clip.contains(region.boundingRect()) || region.isEmpty());
        // The probe runs from two pixels before the clip to beyond its right and bottom edges, so
        // any part left outside the clip is caught.
        for (int y = -2; y < 44; ++y) {
            for (int x = -2; x < 44; ++x) {
                const bool expected = clip.contains(x, y) && RegionContains(rects, x, y);
                QVERIFY2(region.contains(QPoint(x, y)) == expected,
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            }
        }
        // Qt's own union gives the same bands.
        QRegion united;
        for (const PixelRect& r : rects) {
            if (r.left < r.right && r.top < r.bottom) {
                // PixelRect edges are exclusive, so right - left and bottom - top are the width
                // and height QRect takes.
                united += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) & clip;
            }
        }
        QCOMPARE(region, united);
    }

    void theMaskIsExactlyThePicturesNonMagentaPixels_data() {
        QTest::addColumn<PictureRef>("picture");
        QTest::addColumn<QSize>("windowSize");
        // Smaller than the window: the background fills the rest and stays.
        QTest::newRow("rounded with a hole") << RoundedPictureWithHole(24, 16) << QSize(28, 18);
        QTest::newRow("random") << RandomPicture(61, 37) << QSize(61, 37);
        // Only the part of the picture inside the 50 by 30 window can show.
        QTest::newRow("larger than the window") << RandomPicture(70, 40) << QSize(50, 30);
        QTest::newRow("all magenta") << AllKey(20, 10) << QSize(20, 10);
        // Without a picture nothing is key, so the mask must cover the whole window.
        QTest::newRow("no picture") << PictureRef() << QSize(20, 10);
    }
    void theMaskIsExactlyThePicturesNonMagentaPixels() {
        QFETCH(PictureRef, picture);
        QFETCH(QSize, windowSize);
        QtSkinnedWindow window(Qt::Tool | Qt::FramelessWindowHint);
        // Place takes twips, and 15 twips per pixel makes the window exactly windowSize pixels.
        window.Place({0, 0, windowSize.width() * 15, windowSize.height() * 15});
        window.SetPicture(picture);
        ShapeFromImage(window);

        const QRegion mask = window.mask();
        QVERIFY2(!mask.isEmpty(), "an empty mask would show the whole window");
        // Drawn as a compositor takes it: cut-out pixels fully transparent,
        // the others opaque and as the persistent image holds them.
        const QImage drawn = window.grab().toImage();
        QCOMPARE(drawn.size(), windowSize);
        const PixelView image = window.PersistentImage();
        for (int y = 0; y < windowSize.height(); ++y) {
            for (int x = 0; x < windowSize.width(); ++x) {
                // Pixels beyond the picture show the background and are never cut out.
                const bool inPicture = picture && x < picture->width && y < picture->height;
                const bool key = inPicture && picture->View().ColourAt(x, y) == kKeyColour;
                const QString at = QStringLiteral("%1, %2").arg(x).arg(y);
                QVERIFY2(mask.contains(QPoint(x, y)) == !key, qPrintable(at));
                const QRgb pixel = drawn.pixel(x, y);
                QVERIFY2(qAlpha(pixel) == (key ? 0 : 255), qPrintable(at));
                // Colour is compared only for kept pixels and only in the colour bits, since the
                // grab sets their alpha to 255.
                QVERIFY2(key || (pixel & kColourBits) ==
                                    (image.pixels[y * image.stride + x] & kColourBits),
                         qPrintable(at));
            }
        }
    }

    void aNewShapeReplacesTheOldOne() {
        QtSkinnedWindow window(Qt::Tool | Qt::FramelessWindowHint);
        // The all-key picture first gives a shape with nothing in it. Dropping the picture and
        // shaping again must restore the full 20 by 10 window, so the old mask is not kept.
        window.Place({0, 0, 20 * 15, 10 * 15});
        window.SetPicture(AllKey(20, 10));
        ShapeFromImage(window);
        window.SetPicture(nullptr);
        ShapeFromImage(window);
        QCOMPARE(window.mask(), QRegion(0, 0, 20, 10));

        window.SetShape({}); // no rectangle: nothing of the window stays
        // An empty shape still yields a non-empty mask, lying wholly outside the window, since an
        // empty mask would show the whole window.
        QVERIFY(!window.mask().isEmpty());
        QVERIFY((window.mask() & window.rect()).isEmpty());
    }

    void thePersistentImageHoldsThePictureOverTheBackground() {
        QtSkinnedWindow window(Qt::Tool | Qt::FramelessWindowHint);
        window.Place({0, 0, 20 * 15, 10 * 15});
        auto picture = std::make_shared<Picture>();
        picture->width = 8;
        picture->height = 4;
        // 32 = 8 × 4 pixels of one colour; only pixel (0, 0) is then set to the key.
        picture->pixels.assign(32, 0x00123456);
        picture->pixels[0] = PixelOf(kKeyColour);
        window.SetPicture(picture);
        QVERIFY(window.CurrentPicture() == picture);

        const Colour background = ColourOf(window.Background());
        // The background must differ from the key, or the window would be cut out wherever the
        // picture does not reach.
        QVERIFY(background != kKeyColour);
        // The picture keeps its size while the window is resized. At 5 by 3 it is clipped, so its
        // last pixel is read at (4, 2) instead of (7, 3).
        for (const QSize size : {QSize(20, 10), QSize(30, 12), QSize(5, 3)}) {
            window.Place({0, 0, size.width() * 15, size.height() * 15});
            const PixelView image = window.PersistentImage();
            QCOMPARE(image.width, size.width());
            QCOMPARE(image.height, size.height());
            // Rows may be padded, so pixels have to be found through stride, not width.
            QVERIFY(image.stride >= image.width);
            QCOMPARE(image.ColourAt(0, 0), kKeyColour);
            QCOMPARE(image.ColourAt(std::min(7, image.width - 1), std::min(3, image.height - 1)),
                     ColourOf(0x123456));
            if (size.width() > 8) {
                // (8, 3) lies just right of the picture and (7, 4) just below it.
                QCOMPARE(image.ColourAt(8, 3), background);
                QCOMPARE(image.ColourAt(7, 4), background);
                QCOMPARE(image.ColourAt(image.width - 1, image.height - 1), background);
            }
        }
        window.SetPicture(nullptr);
        // Without a picture, the former key pixel shows the background like the rest.
        QCOMPARE(window.PersistentImage().ColourAt(0, 0), background);
    }

    void aWindowOfNoSizeHasAnEmptyImage() {
        QtSkinnedWindow window(Qt::Tool | Qt::FramelessWindowHint);
        window.Place({0, 0, 0, 0});
        QVERIFY(window.PersistentImage().Empty());
        // A zero-sized window gives a shape of no rectangles, and that must still become a
        // non-empty mask.
        ShapeFromImage(window);
        QVERIFY(!window.mask().isEmpty());
    }

    void placesTheWindowInTwips() {
        QtSkinnedWindow window(Qt::Tool | Qt::FramelessWindowHint);
        // At 15 twips per pixel, 1500 / 15 = 100, 3000 / 15 = 200, 3015 / 15 = 201 and 465 / 15 =
        // 31.
        window.Place({1500, 3000, 3015, 465});
        QCOMPARE(window.geometry(), QRect(100, 200, 201, 31));
        // Bounds must return the twips given to Place unchanged, not values converted back from
        // pixels.
        const TwipsRect bounds = window.Bounds();
        QCOMPARE(bounds.left, 1500);
        QCOMPARE(bounds.top, 3000);
        QCOMPARE(bounds.width, 3015);
        QCOMPARE(bounds.height, 465);
    }
};

} // namespace brindlecot::test

QTEST_MAIN(brindlecot::test::QtSkinnedWindowTest)
#include "skinned_window_qt_test.moc"
