/*
 * Drives Skin against in-memory settings and a fake view, message boxes, picture loader, file
 * lookup and file dialog, with skin files written to a temporary folder. InitSkin takes the skin
 * remembered under Skin/Dir and Skin/Name, the program's default skin when none was ever
 * remembered, or one picked in the dialog. When the dialog gives nothing, it asks again through an
 * OK/Cancel box. Applying a skin sets the console's size, text box and pictures from the ini file,
 * turning pixels into twips at 15 per pixel, and missing texts read "ERROR". setHide swaps between
 * the shown and collapsed pictures and reshapes the window each time.
 */
#include "skin/skin.h"

#include "adapters/null/memory_settings_store.h"
#include "base/ini_reader.h"
#include "ports/file_dialog.h"
#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/region_pixels.h"
#include "support/skin_fakes.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;

// A complete skin with CRLF line ends. At 15 twips per pixel its 300 by 40 background becomes 4500
// by 600, and the text box at 12,10 of 270 by 20 becomes 180,150 and 4050 by 300. Its five [skin]
// texts appear in the about box.
constexpr std::string_view kBlueSkin = "[skin]\r\n"
                                       "name=Blue\r\n"
                                       "author=A. Maker\r\n"
                                       "email=maker@example.org\r\n"
                                       "www=https://example.org/blue\r\n"
                                       "about=A blue skin.\r\n"
                                       "[background]\r\n"
                                       "image=blue.bmp\r\n"
                                       "hideimage=blue-hidden.bmp\r\n"
                                       "launch=blue-launch.bmp\r\n"
                                       "width=300\r\n"
                                       "height=40\r\n"
                                       "[text]\r\n"
                                       "position=12,10\r\n"
                                       "width=270\r\n"
                                       "height=20\r\n"
                                       "backcolor=20,30,40\r\n"
                                       "fontfamily=Consolas\r\n"
                                       "fontcolor=200,210,220\r\n"
                                       "fontsize=9.5\r\n"
                                       "fontbold=1\r\n";

// The prompt shown when the dialog returns without a file.
constexpr std::string_view kNotChosen =
    "You have not chosen a skin. Press OK to try again or Cancel to quit.";

// The blue skin's collapsed look: its left 60 columns, the rest cut out.
Picture CollapsedBar() {
    // The picture starts as all key colour, so all of it is cut from the window shape; then the
    // left 60 columns of every row are painted over. Column 59 is therefore in the shape and
    // column 60 is not.
    Picture picture = SolidPicture(300, 40, kKeyColour);
    for (int y = 0; y < 40; ++y) {
        std::fill_n(picture.pixels.begin() + y * 300, 60, PixelOf(0x302010));
    }
    return picture;
}

class SkinTest : public ::testing::Test {
protected:
    // The separator follows the host filesystem so that the built paths match the real files, and
    // the three pictures the blue skin names are registered under the skin folder.
    SkinTest() {
        environment.separator = static_cast<char>(std::filesystem::path::preferred_separator);
        AddPicture("blue.bmp", SolidPicture(300, 40, 0x402010));
        AddPicture("blue-hidden.bmp", CollapsedBar());
        AddPicture("blue-launch.bmp", SolidPicture(415, 105, 0x402010));
    }

    // The folder with a trailing separator, the form Skin/Dir holds after a skin is chosen.
    std::string SkinFolder() const { return skins.FolderText() + environment.separator; }
    // A skin file in the skins folder that the lookup finds.
    std::string WriteSkin(std::string_view name, std::string_view text) {
        std::string path = skins.Write(name, text);
        files.files.insert(path);
        return path;
    }
    void AddPicture(std::string_view name, Picture picture) {
        // Pictures are keyed by their full path: the folder text plus the name as written.
        pictures.pictures[SkinFolder() + std::string(name)] = std::move(picture);
    }
    void Remember(std::string_view folder, std::string_view name) {
        settings.SaveSetting("Skin", "Dir", folder);
        settings.SaveSetting("Skin", "Name", name);
    }
    std::pair<std::string, std::string> Remembered() const {
        return {settings.GetSetting("Skin", "Dir", "<none>"),
                settings.GetSetting("Skin", "Name", "<none>")};
    }
    // The program folder's default skin, where the build puts it; gives its
    // folder.
    std::string InstallDefaultSkin() {
        const char separator = environment.separator;
        // The program folder is made the temporary folder, so skins/default/default.ini lands
        // beneath it; the file uses LF line ends and gives a 300 by 40 background.
        environment.folder = skins.FolderText();
        std::filesystem::create_directories(std::filesystem::path(skins.PathText("skins")) /
                                            "default");
        WriteSkin(std::string("skins") + separator + "default" + separator + "default.ini",
                  "[background]\nwidth=300\nheight=40\n");
        return SkinFolder() + "skins" + separator + "default" + separator;
    }
    SkinLoad LoadRemembered(std::string_view name, std::string_view text) {
        WriteSkin(name, text);
        Remember(SkinFolder(), name);
        return skin.InitSkin(Placement::AsItIs);
    }

