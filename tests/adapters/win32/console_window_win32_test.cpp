// The console window under real window messages: the box's keys, dragging,
// drops, the tray's messages, the launch menu and closing.

#include "adapters/win32/dialog_driver.h"
#include "adapters/win32/win32_log_window.h"
#include "adapters/win32/win32_message_boxes.h"
#include "support/win32_console_fixture.h"

#include <shlobj.h>
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

using ConsoleWindowTest = Win32ConsoleFixture;

TEST_F(ConsoleWindowTest, TypingCompletesWithTheTailSelectedAndBackspaceTakesItBack) {
    TypeCharacters(Box(), L"!l");
    EXPECT_EQ(WindowText(Box()), L"!loadskin");
    // EditSelection gives a start and an end in UTF-16 units, so (2, 9) is the tail "oadskin"
    // after "!l".
    EXPECT_EQ(EditSelection(Box()), std::make_pair(DWORD{2}, DWORD{9}));

    TypeCharacters(Box(), L"og");
    EXPECT_EQ(WindowText(Box()), L"!log off");
    // (4, 8) is the tail " off".
    EXPECT_EQ(EditSelection(Box()), std::make_pair(DWORD{4}, DWORD{8}));
    EXPECT_EQ(console.CompletionStart(), 4);

    // The tail and "g" go; the box's own Backspace then removes the tail
    // that "!lo" completed to again.
    PressKey(Box(), VK_BACK, L'\b');
    EXPECT_EQ(WindowText(Box()), L"!loadskin");
    // "!lo" completes again, and the tail runs from unit 3 to the end at 9.
    EXPECT_EQ(EditSelection(Box()), std::make_pair(DWORD{3}, DWORD{9}));
    EXPECT_EQ(console.CompletionStart(), 3);
}

TEST_F(ConsoleWindowTest, SelectionsCountCharactersInTheBoxAndBytesInTheCore) {
    launches.names = {"\xC3\xBCn\xC3\xAF"}; // "ünï"
    completion.CompleteCommand("");
    TypeCharacters(Box(), L"!\u00FC");
    EXPECT_EQ(WindowText(Box()), L"!\u00FCn\u00EF");
    // "!ü" is 2 units in the box, so the tail "nï" runs from 2 to 4. In the core the same tail
    // starts at byte 3 and is 3 bytes long.
    EXPECT_EQ(EditSelection(Box()), std::make_pair(DWORD{2}, DWORD{4}));
    EXPECT_EQ(view.CommandBox().SelStart(), 3);
    EXPECT_EQ(view.CommandBox().SelLength(), 3);
    EXPECT_EQ(console.CompletionStart(), 3);
}

TEST_F(ConsoleWindowTest, EnterRunsTheLineOnReleaseAndLeavesNoReturnInTheBox) {
    TypeCharacters(Box(), L"notepad a b.txt");
    // In the lParam, bits 31 and 30 mark a key-up of a key that was down, with a repeat count of
    // 1. No key-down was seen in the box before it.
    SendMessageW(Box(), WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
    EXPECT_TRUE(shell.runs.empty()) << "a release whose press went elsewhere runs nothing";
    SendMessageW(Box(), WM_KEYDOWN, VK_RETURN, 1);
    // The box takes the return character, returning 0, and no character is added to the line.
    EXPECT_EQ(SendMessageW(Box(), WM_CHAR, L'\r', 1), 0);
    EXPECT_EQ(WindowText(Box()), L"notepad a b.txt");
    EXPECT_TRUE(shell.runs.empty()) << "the line runs when Enter is released";
    SendMessageW(Box(), WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"notepad", "a b.txt"}));
    EXPECT_EQ(WindowText(Box()), L"");
}

enum class KeyEdge { Down, Up };

