// The launch editor as a real modal dialog over a real console window: its
// controls, its keys, what it stores, its outline and dragging, and opening
// it from the console's launch menu.

#include "adapters/null/memory_settings_store.h"
#include "adapters/win32/win32_console_window.h"
#include "adapters/win32/win32_environment.h"
#include "adapters/win32/win32_launch_editor.h"
#include "commands/command_table.h"
#include "console/completion.h"
#include "launch/launch_editor.h"
#include "launch/launch_list.h"
#include "skin/window_region.h"
#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/win32_console_fixture.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using Id = win32::Win32LaunchEditor::ControlId;

// Plays the user inside the dialog's own loop: once the dialog is up, each
// timer tick of this thread runs one step, and what a step posts is handled
// before the next. A dialog the steps leave open is closed, and the test
// fails.
class ModalScript {
public:
    using Step = std::function<void()>;

    // The timer has no window, so its callback runs from whatever message loop this thread is in,
    // the dialog's modal loop included. Only one script may exist at a time, since the callback
    // finds it through current_.
    ModalScript(const win32::Win32LaunchEditor& dialog, std::vector<Step> steps)
        : dialog_(dialog), steps_(std::move(steps)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 50, &Tick);
    }
    // The timer is killed first so no tick can reach the script while it is being torn down.
    ~ModalScript() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
        EXPECT_EQ(next_, steps_.size()) << "the dialog closed before every step ran";
        EXPECT_FALSE(forced_) << "the steps left the dialog open";
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    // 60 ticks of 50 ms: about three seconds after the last step before the dialog is closed by
    // force.
    static constexpr int kPatience = 60; // ticks

    // A SetTimer callback must be a plain function, so the running script is reached through the
    // static current_.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (current_ != nullptr) {
            current_->Advance();
        }
    }
    // Ticks before the dialog is modal and visible run nothing, so steps cannot act on a dialog
    // that is not up, for example while a pop-up menu is still open.
    void Advance() {
        if (!dialog_.IsModal() || !IsWindowVisible(dialog_.Window())) {
            return; // not up yet, or a menu comes first
        }
        // At most one step per tick, so whatever a step posted is handled by the dialog's loop
        // before the next step looks at the result.
        if (next_ < steps_.size()) {
            steps_[next_++]();
        } else if (++idle_ == kPatience) {
            forced_ = true;
            PostMessageW(dialog_.Window(), WM_CLOSE, 0, 0);
        }
    }

    static inline ModalScript* current_ = nullptr;
    const win32::Win32LaunchEditor& dialog_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int idle_ = 0;
    bool forced_ = false;
    UINT_PTR timer_ = 0;
};

// What the keyboard posts to the focused control.
void PostKey(WPARAM key) {
    // The target is the control focused when this runs. Key down has repeat count 1; key up also
    // sets the previous-state and transition bits, 0xC0000001, as a real key release does.
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}
void PostAltKey(wchar_t letter) {
    // Bit 29 of lParam, the context code, marks Alt as held, so the dialog takes the letter as an
    // access key.
    PostMessageW(GetFocus(), WM_SYSCHAR, letter, static_cast<LPARAM>(0x20000001));
}
void PostText(std::wstring_view text) {
    // One WM_CHAR per UTF-16 unit, all posted to the control focused at the start.
    HWND focus = GetFocus();
    for (const wchar_t c : text) {
        PostMessageW(focus, WM_CHAR, c, 1);
    }
}

RECT ClientPlace(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // The window rectangle is in screen coordinates; mapping its two corners into the parent's
    // client coordinates gives the control's place inside the dialog.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class LaunchEditorWin32Test : public ::testing::Test {
protected:
    LaunchEditorWin32Test() {
        // The dialog is connected to the editor before anything can open it. Picking an item from
        // the console's launch menu calls list.Click with that item's index.
        dialog.Connect(editor);
        console.Move({6000, 4500, 3015, 630});
        console.Show();
        console.ConnectLaunchMenu(list, [this](int item) { list.Click(item); });
    }
    // Runs before the members are destroyed, handling messages still queued for their windows.
    ~LaunchEditorWin32Test() override { PumpMessages(); }

    void Store(int slot, std::string_view name, std::string_view path) {
        settings.SaveSetting(LaunchSection(slot), "Path", path);
        settings.SaveSetting(LaunchSection(slot), "Name", name);
    }
    std::string Stored(int slot, std::string_view key) const {
        return settings.GetSetting(LaunchSection(slot), key, "<missing>");
    }
    HWND Dialog() const { return dialog.Window(); }
    HWND Control(Id id) const { return dialog.Control(id); }

    win32::Win32ConsoleWindow console{GetModuleHandleW(nullptr), nullptr};
    // Declared after console, because the console's window is this dialog's owner.
    win32::Win32LaunchEditor dialog{GetModuleHandleW(nullptr), console.Window()};
    MemorySettingsStore settings;
    FakeMessageBoxes messages;
    win32::Win32Environment environment;
    FakeFileDialogPort fileDialog;
    CommandTable commands;
    PictureRef launchPicture;
    CompletionList completion{list, commands};
    LaunchList list{settings, messages, editor, [this] { completion.CompleteCommand(""); }};
    // The picture is read through a lambda each time it is needed, so a test can set launchPicture
    // after the fixture is built.
    LaunchEditor editor{dialog,     list,        settings,
                        fileDialog, environment, [this] { return launchPicture; }};
};