    TempFolder skins;
    MemorySettingsStore settings;
    FakeConsoleView view;
    FakeMessageBoxes messages;
    FakeEnvironment environment;
    FakePictureLoader pictures;
    FakeFileLookup files;
    FakeFileDialogPort dialog;
    // Declared after the fakes it is built from, since members are initialised in declaration
    // order.
    Skin skin{settings, view, messages, environment, pictures, files, dialog};
};

// The console starts visible; InitSkin hides it first and shows it once, right after setting its
// shape. AsItIs keeps the position at 3000,3000, and the sizes are the blue skin's in twips.
// Colours pack as red + green·256 + blue·65536, and the solid background keeps its bottom-right
// pixel 299,39 in the shape.
TEST_F(SkinTest, RememberedSkinDressesTheHiddenConsoleThenShowsIt) {
    view.visible = true;
    ASSERT_EQ(LoadRemembered("blue.ini", kBlueSkin), SkinLoad::Loaded);

    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(view.windowCalls.front(), "Hide");
    EXPECT_EQ(std::count(view.windowCalls.begin(), view.windowCalls.end(), "Show"), 1);
    EXPECT_THAT(std::vector(view.windowCalls.end() - 2, view.windowCalls.end()),
                ElementsAre("SetShape", "Show"));

    EXPECT_EQ(view.bounds.left, 3000);
    EXPECT_EQ(view.bounds.top, 3000);
    EXPECT_EQ(view.bounds.width, 4500);
    EXPECT_EQ(view.bounds.height, 600);
    EXPECT_EQ(view.boxBounds.left, 180);
    EXPECT_EQ(view.boxBounds.top, 150);
    EXPECT_EQ(view.boxBounds.width, 4050);
    EXPECT_EQ(view.boxBounds.height, 300);
    EXPECT_EQ(view.boxBackColour, 20 + 30 * 256 + 40 * 65536);
    EXPECT_EQ(view.boxTextColour, 200 + 210 * 256 + 220 * 65536);
    EXPECT_EQ(view.boxFontName, "Consolas");
    EXPECT_EQ(view.boxFontSize, 9.5);
    EXPECT_EQ(view.boxBold, true);

    ASSERT_NE(view.picture, nullptr);
    EXPECT_EQ(view.picture, skin.ShownPicture());
    ASSERT_NE(skin.HiddenPicture(), nullptr);
    EXPECT_EQ(skin.HiddenPicture()->pixels, CollapsedBar().pixels);
    ASSERT_NE(skin.LaunchPicture(), nullptr);
    EXPECT_EQ(skin.LaunchPicture()->width, 415);
    EXPECT_TRUE(RegionContains(view.shape, 299, 39));
    EXPECT_EQ(Remembered(), std::pair(SkinFolder(), std::string("blue.ini")));
}

// Only at start-up: the skin's size decides whether the console fits, and
// nothing of it shows before it has its place.
TEST_F(SkinTest, OnScreenPlacementMovesTheSizedConsoleBeforeItShows) {
    // AsItIs keeps the console at 60000,40000, beyond 19200 by 15360. OnScreen then pulls it back
    // so that it ends at those edges, at 19200 - 4500 and 15360 - 600, and it moves before it is
    // shaped and shown.
    WriteSkin("blue.ini", kBlueSkin);
    Remember(SkinFolder(), "blue.ini");
    view.bounds = {60000, 40000, 3015, 465};
    ASSERT_EQ(skin.InitSkin(Placement::AsItIs), SkinLoad::Loaded);
    EXPECT_EQ(view.bounds, (TwipsRect{60000, 40000, 4500, 600}));

    view.windowCalls.clear();
    ASSERT_EQ(skin.InitSkin(Placement::OnScreen), SkinLoad::Loaded);
    EXPECT_EQ(view.bounds, (TwipsRect{19200 - 4500, 15360 - 600, 4500, 600}));
    EXPECT_THAT(std::vector(view.windowCalls.end() - 3, view.windowCalls.end()),
                ElementsAre("Move", "SetShape", "Show"));
}

