// The skins shipped in the program folder: complete, and drawn so that the
// window's outline, the command box and the launch editor fit them, and the
// editor's black labels can be read.
#include "base/ini_reader.h"
#include "ports/picture.h"
#include "skin/skin_numbers.h"
#include "support/bitmap_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlecot::test {
namespace {

namespace fs = std::filesystem;

// The launch editor's picture and its controls, in pixels: left, top, width,
// height.
constexpr int kLaunchWidth = 415;
constexpr int kLaunchHeight = 105;
// A box's pixels run from left to left + width - 1 and from top to top + height - 1, so a zero
// width or height holds no pixel.
struct Box {
    int left;
    int top;
    int width;
    int height;
};
// The editor's eight controls; each must lie wholly on non-key pixels of the launch picture, as
// CornersAreCutOutAndWhatMustBeSeenIsNot checks.
constexpr Box kLaunchControls[] = {
    {89, 11, 155, 18}, {89, 34, 284, 18}, {375, 33, 18, 20}, {280, 67, 58, 26},
    {344, 67, 58, 26}, {11, 72, 50, 23},  {11, 12, 70, 16},  {11, 35, 70, 16},
};
// The labels' whole places, as the editor lays them out.
constexpr Box kLaunchLabels[] = {{11, 12, 72, 18}, {11, 35, 72, 14}};

// Every key that each shipped skin's ini file must give a value for; FillEveryKey reads each pair
// and fails on the missing marker.
constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
    {"skin", "name"},
    {"skin", "author"},
    {"skin", "email"},
    {"skin", "www"},
    {"skin", "about"},
    {"background", "image"},
    {"background", "hideimage"},
    {"background", "launch"},
    {"background", "width"},
    {"background", "height"},
    {"text", "position"},
    {"text", "width"},
    {"text", "height"},
    {"text", "backcolor"},
    {"text", "fontfamily"},
    {"text", "fontcolor"},
    {"text", "fontsize"},
    {"text", "fontbold"},
};