// A key through the system's input queue, as the keyboard sends it: it goes
// to the window that has the focus when it is read.
void SendKey(WORD key, KeyEdge edge) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = edge == KeyEdge::Up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Handles this thread's messages until `done` holds or the wait limit has
// passed; false then.
bool PumpUntil(const std::function<bool()>& done) {
    // The loop gives up after 10 seconds. Each wait ends after 20 ms, or sooner when input
    // arrives, and the queue is then pumped.
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!done()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

// The press of Enter closes the program's own message box; when the box has
// gone, Windows puts the focus back in the command box, and the release
// arrives there.
TEST_F(ConsoleWindowTest, EnterThatClosesAMessageBoxDoesNotRunTheLineAgain) {
    win32::Win32MessageBoxes realBoxes([this] { return Window(); });
    // This second console has real message boxes in place of the fixture's recording ones, so a
    // failed run opens a real "Error" window.
    Console withBoxes{{settings, shell, realBoxes, beeper, clock, environment, view, log,
                       fileDialog, files, userFiles, timer},
                      {commands, completion, launches, skin, tray, help}};
    view.Connect(withBoxes);
    // Back to the fixture's console before this one goes.
    const struct Reconnect {
        win32::Win32ConsoleWindow& view;
        Console& console;
        ~Reconnect() { view.Connect(console); }
    } reconnect{view, console};
    // The failed run makes the console show the shell's error in a message box.
    shell.answer = {false, "The system cannot find the file specified."};
    view.Show();
    SetForegroundWindow(Window());
    SetFocus(Box());
    TypeCharacters(Box(), L"nothing-here");

    {
        // Once the "Error" box appears, this presses Enter down only; its release is sent later,
        // at 807.
        DialogDriver closer("Error", [](HWND) { SendKey(VK_RETURN, KeyEdge::Down); });
        // This press and release run the line on the release, which opens the first error box.
        SendKey(VK_RETURN, KeyEdge::Down);
        SendKey(VK_RETURN, KeyEdge::Up);
        ASSERT_TRUE(PumpUntil([&] { return closer.Found() && shell.runs.size() == 1; }));
        ASSERT_TRUE(closer.Finish()) << "Enter's press did not close the box";
    }
    SetFocus(Box());
    // If the late release ran the line again, a second error box would appear, and this driver
    // would find it and press OK.
    DialogDriver another("Error", [](HWND box) { PressButton(box, IDOK); });
    SendKey(VK_RETURN, KeyEdge::Up);
    // Input is read in order: once the "x" is in the box, so is the release.
    SendKey('X', KeyEdge::Down);
    SendKey('X', KeyEdge::Up);
    // The failed run left the line in the box, so "x" is appended to it.
    EXPECT_TRUE(PumpUntil([&] { return WindowText(Box()) == L"nothing-herex"; }));
    EXPECT_EQ(shell.runs.size(), 1u) << "the release ran the line again";
    EXPECT_FALSE(another.Found());
}

TEST_F(ConsoleWindowTest, UpAndDownWalkThroughTheHistory) {
    for (const wchar_t* line : {L"one", L"two"}) {
        TypeCharacters(Box(), line);
        PressKey(Box(), VK_RETURN, L'\r');
    }
    PressKey(Box(), VK_UP);
    EXPECT_EQ(WindowText(Box()), L"two");
    // The recalled line is fully selected, from 0 to 3.
    EXPECT_EQ(EditSelection(Box()), std::make_pair(DWORD{0}, DWORD{3}));
    PressKey(Box(), VK_UP);
    EXPECT_EQ(WindowText(Box()), L"one");
    PressKey(Box(), VK_UP);
    EXPECT_EQ(WindowText(Box()), L"one") << "no older line";
    PressKey(Box(), VK_DOWN);
    EXPECT_EQ(WindowText(Box()), L"two");
    PressKey(Box(), VK_DOWN);
    EXPECT_EQ(WindowText(Box()), L"");
}

TEST_F(ConsoleWindowTest, DraggingWithTheLeftButtonMovesTheWindow) {
    // At 15 twips a pixel, the window is 201 by 31 pixels, at (100, 100).
    view.Move({1500, 1500, 3015, 465}); // (100, 100) pixels at 15 twips a pixel
    SendMessageW(Window(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    SendMessageW(Window(), WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(40, 40));
    SendMessageW(Window(), WM_RBUTTONUP, 0, MAKELPARAM(40, 40));
    EXPECT_EQ(WindowRect().left, 100) << "the right button does not drag";

    SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCapture(), Window());
    // The pointer moved by (20, 15) from the grab point (10, 10), and the window moves by the same
    // amount, to (120, 115).
    SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 25));
    EXPECT_EQ(WindowRect().left, 120);
    EXPECT_EQ(WindowRect().top, 115);
    // Past the window's edge: the captured pointer reports a negative point.
    SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-40, 10));
    // From the window at 120, the point -40 is screen x 80; less the grab offset of 10, the left
    // edge goes to 70.
    EXPECT_EQ(WindowRect().left, 70);
    EXPECT_EQ(WindowRect().top, 115);
    EXPECT_EQ(WindowRect().right - WindowRect().left, 201) << "dragging keeps the size";

    // The release gives up the mouse capture that the left press took.
    SendMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessageW(Window(), WM_MOUSEMOVE, 0, MAKELPARAM(60, 60));
    EXPECT_EQ(WindowRect().left, 70) << "the release ended the drag";
}