// With no size keys the background is 201 by 31 pixels, 3015 by 465 twips. The text box is empty,
// texts read "ERROR", the colour is 0 and bold is off, while back colour and font size stay unset;
// no collapsed or launch picture is loaded.
TEST_F(SkinTest, SkinWithOnlyABackgroundImageGetsTheDefaults) {
    AddPicture("look.bmp", SolidPicture(10, 10, 0x123456));
    ASSERT_EQ(LoadRemembered("bare.ini", "[background]\r\nimage=look.bmp\r\n"), SkinLoad::Loaded);

    EXPECT_EQ(view.bounds.width, 3015);
    EXPECT_EQ(view.bounds.height, 465);
    EXPECT_EQ(view.boxBounds.left, 0);
    EXPECT_EQ(view.boxBounds.top, 0);
    EXPECT_EQ(view.boxBounds.width, 0);
    EXPECT_EQ(view.boxBounds.height, 0);
    EXPECT_EQ(view.boxFontName, "ERROR");
    EXPECT_EQ(view.boxTextColour, 0u);
    EXPECT_EQ(view.boxBold, false);
    EXPECT_EQ(view.boxBackColour, std::nullopt);
    EXPECT_EQ(view.boxFontSize, std::nullopt);
    ASSERT_NE(view.picture, nullptr);
    EXPECT_EQ(view.picture->pixels, SolidPicture(10, 10, 0x123456).pixels);
    EXPECT_EQ(skin.HiddenPicture(), nullptr);
    EXPECT_EQ(skin.LaunchPicture(), nullptr);
}

// Each row rewrites both keys and applies the background alone. 12.5 pixels is 187.5 twips,
// rounded to 188; text without digits or a negative value gives 0; an empty value counts as
// missing and gives the defaults; 1e12 is capped at 491505.
TEST_F(SkinTest, BackgroundSizeIsInPixelsAndDefaultsOnlyWhenMissing) {
    struct Row {
        std::string value;
        int width;
        int height;
    };
    const Row rows[] = {
        {"201", 3015, 3015}, {"12.5", 188, 188},       {"abc", 0, 0},
        {"", 3015, 465},     {"1e12", 491505, 491505}, {"-5", 0, 0},
    };
    for (const auto& row : rows) {
        WriteSkin("size.ini", "[background]\nwidth=" + row.value + "\nheight=" + row.value);
        skin.ApplyBackground(SkinFolder(), IniFile(SkinFolder() + "size.ini"));
        EXPECT_EQ(view.bounds.width, row.width) << row.value;
        EXPECT_EQ(view.bounds.height, row.height) << row.value;
    }
}

// Any number but zero is bold, 0.5 included; "yes" reads as 0, and an absent key is not bold.
TEST_F(SkinTest, FontIsBoldForAnyNumberButZero) {
    const std::pair<std::string, bool> rows[] = {
        {"fontbold=0", false},  {"fontbold=2", true},    {"fontbold=-1", true},
        {"fontbold=0.5", true}, {"fontbold=yes", false}, {"", false},
    };
    for (const auto& [line, bold] : rows) {
        const std::string path = WriteSkin("bold.ini", "[text]\n" + line + "\n");
        skin.ApplyTextSettings(IniFile(path));
        EXPECT_EQ(view.boxBold, bold) << line;
    }
}

// The console's first frame needs only its own picture: the collapsed
// look's and the launch editor's are read once the window shows.
TEST_F(SkinTest, ThePicturesTheFirstFrameDoesNotNeedAreReadAfterTheWindowShows) {
    // The loader records whether the console was visible at each read: false for the background,
    // then true for the collapsed and launch pictures.
    std::vector<bool> shownAtLoad;
    pictures.onLoad = [&] { shownAtLoad.push_back(view.visible); };
    ASSERT_EQ(LoadRemembered("blue.ini", kBlueSkin), SkinLoad::Loaded);
    EXPECT_THAT(pictures.loads,
                ElementsAre(SkinFolder() + "blue.bmp", SkinFolder() + "blue-hidden.bmp",
                            SkinFolder() + "blue-launch.bmp"));
    EXPECT_THAT(shownAtLoad, ElementsAre(false, true, true));
}

