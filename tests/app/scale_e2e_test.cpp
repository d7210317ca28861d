// The Linux program on a desktop that scales its windows, by Qt's scale
// factor or by the X resources' Xft.dpi: the console and the launch editor
// are their pictures' sizes scaled, their shapes the pictures' outlines with
// every edge on the nearest screen pixel, and nothing within them shows
// magenta.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "support/bitmap_file.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

struct Scale {
    const char* name;
    double factor;
    // The program's QT_SCALE_FACTOR, or the desktop's Xft.dpi, whichever is
    // set.
    const char* scaleFactor;
    const char* xftDpi;
};

void PrintTo(const Scale& scale, std::ostream* os) {
    *os << scale.name;
}

const Scale kScales[] = {
    {"QtScale125", 1.25, "1.25", nullptr}, {"QtScale150", 1.5, "1.5", nullptr},
    {"QtScale175", 1.75, "1.75", nullptr}, {"QtScale200", 2.0, "2", nullptr},
    {"XftDpi144", 1.5, nullptr, "144"},
};

// Where the edge at design pixel n falls on the screen: the nearest pixel, a
// half up.
int Edge(int n, double factor) {
    return static_cast<int>(std::floor(n * factor + 0.5));
}

// The design pixel whose span holds screen pixel i.
int Owner(int i, double factor, int length) {
    int k = 0;
    while (k + 1 < length && Edge(k + 1, factor) <= i) {
        ++k;
    }
    return k;
}

Bitmap ShippedPicture(const char* name) {
    const auto bitmap =
        ReadBitmap(std::filesystem::path(BuiltProgram()).parent_path() / "skins/default" / name);
    if (!bitmap || bitmap->colours.empty()) {
        throw std::runtime_error(std::string("cannot read the shipped ") + name);
    }
    return *bitmap;
}

// A pixel that is magenta, or a blend in which magenta shows: red and blue
// well above green. The shipped skins have no such colour.
bool Magentaish(std::uint32_t pixel) {
    const int red = static_cast<int>(pixel >> 16 & 0xFF);
    const int green = static_cast<int>(pixel >> 8 & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    return red - green >= 40 && blue - green >= 40;
}

// The window is the picture's size scaled, its shape exactly the scaled
// outline, and no pixel within it magenta.
void ExpectShownAsScaled(const LinuxDesktop& desktop, XWindow window, const Bitmap& picture,
                         double factor) {
    const ScreenRect place = desktop.GeometryOf(window);
    ASSERT_EQ(place.width, Edge(picture.width, factor));
    ASSERT_EQ(place.height, Edge(picture.height, factor));
    std::vector<bool> inShape(static_cast<std::size_t>(place.width) * place.height);
    for (const ScreenRect& r : desktop.ShapeOf(window)) {
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, place.height); ++y) {
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, place.width); ++x) {
                inShape[static_cast<std::size_t>(y) * place.width + x] = true;
            }
        }
    }
    const std::vector<std::uint32_t> shot = desktop.Screenshot(window);
    ASSERT_EQ(shot.size(), inShape.size());
    int wrong = 0;
    int magenta = 0;
    for (int y = 0; y < place.height; ++y) {
        for (int x = 0; x < place.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * place.width + x;
            const bool kept =
                !picture.IsKey(Owner(x, factor, picture.width), Owner(y, factor, picture.height));
            wrong += inShape[at] != kept ? 1 : 0;
            magenta += inShape[at] && Magentaish(shot[at]) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels where the shape and the scaled outline differ";
    EXPECT_EQ(magenta, 0) << "magenta pixels within the shape";
}

class ScaleE2eTest : public ::testing::TestWithParam<Scale> {};

TEST_P(ScaleE2eTest, ConsoleAndEditorAreTheirPicturesScaledEdgeForEdge) {
    const Scale& scale = GetParam();
    LinuxDesktop desktop;
    ConsoleOptions options{.settings = SettingsWithSkin()};
    if (scale.xftDpi != nullptr) {
        desktop.SetResources(std::string("Xft.dpi:\t") + scale.xftDpi + "\n");
    } else {
        options.environment.emplace_back("QT_SCALE_FACTOR", scale.scaleFactor);
    }
    ConsoleProcess program(desktop, options);
    const XWindow console = program.WaitForConsole();
    ExpectShownAsScaled(desktop, console, ShippedPicture("default.bmp"), scale.factor);

    desktop.Type("!newlaunch");
    desktop.Tap(XK_Return);
    ASSERT_TRUE(program.WaitForFocusedWindow("Edit Launch")) << program.Output();
    const std::vector<XWindow> editors = desktop.WindowsNamed("Edit Launch", program.Pid());
    ASSERT_EQ(editors.size(), 1u);
    ExpectShownAsScaled(desktop, editors[0], ShippedPicture("default-launch.bmp"), scale.factor);
    desktop.Tap(XK_Escape);
    ASSERT_TRUE(program.WaitForConsoleFocus());
    EXPECT_EQ(program.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleE2eTest, ::testing::ValuesIn(kScales),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brindlecot::test