// A drop as the shell hands it over: a DROPFILES block followed by the
// names, each ending in a NUL, and one more NUL.
HGLOBAL DropOf(std::initializer_list<std::wstring_view> files) {
    // Each name ends in a NUL, and one more NUL ends the list.
    std::wstring names;
    for (const std::wstring_view file : files) {
        names.append(file);
        names.push_back(L'\0');
    }
    names.push_back(L'\0');
    const std::size_t bytes = names.size() * sizeof(wchar_t);
    // GHND gives moveable, zeroed memory. The names start right after the header, as pFiles says,
    // and fWide marks them as UTF-16.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), bytes);
    GlobalUnlock(memory);
    return memory;
}

void HoldKey(int key, bool held) {
    // Only this thread's key state table changes, with 0x80 meaning down. No input goes through
    // the system, so the key is held only for code on this thread that reads that table.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(ConsoleWindowTest, DroppedFilesBecomeALaunchOrWithAModifierGoIntoTheBox) {
    // The 0 row holds no key; VK_MENU is Alt.
    const int rows[] = {0, VK_SHIFT, VK_CONTROL, VK_MENU};
    for (const int modifier : rows) {
        SCOPED_TRACE(modifier);
        launches.added.clear();
        // The box and the recorded launches are cleared, so each row starts from nothing.
        view.CommandBox().SetText("");
        if (modifier != 0) {
            HoldKey(modifier, true);
        }
        // SendMessageW handles the drop before returning, so the held modifier is still set while
        // it is read.
        SendMessageW(Box(), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(DropOf({L"C:\\T\u00EBst\\a b.txt", L"C:\\c.txt"})),
                     0);
        if (modifier != 0) {
            HoldKey(modifier, false);
            // Only the first file is used, and it is quoted; the second file is dropped.
            EXPECT_EQ(WindowText(Box()), L"\"C:\\T\u00EBst\\a b.txt\"");
            EXPECT_TRUE(launches.added.empty());
        } else {
            ASSERT_EQ(launches.added.size(), 1u);
            EXPECT_EQ(launches.added[0].name, "");
            // In the core the path is the UTF-8 form of the same quoted path.
            EXPECT_EQ(launches.added[0].path, "\"C:\\T\xC3\xABst\\a b.txt\"");
            EXPECT_EQ(launches.added[0].editing, LaunchEditing::ShowEditor);
            EXPECT_EQ(WindowText(Box()), L"");
        }
    }
}