// Every value out of range is clamped rather than refused. The width caps at 491505 and the height
// floors at 0, the position clamps in twips to the 16-bit range, fontcolor "1e999" is a lone red
// component of 255, and fontsize 0 leaves the size unset.
TEST_F(SkinTest, AbsurdNumbersAreClampedAndTheSkinStillLoads) {
    const std::string_view absurd = "[background]\r\nwidth=1e12\r\nheight=-40\r\n"
                                    "[text]\r\nposition=99999,-1e999\r\nwidth=-3\r\n"
                                    "height=1e300\r\nbackcolor=999,-1,256\r\n"
                                    "fontcolor=1e999\r\nfontsize=0\r\n";
    ASSERT_EQ(LoadRemembered("absurd.ini", absurd), SkinLoad::Loaded);

    EXPECT_EQ(view.bounds.width, 32767 * 15);
    EXPECT_EQ(view.bounds.height, 0);
    EXPECT_EQ(view.boxBounds.left, 32767);
    EXPECT_EQ(view.boxBounds.top, -32768);
    EXPECT_EQ(view.boxBounds.width, 0);
    EXPECT_EQ(view.boxBounds.height, 32767 * 15);
    EXPECT_EQ(view.boxBackColour, 0xFF00FFu);
    EXPECT_EQ(view.boxTextColour, 255u);
    EXPECT_EQ(view.boxFontSize, std::nullopt);
    EXPECT_TRUE(view.visible);
}

// The blue skin sets 9.5, and later sizes of zero, below zero or no number keep it.
TEST_F(SkinTest, FontSizeOfZeroOrLessKeepsTheSize) {
    ASSERT_EQ(LoadRemembered("blue.ini", kBlueSkin), SkinLoad::Loaded);
    for (const std::string value : {"0", "-3", "none"}) {
        skin.ApplyTextSettings(IniFile(WriteSkin("size.ini", "[text]\nfontsize=" + value)));
        EXPECT_EQ(view.boxFontSize, 9.5) << value;
    }
}