struct ControlRow {
    Id id;
    std::wstring caption;
    TwipsRect place;
};

TEST_F(LaunchEditorWin32Test, OpensModallyOverTheConsoleWithItsControlsInPlace) {
    // Places are in twips; the checks divide them by 15 to get pixels, for example 165 / 15 = 11
    // and 1335 / 15 = 89.
    const std::vector<ControlRow> rows = {
        {Id::kNameLabel, L"Launch &Name:", {165, 180, 1080, 270}},
        {Id::kNameBox, L"", {1335, 165, 2325, 270}},
        {Id::kPathLabel, L"Launch &Path:", {165, 525, 1080, 210}},
        {Id::kPathBox, L"", {1335, 510, 4260, 270}},
        {Id::kBrowseButton, L"...", {5625, 495, 270, 300}},
        {Id::kOkButton, L"&OK", {4200, 1005, 870, 390}},
        {Id::kCancelButton, L"&Cancel", {5160, 1005, 870, 390}},
        {Id::kRemoveButton, L"&Remove", {165, 1080, 750, 345}},
    };
    {
        // The one step checks the dialog while it is open: the console disabled, the name box
        // focused, the console as owner, a tool window so there is no taskbar button, and no
        // caption, border or frame.
        ModalScript script(dialog, {[&] {
                               EXPECT_FALSE(IsWindowEnabled(console.Window()));
                               EXPECT_EQ(GetFocus(), Control(Id::kNameBox));
                               EXPECT_EQ(WindowText(Dialog()), L"Edit Launch");
                               EXPECT_EQ(GetWindow(Dialog(), GW_OWNER), console.Window());
                               EXPECT_TRUE(GetWindowLongW(Dialog(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW)
                                   << "no taskbar button";
                               EXPECT_FALSE(GetWindowLongW(Dialog(), GWL_STYLE) &
                                            (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
                               PostKey(VK_ESCAPE);
                           }});
        // Runs the modal loop and returns only when the dialog closes, so the script's step runs
        // inside this call.
        list.NewLaunch("", "", LaunchEditing::ShowEditor);
    }
    EXPECT_FALSE(IsWindowVisible(Dialog()));
    EXPECT_TRUE(IsWindowEnabled(console.Window()));

    RECT own{};
    RECT owner{};
    GetWindowRect(Dialog(), &own);
    GetWindowRect(console.Window(), &owner);
    // 6225 / 15 = 415 pixels wide and 1575 / 15 = 105 pixels high.
    EXPECT_EQ(own.right - own.left, 6225 / 15);
    EXPECT_EQ(own.bottom - own.top, 1575 / 15);
    // Comparing the sums of opposite edges compares the two centres without halving; a tolerance
    // of 1 allows for an odd difference in widths.
    EXPECT_NEAR(own.left + own.right, owner.left + owner.right, 1) << "centred over the console";
    EXPECT_NEAR(own.top + own.bottom, owner.top + owner.bottom, 1);

    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.id);
        HWND control = Control(row.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(WindowText(control), row.caption);
        const RECT place = ClientPlace(control);
        EXPECT_EQ(place.left, row.place.left / 15);
        EXPECT_EQ(place.top, row.place.top / 15);
        EXPECT_EQ(place.right - place.left, row.place.width / 15);
        EXPECT_EQ(place.bottom - place.top, row.place.height / 15);
    }
    EXPECT_FALSE(GetWindowLongW(Control(Id::kNameBox), GWL_STYLE) & WS_BORDER);
    EXPECT_FALSE(GetWindowLongW(Control(Id::kNameBox), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Disabled because the editor was opened on a new launch, which has nothing to remove.
    EXPECT_FALSE(IsWindowEnabled(Control(Id::kRemoveButton))) << "a new launch";

    // Tab order, from the name box round to it again.
    EnableWindow(Control(Id::kRemoveButton), TRUE);
    // Remove was enabled by hand above, since GetNextDlgTabItem skips disabled controls. Seven
    // steps from the name box go round once and on to the path box again.
    std::vector<int> order;
    HWND at = Control(Id::kNameBox);
    for (int i = 0; i < 7; ++i) {
        at = GetNextDlgTabItem(Dialog(), at, FALSE);
        order.push_back(GetDlgCtrlID(at));
    }
    EXPECT_THAT(order,
                ElementsAre(Id::kPathBox, Id::kBrowseButton, Id::kOkButton, Id::kCancelButton,
                            Id::kRemoveButton, Id::kNameBox, Id::kPathBox));
}

TEST_F(LaunchEditorWin32Test, EnterStoresTheTypedLaunchOnceNameAndPathAreGiven) {
    // Slot 0 is taken, so the new launch is expected in slot 1.
    Store(0, "first", "first.exe");
    list.Load();
    {
        // Enter with no path leaves the dialog open; Alt+P from the browse button comes back to
        // the path box; only the second Enter, with name and path both given, stores the launch.
        ModalScript script(dialog, {
                                       [] { PostText(L"R&D calc"); },
                                       [] { PostKey(VK_RETURN); }, // no path yet: stays open
                                       [&] {
                                           EXPECT_TRUE(IsWindowVisible(Dialog()));
                                           PostAltKey(L'p'); // the path label's access key
                                       },
                                       [&] {
                                           EXPECT_EQ(GetFocus(), Control(Id::kPathBox));
                                           PostKey(VK_TAB);
                                       },
                                       [&] {
                                           EXPECT_EQ(GetFocus(), Control(Id::kBrowseButton));
                                           PostAltKey(L'p');
                                       },
                                       [&] {
                                           EXPECT_EQ(GetFocus(), Control(Id::kPathBox));
                                           PostText(L"calc.exe /x");
                                       },
                                       [] { PostKey(VK_RETURN); },
                                   });
        list.NewLaunch("", "", LaunchEditing::ShowEditor);
    }
    // The ampersand is kept as typed in the stored name and in the caption.
    EXPECT_EQ(Stored(1, "Name"), "R&D calc");
    EXPECT_EQ(Stored(1, "Path"), "calc.exe /x");
    EXPECT_EQ(list.Caption(1), "R&D calc");
    EXPECT_FALSE(IsWindowVisible(Dialog()));
    EXPECT_TRUE(IsWindowEnabled(console.Window()));
}

TEST_F(LaunchEditorWin32Test, EscCancelAndClosingTheWindowStoreNothing) {
    // Each row is a different way to cancel; before it, "changed" is typed into the focused name
    // box so that storing would show.
    const std::vector<std::pair<const char*, std::function<void()>>> rows = {
        {"Esc", [] { PostKey(VK_ESCAPE); }},
        {"Alt+C", [] { PostAltKey(L'c'); }},
        {"closing", [this] { PostMessageW(Dialog(), WM_CLOSE, 0, 0); }},
    };
    Store(0, "notes", "notepad.exe");
    list.Load();
    for (const auto& [how, cancel] : rows) {
        SCOPED_TRACE(how);
        {
            ModalScript script(dialog, {[] { PostText(L"changed"); }, cancel});
            // Opens the editor on the existing launch in slot 0.
            list.Click(0);
        }
        EXPECT_FALSE(IsWindowVisible(Dialog()));
        EXPECT_EQ(Stored(0, "Name"), "notes");
        // No launch was added to slot 1 either.
        EXPECT_EQ(Stored(1, "Path"), "<missing>");
    }
}

TEST_F(LaunchEditorWin32Test, RemoveShiftsTheLaunchesAboveDown) {
    Store(0, "a", "a.exe");
    Store(1, "b", "b.exe");
    Store(2, "c", "c.exe");
    list.Load();
    {
        // The editor is filled with slot 0's launch, and Remove is enabled because the launch
        // exists.
        ModalScript script(dialog, {[&] {
                               EXPECT_TRUE(IsWindowEnabled(Control(Id::kRemoveButton)));
                               EXPECT_EQ(WindowText(Control(Id::kNameBox)), L"a");
                               EXPECT_EQ(WindowText(Control(Id::kPathBox)), L"a.exe");
                               PostAltKey(L'r');
                           }});
        list.Click(0);
    }
    // b and c move down one slot each, slot 2 is left with neither key, and the next free slot
    // becomes 2.
    EXPECT_EQ(Stored(0, "Name"), "b");
    EXPECT_EQ(Stored(0, "Path"), "b.exe");
    EXPECT_EQ(Stored(1, "Name"), "c");
    EXPECT_EQ(Stored(2, "Path"), "<missing>");
    EXPECT_EQ(Stored(2, "Name"), "<missing>");
    EXPECT_EQ(list.nextLaunch(), 2);
}

TEST_F(LaunchEditorWin32Test, TheOutlineIsThePicturesNonMagentaPixels) {
    // Smaller than the dialog: the background fills the rest and stays.
    constexpr int kWidth = 40;
    constexpr int kHeight = 20;
    auto picture = std::make_shared<Picture>();
    picture->width = kWidth;
    picture->height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Key pixels form the triangle x + y < 6, that is 1 + 2 + 3 + 4 + 5 + 6 = 21 pixels,
            // and a 5 by 4 block at x 20 to 24, y 5 to 8, 20 pixels, giving the 41 checked below.
            const bool key = x + y < 6 || (x >= 20 && x < 25 && y >= 5 && y < 9);
            picture->pixels.push_back(key ? PixelOf(kKeyColour) : 0x336699);
        }
    }
    launchPicture = picture;
    {
        ModalScript script(dialog, {[] { PostKey(VK_ESCAPE); }});
        list.NewLaunch("", "", LaunchEditing::ShowEditor);
    }
    // An empty region to receive a copy of the window's region; GetWindowRgn returns ERROR if the
    // window has none.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(Dialog(), region), ERROR);
    const PixelView image = dialog.PersistentImage();
    EXPECT_EQ(image.width, 6225 / 15);
    int cut = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Pixels outside the 40 by 20 picture never count as key, so they must all stay inside
            // the region.
            const bool key =
                x < kWidth && y < kHeight && picture->pixels[y * kWidth + x] == PixelOf(kKeyColour);
            cut += key ? 1 : 0;
            EXPECT_EQ(PtInRegion(region, x, y) != 0, !key) << x << ", " << y;
        }
    }
    DeleteObject(region);
    EXPECT_EQ(cut, 21 + 20);
}

TEST_F(LaunchEditorWin32Test, DraggingTheBackgroundMovesTheDialog) {
    RECT before{};
    RECT after{};
    {
        // SendMessageW is synchronous, so the rectangle read right after the button is released
        // already shows the move.
        ModalScript script(
            dialog, {[&] {
                GetWindowRect(Dialog(), &before);
                // Right of the name box, above the buttons.
                SendMessageW(Dialog(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 10));
                SendMessageW(Dialog(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(330, 30));
                SendMessageW(Dialog(), WM_LBUTTONUP, 0, MAKELPARAM(330, 30));
                GetWindowRect(Dialog(), &after);
                PostKey(VK_ESCAPE);
            }});
        list.NewLaunch("", "", LaunchEditing::ShowEditor);
    }
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
}

// The pop-up menu runs its own loop: a timer there reads it and picks the
// second launch with the keyboard.
std::vector<std::wstring>* menuCaptions = nullptr;
// "#32768" is the system's window class for menus. Up to 40 ticks, about two seconds, are spent
// waiting for the menu; then the timer is killed, the counter is reset for later use, and without
// a menu nothing is done.
void CALLBACK PickSecondItem(HWND, UINT, UINT_PTR timer, DWORD) {
    static int ticks = 0;
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (menuWindow == nullptr && ++ticks < 40) {
        return;
    }
    KillTimer(nullptr, timer);
    ticks = 0;
    if (menuWindow == nullptr) {
        return;
    }
    // MN_GETHMENU gives the menu handle behind the menu window, so the items can be read by
    // position.
    auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t caption[64] = {};
        // Captions longer than 63 characters are cut off.
        GetMenuStringW(menu, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
        menuCaptions->emplace_back(caption);
    }
    // With no item highlighted, two Down presses reach the second item and Enter picks it.
    PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(LaunchEditorWin32Test, PickingALaunchFromTheMenuOpensTheEditorOnIt) {
    Store(0, "calc", "calc.exe");
    Store(1, "notes", "notepad.exe");
    list.Load();
    std::vector<std::wstring> captions;
    menuCaptions = &captions;
    std::wstring name;
    std::wstring path;
    {
        ModalScript script(dialog, {[&] {
                               name = WindowText(Control(Id::kNameBox));
                               path = WindowText(Control(Id::kPathBox));
                               EXPECT_TRUE(IsWindowEnabled(Control(Id::kRemoveButton)));
                               PostKey(VK_ESCAPE);
                           }});
        // The timer must be started first, because PopUpLaunchMenu stays in the menu's loop until
        // an item is picked; the pick then opens the editor, where the script runs its step.
        SetTimer(nullptr, 0, 50, &PickSecondItem);
        console.PopUpLaunchMenu(0, 0);
    }
    EXPECT_THAT(captions, ElementsAre(L"calc", L"notes"));
    EXPECT_EQ(name, L"notes");
    EXPECT_EQ(path, L"notepad.exe");
}

} // namespace
} // namespace brindlecot::test