// True only when every pixel of the box lies inside the bitmap and is not the key colour; a pixel
// past the right or bottom edge counts as not opaque. A box with zero width or height has no
// pixels and counts as opaque, which is why the command box's area is checked on its own.
bool Opaque(const Bitmap& bitmap, const Box& box) {
    for (int y = box.top; y < box.top + box.height; ++y) {
        for (int x = box.left; x < box.left + box.width; ++x) {
            if (x >= bitmap.width || y >= bitmap.height || bitmap.IsKey(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Whether some key-colour pixels cannot reach the picture's edge through
// key-colour pixels: a hole through the window.
bool HasHole(const Bitmap& bitmap) {
    // One flag per pixel, laid out row by row like colours, so index y * width + x marks a key
    // pixel already joined to the edge.
    std::vector<bool> reached(bitmap.colours.size());
    // A stack of pixels whose neighbours are still to be visited; an explicit stack keeps a large
    // key area from needing deep recursion.
    std::vector<std::pair<int, int>> open;
    // Marks and stacks a pixel only if it is inside the picture, not yet reached and key-coloured,
    // so each key pixel enters the stack at most once.
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) {
            return;
        }
        const auto at = static_cast<std::size_t>(y) * bitmap.width + x;
        if (!reached[at] && bitmap.IsKey(x, y)) {
            reached[at] = true;
            open.emplace_back(x, y);
        }
    };
    // Seeds the fill from every pixel on the four edges, since key pixels there open onto the
    // outside.
    for (int x = 0; x < bitmap.width; ++x) {
        visit(x, 0);
        visit(x, bitmap.height - 1);
    }
    for (int y = 0; y < bitmap.height; ++y) {
        visit(0, y);
        visit(bitmap.width - 1, y);
    }
    // Spreads through the four side neighbours until the stack is empty; diagonal steps do not
    // connect two key areas.
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    // Any key pixel left unreached is walled off from every edge by non-key pixels, so the outline
    // has an inner hole.
    for (std::size_t at = 0; at < reached.size(); ++at) {
        if (!reached[at] && bitmap.colours[at] == kKeyColour) {
            return true;
        }
    }
    return false;
}

// The relative luminance of a colour, as contrast ratios are reckoned.
double Luminance(Colour colour) {
    // Turns an sRGB channel from 0..255 into linear light: a straight line near black, a 2.4 power
    // curve above it; for example 128 gives about 0.216.
    const auto linear = [](unsigned channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The low byte is weighted as red and the third byte as blue, so a colour is read as
    // 0x00BBGGRR; white gives 1 and black 0.
    return 0.2126 * linear(colour & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) +
           0.0722 * linear((colour >> 16) & 0xFF);
}

// The lowest contrast of black text with the pixels behind a box.
double LeastContrastWithBlack(const Bitmap& bitmap, const Box& box) {
    // 21 is the highest contrast black can reach, against white: (1 + 0.05) / 0.05; a box with no
    // pixels returns it.
    double least = 21;
    for (int y = box.top; y < box.top + box.height; ++y) {
        for (int x = box.left; x < box.left + box.width; ++x) {
            // Contrast is (lighter + 0.05) / (darker + 0.05) and black's luminance is 0, so each
            // pixel gives (L + 0.05) / 0.05; reaching 4.5 needs L of at least 0.175.
            least = std::min(least, (Luminance(bitmap.At(x, y)) + 0.05) / 0.05);
        }
    }
    return least;
}

// One skin, named by its ini file; values are read from the file afresh on every call.
struct ShippedSkin {
    fs::path file;
    std::string Value(std::string_view section, std::string_view key) const {
        // The path is copied byte by byte out of its UTF-8 form, so non-ASCII folder names reach
        // ReadIni as UTF-8 bytes.
        const std::u8string path = file.u8string();
        return ReadIni(std::string(path.begin(), path.end()), section, key);
    }
    std::optional<Bitmap> Picture(std::string_view key) const {
        // Picture file names in the background section are taken as relative to the ini file's own
        // folder.
        return ReadBitmap(file.parent_path() / Value("background", key));
    }
};

// Looks exactly one level down: each folder directly under BRINDLECOT_SKINS_DIR may hold ini
// files, and each of those is a skin; files lying in the top folder and deeper folders are
// skipped. Directory order is unspecified, so skins come back in no set order.
std::vector<ShippedSkin> ShippedSkins() {
    std::vector<ShippedSkin> skins;
    for (const auto& folder : fs::directory_iterator(fs::path(BRINDLECOT_SKINS_DIR))) {
        if (!folder.is_directory()) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().extension() == ".ini") {
                skins.push_back({entry.path()});
            }
        }
    }
    return skins;
}

class ShippedSkinsTest : public ::testing::Test {
protected:
    // Fails the fixture when fewer than two skins are found, so no test passes on an empty list;
    // the member below is filled at construction, before SetUp runs.
    void SetUp() override { ASSERT_GE(skins.size(), 2u); }

    const std::vector<ShippedSkin> skins = ShippedSkins();
};

TEST_F(ShippedSkinsTest, FillEveryKey) {
    for (const auto& skin : skins) {
        for (const auto& [section, key] : kKeys) {
            EXPECT_NE(skin.Value(section, key), kIniMissing) << skin.file << " " << key;
        }
    }
}

TEST_F(ShippedSkinsTest, PicturesAre24BitBitmapsOfTheStatedSizes) {
    for (const auto& skin : skins) {
        const double width = ParseNumber(skin.Value("background", "width"));
        const double height = ParseNumber(skin.Value("background", "height"));
        EXPECT_GT(width, 0) << skin.file;
        EXPECT_GT(height, 0) << skin.file;
        // The image and hideimage pictures must match the size the ini states, while the launch
        // picture must be the editor's fixed 415 by 105 whatever the skin's size.
        for (const auto& [key, size] :
             {std::pair("image", std::pair(width, height)),
              std::pair("hideimage", std::pair(width, height)),
              std::pair("launch", std::pair<double, double>(kLaunchWidth, kLaunchHeight))}) {
            const auto bitmap = skin.Picture(key);
            // Stops the test here, since the lines below dereference the bitmap.
            ASSERT_TRUE(bitmap) << skin.file << " " << key;
            EXPECT_EQ(bitmap->bitsPerPixel, 24) << skin.file << " " << key;
            EXPECT_EQ(bitmap->width, size.first) << skin.file << " " << key;
            EXPECT_EQ(bitmap->height, size.second) << skin.file << " " << key;
        }
    }
}

TEST_F(ShippedSkinsTest, CornersAreCutOutAndWhatMustBeSeenIsNot) {
    for (const auto& skin : skins) {
        for (const std::string_view key : {"image", "hideimage", "launch"}) {
            const auto bitmap = skin.Picture(key);
            // A non-empty picture is required so that right and bottom are not -1 when the corners
            // are read.
            ASSERT_TRUE(bitmap && !bitmap->colours.empty()) << skin.file << " " << key;
            const int right = bitmap->width - 1;
            const int bottom = bitmap->height - 1;
            // All four corner pixels must be key colour, that is, cut out of the window.
            EXPECT_TRUE(bitmap->IsKey(0, 0) && bitmap->IsKey(right, 0) &&
                        bitmap->IsKey(0, bottom) && bitmap->IsKey(right, bottom))
                << skin.file << " " << key;
        }
        const std::string position = skin.Value("text", "position");
        // The command box is placed and sized from the text section with the same parse functions,
        // each given 1 as its second argument.
        const Box commandBox{ParsePositionX(position, 1), ParsePositionY(position, 1),
                             SizeInTwips(ParseNumber(skin.Value("text", "width")), 1),
                             SizeInTwips(ParseNumber(skin.Value("text", "height")), 1)};
        // Opaque passes an empty box, so a zero width or height is caught here instead.
        EXPECT_GT(commandBox.width * commandBox.height, 0) << skin.file;
        EXPECT_TRUE(Opaque(*skin.Picture("image"), commandBox)) << skin.file;
        const auto launch = skin.Picture("launch");
        for (const Box& control : kLaunchControls) {
            EXPECT_TRUE(Opaque(*launch, control))
                << skin.file << " " << control.left << "," << control.top;
        }
    }
}

// Text needs a contrast of 4.5 : 1 with what lies behind it to be read
// with ease.
TEST_F(ShippedSkinsTest, TheEditorsBlackLabelsStandOutFromItsPicture) {
    for (const auto& skin : skins) {
        const auto launch = skin.Picture("launch");
        ASSERT_TRUE(launch && !launch->colours.empty()) << skin.file;
        for (const Box& label : kLaunchLabels) {
            EXPECT_GE(LeastContrastWithBlack(*launch, label), 4.5)
                << skin.file << " " << label.left << "," << label.top;
        }
    }
}

TEST_F(ShippedSkinsTest, OneOutlineHasAHole) {
    int holes = 0;
    for (const auto& skin : skins) {
        const auto image = skin.Picture("image");
        ASSERT_TRUE(image) << skin.file;
        holes += HasHole(*image) ? 1 : 0;
    }
    // The count runs over all skins, so one skin with a hole is enough and the rest may be solid.
    EXPECT_GE(holes, 1);
}

} // namespace
} // namespace brindlecot::test