TEST_F(SkinTest, EmptyOrBinarySkinFileGivesTheDefaults) {
    constexpr char kBytes[] = "\xff\xfe\x00[\x01skin]\x00\xc3\x28\r\x7f\x80=\x00\x00\xfe";
    // The length drops only the array's final terminator, so the NULs inside the bytes stay in the
    // file.
    const std::string binary(kBytes, sizeof kBytes - 1);
    // Neither the empty file nor the binary one raises a message; both give the default sizes and
    // "ERROR" texts.
    for (const std::string& bytes : {std::string(), binary}) {
        ASSERT_EQ(LoadRemembered("odd.ini", bytes), SkinLoad::Loaded);
        EXPECT_EQ(view.bounds.width, 3015);
        EXPECT_EQ(view.bounds.height, 465);
        EXPECT_EQ(view.boxFontName, "ERROR");
        EXPECT_EQ(skin.Info().name, "ERROR");
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Both outputs start stale to show that they are overwritten. The filter's 12 bytes include its
// NUL separators, the dialog opens in the program folder's skins folder, and multiple selection is
// off.
TEST_F(SkinTest, ChoosingAFileGivesItsFolderWithTheSeparatorAndItsName) {
    const std::string path = WriteSkin("blue.ini", kBlueSkin);
    dialog.answer = PickedFile(path);
    std::string folder = "stale";
    std::string fileName = "stale";

    ASSERT_TRUE(skin.ChooseSkinFile(folder, fileName));
    EXPECT_EQ(folder, SkinFolder());
    EXPECT_EQ(fileName, "blue.ini");
    ASSERT_EQ(dialog.calls.size(), 1u);
    const FileDialogRecord& record = dialog.calls[0].record;
    EXPECT_EQ(dialog.calls[0].kind, FakeFileDialogPort::Kind::Open);
    EXPECT_EQ(record.filter, std::string("Skins\0*.ini\0", 12));
    EXPECT_EQ(record.initialDirectory, environment.folder + environment.separator + "skins");
    EXPECT_EQ(record.title, "Load Skin");
    EXPECT_EQ(record.flags & kOfnAllowMultiSelect, 0u);
    EXPECT_TRUE(messages.shown.empty());
}

// None of the remembered pairs leads to an existing file. A folder without its final separator
// joins into a wrong path, the file is gone, or one half is empty. Each pair asks once and then
// remembers the picked file.
TEST_F(SkinTest, RememberedSkinThatNamesNoFileAsksForOne) {
    const std::string path = WriteSkin("blue.ini", kBlueSkin);
    dialog.answer = PickedFile(path);
    const std::pair<std::string, std::string> remembered[] = {
        {skins.FolderText(), "blue.ini"}, // no final separator
        {SkinFolder(), "gone.ini"},
        {"", "blue.ini"},
        {SkinFolder(), ""},
    };
    for (const auto& [folder, name] : remembered) {
        dialog.calls.clear();
        Remember(folder, name);
        EXPECT_EQ(skin.InitSkin(Placement::AsItIs), SkinLoad::Loaded) << folder << name;
        EXPECT_EQ(dialog.calls.size(), 1u) << folder << name;
        EXPECT_EQ(Remembered(), std::pair(SkinFolder(), std::string("blue.ini")));
    }
}

// Nothing is remembered and the default skin exists, so it loads without a dialog, its 300 pixels
// giving 4500 twips, and its folder is remembered.
TEST_F(SkinTest, FirstStartTakesTheProgramsDefaultSkinWithoutAsking) {
    const std::string folder = InstallDefaultSkin();
    view.visible = true;
    EXPECT_EQ(skin.InitSkin(Placement::OnScreen), SkinLoad::Loaded);
    EXPECT_TRUE(dialog.calls.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(view.bounds.width, 4500);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(Remembered(), std::pair(folder, std::string("default.ini")));
}

TEST_F(SkinTest, FirstStartWithoutTheDefaultSkinAsks) {
    dialog.answer = PickedFile(WriteSkin("blue.ini", kBlueSkin));
    EXPECT_EQ(skin.InitSkin(Placement::OnScreen), SkinLoad::Loaded);
    EXPECT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(Remembered(), std::pair(SkinFolder(), std::string("blue.ini")));
}

// An empty skin is what "/s" and the reload command leave: the user asked to
// choose.
TEST_F(SkinTest, EmptyOrVanishedRememberedSkinAsksThoughTheDefaultIsThere) {
    // A remembered skin that is empty or names a vanished file asks, even though the default is
    // installed; only a skin never remembered takes the default.
    InstallDefaultSkin();
    dialog.answer = PickedFile(WriteSkin("blue.ini", kBlueSkin));
    const std::pair<std::string, std::string> remembered[] = {
        {"", ""},
        {SkinFolder(), "gone.ini"},
    };
    for (const auto& [folder, name] : remembered) {
        dialog.calls.clear();
        Remember(folder, name);
        EXPECT_EQ(skin.InitSkin(Placement::OnScreen), SkinLoad::Loaded) << folder << name;
        EXPECT_EQ(dialog.calls.size(), 1u) << folder << name;
        EXPECT_EQ(Remembered(), std::pair(SkinFolder(), std::string("blue.ini")));
    }
}

// The first dialog gives no file, so the box shows while the console is hidden. OK reopens the
// dialog, which now answers, and the console shows again without having been closed.
TEST_F(SkinTest, CancelAsksAgainAndOkReopensTheDialog) {
    const std::string path = WriteSkin("blue.ini", kBlueSkin);
    messages.answers = {Choice::Ok};
    messages.whileShown = [&] {
        EXPECT_FALSE(view.visible);
        dialog.answer = PickedFile(path);
    };
    view.visible = true;

    EXPECT_EQ(skin.InitSkin(Placement::AsItIs), SkinLoad::Loaded);
    EXPECT_EQ(dialog.calls.size(), 2u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kNotChosen);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::None);
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(view.closed, 0);
    EXPECT_TRUE(view.visible);
}

// The remembered folder does not exist and no dialog answer is set, so both dialogs give nothing.
// The second box has no answer left and counts as Cancel. The result is Abandoned: the console
// closes once without ever being shaped, and the remembered skin is kept.
TEST_F(SkinTest, CancelInTheMessageClosesTheConsoleAndForgetsNothing) {
    WriteSkin("blue.ini", kBlueSkin);
    const std::string nowhere = std::string("nowhere") + environment.separator;
    Remember(nowhere, "blue.ini");
    messages.answers = {Choice::Ok}; // then the box is closed: Cancel
    view.visible = true;

    EXPECT_EQ(skin.InitSkin(Placement::AsItIs), SkinLoad::Abandoned);
    EXPECT_EQ(dialog.calls.size(), 2u);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(view.closed, 1);
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(view.shapes, 0);
    EXPECT_EQ(Remembered(), std::pair(nowhere, std::string("blue.ini")));
}

// missing.bmp is not registered, and text.bmp fails with its own text; each gives one exclamation
// box, the background's first. The earlier pictures all stay, the launch picture too since this
// skin names none, while width 100 still gives 1500 twips, the font applies and the new skin is
// remembered.
TEST_F(SkinTest, PictureThatCannotBeLoadedIsReportedAndTheOldOneStays) {
    ASSERT_EQ(LoadRemembered("blue.ini", kBlueSkin), SkinLoad::Loaded);
    const PictureRef shown = skin.ShownPicture();
    const PictureRef hidden = skin.HiddenPicture();
    const PictureRef launch = skin.LaunchPicture();
    pictures.failures[SkinFolder() + "text.bmp"] = "The file is not a picture.";

    ASSERT_EQ(LoadRemembered("broken.ini", "[background]\r\nimage=missing.bmp\r\n"
                                           "hideimage=text.bmp\r\nwidth=100\r\n"
                                           "[text]\r\nfontfamily=Arial\r\n"),
              SkinLoad::Loaded);

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Could not load the picture " + SkinFolder() +
                                          "missing.bmp: The file does not exist.");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(messages.shown[1].text, "Could not load the picture " + SkinFolder() +
                                          "text.bmp: The file is not a picture.");
    EXPECT_EQ(view.picture, shown);
    EXPECT_EQ(skin.ShownPicture(), shown);
    EXPECT_EQ(skin.HiddenPicture(), hidden);
    EXPECT_EQ(skin.LaunchPicture(), launch);
    EXPECT_EQ(view.bounds.width, 1500);
    EXPECT_EQ(view.boxFontName, "Arial");
    EXPECT_EQ(Remembered(), std::pair(SkinFolder(), std::string("broken.ini")));
    EXPECT_TRUE(view.visible);
}

// Skins may share pictures through "..", but reach nothing by a full path.
TEST_F(SkinTest, PicturesAreNamedRelativeToTheSkinFolderOnly) {
    // Relative names, ".." included, are asked for as the skin folder plus the name and, being
    // unregistered, fail with one message. Rooted, full, UNC and drive-letter names, "c:a.bmp"
    // included, are never asked for and get a message saying that pictures are relative to the
    // skin's folder.
    const char separator = environment.separator;
    const struct {
        std::string name;
        bool asked;
    } rows[] = {
        {std::string("looks") + separator + "a.bmp", true},
        {std::string("..") + separator + "shared" + separator + "a.bmp", true},
        {"/etc/a.bmp", false},
        {skins.PathText("a.bmp"), false},
        {"\\\\server\\share\\a.bmp", false},
        {"//server/share/a.bmp", false},
        {"\\Windows\\a.bmp", false},
        {"C:\\skins\\a.bmp", false},
        {"c:a.bmp", false},
    };
    for (const auto& row : rows) {
        pictures.loads.clear();
        messages.shown.clear();
        WriteSkin("paths.ini", "[background]\nimage=" + row.name + "\n");
        skin.ApplyBackground(SkinFolder(), IniFile(SkinFolder() + "paths.ini"));
        ASSERT_EQ(messages.shown.size(), 1u) << row.name;
        if (row.asked) {
            EXPECT_THAT(pictures.loads, ElementsAre(SkinFolder() + row.name));
        } else {
            EXPECT_TRUE(pictures.loads.empty()) << row.name;
            EXPECT_EQ(messages.shown[0].text,
                      "Could not load the picture " + SkinFolder() + row.name +
                          ": file not found (a picture is named relative to the skin's folder)");
        }
    }
}

// The plain skin names no background, so the size falls back to the default and the box width to
// 0, while font name, colour and bold are replaced. Back colour, font size and picture, which it
// does not name, stay the blue skin's.
TEST_F(SkinTest, NextSkinReplacesTheBoxButKeepsWhatItDoesNotName) {
    ASSERT_EQ(LoadRemembered("blue.ini", kBlueSkin), SkinLoad::Loaded);
    const PictureRef shown = skin.ShownPicture();
    ASSERT_EQ(LoadRemembered("plain.ini", "[text]\r\nfontfamily=Arial\r\n"), SkinLoad::Loaded);

    EXPECT_EQ(view.bounds.width, 3015);
    EXPECT_EQ(view.boxBounds.width, 0);
    EXPECT_EQ(view.boxFontName, "Arial");
    EXPECT_EQ(view.boxTextColour, 0u);
    EXPECT_EQ(view.boxBold, false);
    EXPECT_EQ(view.boxBackColour, 20 + 30 * 256 + 40 * 65536);
    EXPECT_EQ(view.boxFontSize, 9.5);
    EXPECT_EQ(view.picture, shown);
    EXPECT_EQ(skin.Info().name, "ERROR");
}

// Each missing text reads "ERROR" on its own line, keeping the blank line before the about text.
TEST_F(SkinTest, AboutShowsTheSkinsTextsOrErrorForEachMissingOne) {
    ASSERT_EQ(LoadRemembered("blue.ini", kBlueSkin), SkinLoad::Loaded);
    skin.aboutSkin();
    ASSERT_EQ(LoadRemembered("plain.ini", "[skin]\r\n"), SkinLoad::Loaded);
    skin.aboutSkin();

    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              "Blue\nA. Maker\nmaker@example.org\nhttps://example.org/blue\n\nA blue skin.");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::Information);
    EXPECT_EQ(messages.shown[0].title, "About Skin");
    EXPECT_EQ(messages.shown[1].text, "ERROR\nERROR\nERROR\nERROR\n\nERROR");
}