TEST_F(ConsoleWindowTest, TrayMessagesAreDecodedIntoTheTrayReactions) {
    console.Load();
    EXPECT_EQ(tray.window, reinterpret_cast<std::uintptr_t>(Window()));
    // The tray calls back with WM_APP + 1, and the mouse message it reports comes in lParam.
    EXPECT_EQ(tray.callbackMessage, static_cast<std::uint32_t>(WM_APP + 1));
    view.SetPicture(std::make_shared<Picture>()); // the normal look: not the collapsed one
    view.Show();

    PostMessageW(Window(), WM_APP + 1, 0, WM_MOUSEMOVE);
    PostMessageW(Window(), WM_APP + 1, 0, WM_RBUTTONDOWN);
    PumpMessages();
    // A mouse move does nothing. A right button press calls the skin's hide once, with true.
    EXPECT_THAT(skin.hides, ElementsAre(true)) << "a move is no click; a right-click collapses";

    PostMessageW(Window(), WM_APP + 1, 0, WM_LBUTTONDBLCLK);
    PumpMessages();
    EXPECT_TRUE(IsIconic(Window()));
    // The first double-click minimises the window and hides it. The second double-click restores
    // it.
    EXPECT_FALSE(IsWindowVisible(Window())) << "tray mode hides the minimised console";
    EXPECT_EQ(view.State(), WindowState::Minimized);

    PostMessageW(Window(), WM_APP + 1, 0, WM_LBUTTONDBLCLK);
    PumpMessages();
    EXPECT_FALSE(IsIconic(Window()));
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_EQ(view.State(), WindowState::Normal);
}

// Without its icon to come back by, the minimised console is an application
// window in the taskbar; back in view, a tool window again.
TEST_F(ConsoleWindowTest, WithoutAnIconTheMinimisedConsoleKeepsATaskbarButton) {
    tray.refuse = true; // no notification area
    console.Load();
    view.Show();
    // A lambda, so the extended style is read again at each check.
    const auto exStyle = [this] { return GetWindowLongPtrW(Window(), GWL_EXSTYLE); };

    TypeCharacters(Box(), L"!minimize");
    PressKey(Box(), VK_RETURN, L'\r');
    PumpMessages();
    EXPECT_TRUE(IsIconic(Window()));
    EXPECT_TRUE(IsWindowVisible(Window()));
    // With no tray icon, the minimised window switches to an application window, so it keeps a
    // taskbar button to be restored by.
    EXPECT_TRUE(exStyle() & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle() & WS_EX_TOOLWINDOW);

    ShowWindow(Window(), SW_RESTORE); // as its taskbar button does
    PumpMessages();
    EXPECT_FALSE(IsIconic(Window()));
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_FALSE(exStyle() & WS_EX_APPWINDOW);
    EXPECT_TRUE(exStyle() & WS_EX_TOOLWINDOW);
}

