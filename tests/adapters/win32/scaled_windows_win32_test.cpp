// The Windows program's windows at the resolution the system runs at: the
// test program runs these tests once in Wine's usual prefix (96 pixels per
// inch) and once in each of three prefixes of their own at 120, 144 and 192
// (BRINDLECOT_EXPECTED_DPI names it). The console and the launch editor are
// their skin's pictures scaled, shaped by what they show, with nothing of
// magenta in a screenshot, text that fits its box and controls inside the
// frames painted for them; and a screen of another resolution (Wine sends
// no WM_DPICHANGED itself: the tests do) scales them anew.

#include "adapters/win32/win32_dpi.h"
#include "adapters/win32/win32_launch_editor.h"
#include "adapters/win32/win32_log_window.h"
#include "skin/scaled_picture.h"
#include "skin/window_shape.h"
#include "support/win32_program_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace brindlecot::test {
namespace {

using Id = win32::Win32LaunchEditor::ControlId;

int ExpectedDpi() {
    const char* dpi = std::getenv("BRINDLECOT_EXPECTED_DPI");
    return dpi != nullptr ? std::atoi(dpi) : kDesignDpi;
}

// Pixels as the window's persistent image holds them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    Pixel At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & kColourBits;
    }
};

// A picture as a window at `dpi` draws it, over a background of its own.
Image Scaled(const Picture& picture, int dpi) {
    Image image{ScaledLength(picture.width, dpi), ScaledLength(picture.height, dpi), {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    DrawPicture(&picture, dpi, 0x808080,
                {image.pixels.data(), image.width, image.height, image.width});
    return image;
}

Image ImageOf(const PixelView& view) {
    Image image{view.width, view.height, {}};
    for (int y = 0; y < view.height; ++y) {
        image.pixels.insert(image.pixels.end(), view.pixels + y * view.stride,
                            view.pixels + y * view.stride + view.width);
    }
    return image;
}

// What the screen shows in `rect`.
Image Screenshot(const RECT& rect) {
    Image shot{rect.right - rect.left, rect.bottom - rect.top, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const Pixel*>(bits);
    shot.pixels.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

// The region is the non-key pixels of `expected`, and the screen shows them
// as they are, outside the rectangles the window's controls draw: nothing of
// magenta in it, and nothing blended with it.
void ExpectShapedAndShownAsDrawn(HWND window, const Image& expected,
                                 const std::vector<RECT>& controls) {
    RECT place{};
    GetWindowRect(window, &place);
    ASSERT_NEAR(place.right - place.left, expected.width, 1);
    ASSERT_NEAR(place.bottom - place.top, expected.height, 1);
    const int width = std::min<int>(place.right - place.left, expected.width);
    const int height = std::min<int>(place.bottom - place.top, expected.height);
    const std::vector<bool> inside = WindowRegionPixels(window, width, height);
    const auto underControl = [&](int x, int y) {
        const POINT point{x, y};
        return std::any_of(controls.begin(), controls.end(),
                           [&](const RECT& r) { return PtInRect(&r, point) != FALSE; });
    };
    // Wine hands the drawing to X a moment after the window paints.
    Image shot;
    int wrongPixels = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        PumpMessages();
        shot = Screenshot(place);
        wrongPixels = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool kept = inside[static_cast<std::size_t>(y) * width + x];
                if (kept && !underControl(x, y) && shot.At(x, y) != expected.At(x, y)) {
                    ++wrongPixels;
                }
            }
        }
        if (wrongPixels == 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int misplaced = 0;
    int magenta = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool kept = inside[static_cast<std::size_t>(y) * width + x];
            misplaced += kept != (expected.At(x, y) != PixelOf(kKeyColour)) ? 1 : 0;
            magenta += kept && shot.At(x, y) == PixelOf(kKeyColour) ? 1 : 0;
        }
    }
    EXPECT_EQ(misplaced, 0) << "pixels where the region and the picture differ";
    EXPECT_EQ(magenta, 0) << "magenta on the screen within the region";
    EXPECT_EQ(wrongPixels, 0) << "pixels on the screen other than the scaled picture's";
}

RECT PlaceInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A control lies inside the frame painted for it when the picture under it
// is all of one colour, the frame's inside. Between whole factors the
// pixels along a frame's edge blend its line with its inside: a control's
// outermost pixels may lie on them.
void ExpectOnOneColour(const Image& image, RECT control, int dpi) {
    ASSERT_LE(control.right, image.width);
    ASSERT_LE(control.bottom, image.height);
    const int edge = dpi % kDesignDpi == 0 ? 0 : 1;
    InflateRect(&control, -edge, -edge);
    ASSERT_LT(control.left, control.right);
    const Pixel colour = image.At(control.left, control.top);
    int others = 0;
    for (int y = control.top; y < control.bottom; ++y) {
        for (int x = control.left; x < control.right; ++x) {
            others += image.At(x, y) != colour ? 1 : 0;
        }
    }
    EXPECT_EQ(others, 0) << "pixels under the control other than its frame's inside";
}

// The height of a line of the control's font, in pixels.
int LineHeight(HWND control) {
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

int ClientHeight(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    return client.bottom;
}

// The program's console and launch editor in the skin that ships with it.
class ScaledWindowsTest : public Win32ProgramFixture {
protected:
    ScaledWindowsTest() {
        // Clear of the screen's corner, with room below for the editor.
        settings.SaveSetting("Settings", "MainLeft", "3000");
        settings.SaveSetting("Settings", "MainTop", "1500");
    }

    const Picture& Shipped(const char* name) {
        loaded.push_back(
            pictures.Load(std::string(BRINDLECOT_SKINS_DIR "/default/") + name).picture);
        return *loaded.back();
    }

    void Load() {
        program.console.Load();
        PumpMessages();
        ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text;
    }

    // What the editor's core does as it opens: the skin's picture, shaped;
    // shown below the console, clear of it.
    void DressEditor() {
        editorView.SetPicture(program.skin.LaunchPicture());
        ShapeWindow(editorView);
        RECT console{};
        GetWindowRect(view.Window(), &console);
        SetWindowPos(editorView.Window(), HWND_TOPMOST, console.left, console.bottom + 20, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        PumpMessages();
    }

    std::vector<RECT> EditorControls() const {
        std::vector<RECT> places;
        for (const Id id :
             {Id::kNameLabel, Id::kNameBox, Id::kPathLabel, Id::kPathBox, Id::kBrowseButton,
              Id::kOkButton, Id::kCancelButton, Id::kRemoveButton}) {
            places.push_back(PlaceInParent(editorView.Control(id)));
        }
        return places;
    }

    std::vector<PictureRef> loaded;
};

TEST_F(ScaledWindowsTest, TheSystemRunsAtTheResolutionAskedFor) {
    EXPECT_EQ(win32::SystemDpi(), ExpectedDpi());
    EXPECT_EQ(win32::WindowDpi(view.Window()), ExpectedDpi());
    EXPECT_EQ(view.PixelsPerInch(), ExpectedDpi());
}

TEST_F(ScaledWindowsTest, TheConsoleIsItsSkinScaledWithWholeTextInItsFrame) {
    const int dpi = ExpectedDpi();
    Load();
    const Image expected = Scaled(Shipped("default.bmp"), dpi);
    const RECT box = PlaceInParent(view.CommandBoxWindow());
    ExpectShapedAndShownAsDrawn(view.Window(), expected, {box});
    ExpectOnOneColour(expected, box, dpi);
    EXPECT_LE(LineHeight(view.CommandBoxWindow()), ClientHeight(view.CommandBoxWindow()))
        << "the text's line is cut";
    EXPECT_NEAR(box.left, 36 * dpi / 96.0, 1) << "the box as the skin places it, scaled";
}

TEST_F(ScaledWindowsTest, TheEditorsPictureCoversItAndEachControlSitsInItsFrame) {
    const int dpi = ExpectedDpi();
    Load();
    DressEditor();
    const Image expected = Scaled(Shipped("default-launch.bmp"), dpi);
    ExpectShapedAndShownAsDrawn(editorView.Window(), expected, EditorControls());
    const Image shown = ImageOf(editorView.PersistentImage());
    for (const Id id : {Id::kNameLabel, Id::kNameBox, Id::kPathLabel, Id::kPathBox}) {
        SCOPED_TRACE(id);
        ExpectOnOneColour(shown, PlaceInParent(editorView.Control(id)), dpi);
    }
    EXPECT_LE(LineHeight(editorView.Control(Id::kNameBox)),
              ClientHeight(editorView.Control(Id::kNameBox)));
}

// The system suggests a place and size on the new screen; the windows take
// the place and scale everything in them to the new resolution. Places in
// twips keep meaning the same spot on the screen.
TEST_F(ScaledWindowsTest, AScreenOfAnotherResolutionScalesEveryWindowAnew) {
    const int dpi = ExpectedDpi() == 192 ? 96 : 192;
    Load();
    const int fontBefore = LineHeight(view.CommandBoxWindow());
    RECT suggested{};
    GetWindowRect(view.Window(), &suggested);
    OffsetRect(&suggested, 40, 30);
    SendMessageW(view.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();

    EXPECT_EQ(view.PixelsPerInch(), dpi);
    RECT place{};
    GetWindowRect(view.Window(), &place);
    EXPECT_EQ(place.left, suggested.left);
    EXPECT_EQ(place.top, suggested.top);
    const Image expected = Scaled(Shipped("default.bmp"), dpi);
    const RECT box = PlaceInParent(view.CommandBoxWindow());
    ExpectShapedAndShownAsDrawn(view.Window(), expected, {box});
    ExpectOnOneColour(expected, box, dpi);
    EXPECT_NE(LineHeight(view.CommandBoxWindow()), fontBefore);
    EXPECT_LE(LineHeight(view.CommandBoxWindow()), ClientHeight(view.CommandBoxWindow()));
    const double twipsPerPixel = 1440.0 / win32::SystemDpi();
    EXPECT_EQ(view.Bounds().left, std::lround(suggested.left * twipsPerPixel));
    EXPECT_EQ(view.Bounds().top, std::lround(suggested.top * twipsPerPixel));

    DressEditor();
    RECT editorPlace{};
    GetWindowRect(editorView.Window(), &editorPlace);
    SendMessageW(editorView.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&editorPlace));
    PumpMessages();
    const Image editorExpected = Scaled(Shipped("default-launch.bmp"), dpi);
    ExpectShapedAndShownAsDrawn(editorView.Window(), editorExpected, EditorControls());
    for (const Id id : {Id::kNameLabel, Id::kNameBox, Id::kPathLabel, Id::kPathBox}) {
        SCOPED_TRACE(id);
        ExpectOnOneColour(editorExpected, PlaceInParent(editorView.Control(id)), dpi);
    }
}

TEST_F(ScaledWindowsTest, TheLogTakesThePlaceSuggestedAndAFontForTheNewScreen) {
    win32::Win32LogWindow logWindow(GetModuleHandleW(nullptr));
    logWindow.ShowLog("a line\r\n");
    const int fontBefore = LineHeight(logWindow.TextWindow());
    RECT suggested{};
    GetWindowRect(logWindow.Window(), &suggested);
    suggested.right += 100;
    suggested.bottom += 50;
    const int dpi = ExpectedDpi() == 192 ? 96 : 192;
    SendMessageW(logWindow.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT place{};
    GetWindowRect(logWindow.Window(), &place);
    EXPECT_TRUE(EqualRect(&place, &suggested));
    EXPECT_EQ(LineHeight(logWindow.TextWindow()) > fontBefore, dpi == 192);
}

} // namespace
} // namespace brindlecot::test