// Collapsing twice reshapes twice; the collapsed picture hides the text box and cuts the shape at
// column 60, and expanding shows the full 300 columns again.
TEST_F(SkinTest, CollapsingShowsTheCollapsedPictureAndReshapesEveryTime) {
    ASSERT_EQ(LoadRemembered("blue.ini", kBlueSkin), SkinLoad::Loaded);
    ASSERT_EQ(view.shapes, 1);

    for (int time = 1; time <= 2; ++time) {
        skin.setHide(true);
        EXPECT_EQ(view.shapes, 1 + time);
        EXPECT_EQ(view.CurrentPicture(), skin.HiddenPicture());
        EXPECT_EQ(view.boxVisibility, Visibility::Hidden);
        EXPECT_TRUE(RegionContains(view.shape, 59, 39));
        EXPECT_FALSE(RegionContains(view.shape, 60, 0));
    }
    skin.setHide(false);
    EXPECT_EQ(view.shapes, 4);
    EXPECT_EQ(view.CurrentPicture(), skin.ShownPicture());
    EXPECT_NE(view.CurrentPicture(), skin.HiddenPicture());
    EXPECT_EQ(view.boxVisibility, Visibility::Shown);
    EXPECT_TRUE(RegionContains(view.shape, 299, 0));
}

// The shown picture is all key colour, so its shape leaves out the middle. With no collapsed
// picture, collapsing shows no picture and shapes the whole window, corners included.
TEST_F(SkinTest, CollapsingWithoutACollapsedPictureShowsTheWholeWindow) {
    AddPicture("look.bmp", SolidPicture(201, 31, kKeyColour));
    ASSERT_EQ(LoadRemembered("bare.ini", "[background]\r\nimage=look.bmp\r\n"), SkinLoad::Loaded);
    EXPECT_FALSE(RegionContains(view.shape, 100, 15));

    skin.setHide(true);
    EXPECT_EQ(view.CurrentPicture(), nullptr);
    EXPECT_EQ(view.CurrentPicture(), skin.HiddenPicture()); // the next toggle restores
    EXPECT_TRUE(RegionContains(view.shape, 0, 0));
    EXPECT_TRUE(RegionContains(view.shape, 200, 30));
}

} // namespace
} // namespace brindlecot::test