TEST_F(ConsoleWindowTest, OnTopFollowsTheConsole) {
    console.Load();
    // Load sets the window to stay on top, and "!ontop off" clears that.
    EXPECT_TRUE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    TypeCharacters(Box(), L"!ontop off");
    PressKey(Box(), VK_RETURN, L'\r');
    EXPECT_FALSE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(ConsoleWindowTest, IsABorderlessPopUpWithoutATaskbarButton) {
    EXPECT_EQ(WindowText(Window()), L"Brindlecot");
    const auto style = GetWindowLongPtrW(Window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
    EXPECT_TRUE(GetWindowLongPtrW(Window(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // The window class asks for double-click messages.
    EXPECT_TRUE(GetClassLongPtrW(Window(), GCL_STYLE) & CS_DBLCLKS);
    // The box itself, not the window, accepts dropped files.
    EXPECT_TRUE(GetWindowLongPtrW(Box(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_NE(view.IconHandle(), 0u);
    PumpMessages();
    EXPECT_EQ(SendMessageW(Window(), WM_GETICON, ICON_BIG, 0),
              static_cast<LRESULT>(view.IconHandle()));
    EXPECT_EQ(SendMessageW(Window(), WM_GETICON, ICON_SMALL, 0),
              static_cast<LRESULT>(view.IconHandle()));
}

TEST_F(ConsoleWindowTest, PlacesTheWindowAndTheBoxInTwips) {
    view.Move({1500, 3000, 3015, 465});
    // 1500 and 3000 twips are 100 and 200 pixels. Width 3015 and height 465 twips are 201 and 31
    // pixels, so the right edge is 301 and the bottom 231.
    EXPECT_EQ(WindowRect().left, 100);
    EXPECT_EQ(WindowRect().top, 200);
    EXPECT_EQ(WindowRect().right, 301);
    EXPECT_EQ(WindowRect().bottom, 231);
    // Bounds reads back the same twips that were given.
    const TwipsRect bounds = view.Bounds();
    EXPECT_EQ(bounds.left, 1500);
    EXPECT_EQ(bounds.top, 3000);
    EXPECT_EQ(bounds.width, 3015);
    EXPECT_EQ(bounds.height, 465);

    view.MoveCommandBox({255, 120, 2340, 330});
    RECT box{};
    GetWindowRect(Box(), &box);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&box), 2);
    // 255, 120, 2340 and 330 twips are 17, 8, 156 and 22 pixels, so the right edge is 17 + 156 =
    // 173 and the bottom 8 + 22 = 30, in the window's client coordinates.
    EXPECT_EQ(box.left, 17);
    EXPECT_EQ(box.top, 8);
    EXPECT_EQ(box.right, 173);
    EXPECT_EQ(box.bottom, 30);
    const TwipsRect boxBounds = view.CommandBoxBounds();
    EXPECT_EQ(boxBounds.left, 255);
    EXPECT_EQ(boxBounds.height, 330);

    view.SetCommandBoxVisibility(Visibility::Hidden);
    EXPECT_FALSE(GetWindowLongPtrW(Box(), GWL_STYLE) & WS_VISIBLE);
    view.SetCommandBoxVisibility(Visibility::Shown);
    EXPECT_TRUE(GetWindowLongPtrW(Box(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(ConsoleWindowTest, TheBoxTakesTheSkinsColoursAndFont) {
    view.SetCommandBoxBackColour(0x0080FF);
    view.SetCommandBoxTextColour(0xFF0000);
    HDC dc = GetDC(Box());
    // The window answers the box's colour query by setting the back and text colours on the DC and
    // returning a brush of the back colour.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        Window(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Box())));
    EXPECT_EQ(GetBkColor(dc), 0x0080FFu);
    EXPECT_EQ(GetTextColor(dc), 0xFF0000u);
    ReleaseDC(Box(), dc);
    LOGBRUSH logBrush{};
    ASSERT_NE(GetObjectW(brush, sizeof logBrush, &logBrush), 0);
    EXPECT_EQ(logBrush.lbColor, 0x0080FFu);

    const auto font = [this] {
        LOGFONTW logFont{};
        const auto handle = reinterpret_cast<HFONT>(SendMessageW(Box(), WM_GETFONT, 0, 0));
        EXPECT_NE(GetObjectW(handle, sizeof logFont, &logFont), 0);
        return logFont;
    };
    view.SetCommandBoxFont({"Courier New", 12, true});
    EXPECT_STREQ(font().lfFaceName, L"Courier New");
    EXPECT_EQ(font().lfHeight, -16) << "12 points at 96 pixels an inch";
    EXPECT_EQ(font().lfWeight, FW_BOLD);
    view.SetCommandBoxFont({"Arial", std::nullopt, false});
    EXPECT_STREQ(font().lfFaceName, L"Arial");
    EXPECT_EQ(font().lfHeight, -16) << "no size keeps the size";
    EXPECT_EQ(font().lfWeight, FW_NORMAL);

    // Sizes of zero or below give height 0, which is the font's default height. A huge size stops
    // at -16384.
    const std::pair<double, LONG> sizes[] = {{0, 0}, {-5, 0}, {1e12, -16384}};
    for (const auto& [points, height] : sizes) {
        view.SetCommandBoxFont({"Courier New", points, true});
        EXPECT_EQ(font().lfHeight, height) << points;
    }
}

TEST_F(ConsoleWindowTest, ThePersistentImageHoldsThePictureOverTheBackground) {
    // The window is 20 by 10 pixels.
    view.Move({0, 0, 20 * 15, 10 * 15});
    auto picture = std::make_shared<Picture>();
    picture->width = 8;
    picture->height = 4;
    picture->pixels.assign(32, 0x00123456);
    picture->pixels[0] = PixelOf(kKeyColour);
    view.SetPicture(picture);
    EXPECT_EQ(view.CurrentPicture(), picture);

    const auto check = [&](int width, int height) {
        const PixelView image = view.PersistentImage();
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        const Colour background = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(image.ColourAt(0, 0), kKeyColour);
        EXPECT_EQ(image.ColourAt(7, 3), ColourOf(0x123456));
        // Points just right of and just below the 8 by 4 picture are background.
        EXPECT_EQ(image.ColourAt(8, 3), background);
        EXPECT_EQ(image.ColourAt(7, 4), background);
        EXPECT_EQ(image.ColourAt(width - 1, height - 1), background);
        EXPECT_NE(background, kKeyColour);
    };
    check(20, 10);
    // After the move, the image grows with the window to 30 by 12 pixels, and the picture stays at
    // the top left.
    view.Move({0, 0, 30 * 15, 12 * 15});
    check(30, 12);

    view.SetPicture(nullptr);
    // With no picture, the image is all background.
    EXPECT_EQ(view.PersistentImage().ColourAt(0, 0), GetSysColor(COLOR_BTNFACE));
}

// The pop-up menu runs its own loop; a timer inside it reads the menu, then
// picks an item with the keyboard or dismisses it.
struct MenuVisit {
    std::vector<std::wstring> captions;
    std::vector<bool> enabled;
    RECT place{};
    int downs = 0; // Down presses before Enter; 0: dismiss
    // Timer ticks spent waiting for the menu to appear.
    int ticks = 0;
};
// This is global because a thread timer's callback gets only the timer id, with no data of its
// own.
MenuVisit* visit = nullptr;

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    // "#32768" is the system class name of pop-up menu windows.
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    // It waits up to 40 ticks of 50 ms for the menu. If no menu comes, it still stops the timer
    // and ends any menu.
    if (menuWindow == nullptr && ++visit->ticks < 40) {
        return;
    }
    KillTimer(nullptr, timer);
    if (menuWindow == nullptr) {
        EndMenu();
        return;
    }
    GetWindowRect(menuWindow, &visit->place);
    auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    // Each caption is read by position together with its greyed state.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t caption[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
        visit->captions.emplace_back(caption);
        visit->enabled.push_back(
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) == 0);
    }
    if (visit->downs == 0) {
        EndMenu();
        return;
    }
    // Each Down moves the highlight one item; Enter then picks the highlighted item.
    for (int i = 0; i < visit->downs; ++i) {
        PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    }
    PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(ConsoleWindowTest, TheLaunchMenuPopsUpBelowTheBox) {
    view.Move({1500, 1500, 3015, 630});
    view.MoveCommandBox({255, 120, 2340, 330});
    MenuVisit seen;
    visit = &seen;
    // SetTimer with no window makes a thread timer, which fires inside the menu's own loop while
    // the menu is up.
    SetTimer(nullptr, 0, 50, &ReadMenu);
    TypeCharacters(Box(), L"!editlaunch");
    // The Enter runs "!editlaunch", whose menu loop returns only after ReadMenu has dismissed the
    // menu.
    PressKey(Box(), VK_RETURN, L'\r');
    EXPECT_THAT(seen.captions, ElementsAre(L"<empty>"));
    EXPECT_THAT(seen.enabled, ElementsAre(false)) << "the placeholder cannot be chosen";
    // The window is at pixel (100, 100) and the box at (17, 8), 22 pixels high, so the menu opens
    // at 117, 130, right under the box.
    EXPECT_EQ(seen.place.left, 100 + 17);
    EXPECT_EQ(seen.place.top, 100 + 8 + 22);
}

TEST_F(ConsoleWindowTest, ChoosingALaunchFromTheMenuCallsBack) {
    launches.names = {"calc", "R&D notes"};
    std::vector<int> chosen;
    view.ConnectLaunchMenu(launches, [&](int item) { chosen.push_back(item); });
    MenuVisit seen;
    seen.downs = 2;
    visit = &seen;
    SetTimer(nullptr, 0, 50, &ReadMenu);
    view.PopUpLaunchMenu(0, 0);
    // GetMenuString returns the raw text, so "&&" shows that the ampersand was doubled to show as
    // a literal character.
    EXPECT_THAT(seen.captions, ElementsAre(L"calc", L"R&&D notes")) << "names show as typed";
    EXPECT_THAT(seen.enabled, ElementsAre(true, true));
    // Two Downs highlight the second item, and the callback gets its zero-based index, 1.
    EXPECT_THAT(chosen, ElementsAre(1));
}

TEST_F(ConsoleWindowTest, QuitRunsTheShutdownClosesOurOtherWindowsAndEndsTheLoop) {
    win32::Win32LogWindow logWindow(GetModuleHandleW(nullptr));
    logWindow.ShowLog("x");
    ASSERT_NE(logWindow.Window(), nullptr);
    view.Move({4500, 600, 3015, 630});

    TypeCharacters(Box(), L"!quit");
    PressKey(Box(), VK_RETURN, L'\r');

    EXPECT_EQ(view.Window(), nullptr);
    EXPECT_EQ(logWindow.Window(), nullptr);
    // The place is saved in twips, as last moved.
    EXPECT_EQ(settings.GetSetting("Settings", "MainLeft", ""), "4500");
    EXPECT_EQ(settings.GetSetting("Settings", "MainTop", ""), "600");
    // The tray icon is hidden once.
    EXPECT_THAT(tray.shows, ElementsAre(false));
    MSG quit;
    // PM_REMOVE takes the quit message off the queue as well as finding it.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Whoever moves the window, the console hears of it and writes the place
// soon after.
TEST_F(ConsoleWindowTest, AMoveIsWrittenSoonAfter) {
    console.Load();
    // Advancing time after Load means any wait from loading is over before the move.
    timer.Advance(500ms);
    SetWindowPos(Window(), nullptr, 130, 140, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The move only starts the wait, and nothing is written yet.
    EXPECT_TRUE(timer.Waiting());
    timer.Advance(500ms);
    // 130 and 140 pixels are 1950 and 2100 twips at 15 twips a pixel.
    EXPECT_EQ(settings.GetSetting("Settings", "MainLeft", ""), "1950");
    EXPECT_EQ(settings.GetSetting("Settings", "MainTop", ""), "2100");
}

TEST_F(ConsoleWindowTest, TheEndOfTheSessionSavesTheSettings) {
    view.Move({4500, 600, 3015, 630});
    // A wParam of FALSE means the session is not ending, so nothing is saved. TRUE saves the
    // place.
    SendMessageW(Window(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(settings.Contains("Settings", "MainLeft")) << "the session goes on";
    SendMessageW(Window(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(settings.GetSetting("Settings", "MainLeft", ""), "4500");
}

} // namespace
} // namespace brindlecot::test
