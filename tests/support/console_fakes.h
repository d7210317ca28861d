/*
 * Recording fakes for the ports and parts the console talks to: most overrides push their
 * arguments onto a public vector or bump a counter, and answer with a value the test sets
 * beforehand in a public field. Several fakes also take a std::function hook (whileShown,
 * whileEditing, whileLoading, onLoad) that runs inside the call, so a test can act while a box,
 * dialog or load is in progress. FakeConsoleView also draws its persistent image over a background
 * so a shape scan reads real pixels, and logs the order of its window calls in windowCalls.
 */
#pragma once

#include "commands/help_pages.h"
#include "launch/launch_menu.h"
#include "ports/clock.h"
#include "ports/console_view.h"
#include "ports/environment.h"
#include "ports/log_viewer.h"
#include "ports/message_boxes.h"
#include "ports/shell.h"
#include "ports/tray_icon.h"
#include "skin/skin_control.h"
#include "support/fake_text_box.h"
#include "support/persistent_image.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Recording fakes of the ports and parts the console talks to.
namespace brindlecot::test {

// Defaulted equality lets a test compare recorded runs against expected calls with EXPECT_EQ.
struct ShellCall {
    std::string program;
    std::string parameters;
    friend bool operator==(const ShellCall&, const ShellCall&) = default;
};

class FakeShell final : public Shell {
public:
    std::vector<ShellCall> runs;
    int finds = 0;
    std::vector<SystemExit> exits;
    ShellResult answer; // what every call reports

    // The string_view arguments are copied into owned strings so the record outlives the caller's
    // buffers.
    ShellResult Execute(std::string_view program, std::string_view parameters) override {
        runs.push_back({std::string(program), std::string(parameters)});
        return answer;
    }
    ShellResult Find() override {
        ++finds;
        return answer;
    }
    // Execute, Find and ExitSystem all answer the same `answer`; only the record kept differs.
    ShellResult ExitSystem(SystemExit how) override {
        exits.push_back(how);
        return answer;
    }
};

struct ShownBox {
    std::string text;
    Buttons buttons;
    BoxIcon icon;
    std::string title;
};

class FakeMessageBoxes final : public MessageBoxes {
public:
    std::vector<ShownBox> shown;
    std::deque<Choice> answers; // taken in order; Ok, or No/Cancel, when empty
    std::function<void()> whileShown;

    // The box is recorded before whileShown runs, so the hook can already see it in `shown`.
    // Queued answers come first; with none left, Ok buttons answer Ok, YesNo answers No and any
    // other button set answers Cancel.
    Choice Show(std::string_view text, Buttons buttons, BoxIcon icon,
                std::string_view title) override {
        shown.push_back({std::string(text), buttons, icon, std::string(title)});
        if (whileShown) {
            whileShown();
        }
        if (!answers.empty()) {
            const Choice answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::Ok      ? Choice::Ok
               : buttons == Buttons::YesNo ? Choice::No
                                           : Choice::Cancel;
    }
};

class FakeBeeper final : public Beeper {
public:
    int beeps = 0;
    void Beep() override { ++beeps; }
};

class FakeClock final : public Clock {
public:
    // Fixed texts so tests can match the date and time the console writes out exactly.
    std::string date = "11/12/2001";
    std::string time = "10:03:15 PM";
    std::string ShortDate() const override { return date; }
    std::string TimeText() const override { return time; }
};

class FakeEnvironment final : public Environment {
public:
    std::string folder = "C:\\Program Files\\Brindlecot";
    std::string commandLine;
    Version version{0, 18, 3};
    char separator = '\\';
    char decimalSeparator = '.';
    std::string root = "C:\\";
    std::string editor = "notepad.exe";
    std::map<std::string, std::string> variables = {{"SystemRoot", "C:\\Windows"}};
    std::vector<TwipsRect> workAreas = {{0, 0, 19200, 15360}}; // 1280 x 1024 pixels

    std::string ProgramFolder() const override { return folder; }
    std::string CommandLine() const override { return commandLine; }
    Version ProgramVersion() const override { return version; }
    char PathSeparator() const override { return separator; }
    char DecimalSeparator() const override { return decimalSeparator; }
    std::string RootFolder() const override { return root; }
    std::string TextEditor() const override { return editor; }
    std::vector<TwipsRect> WorkAreas() const override { return workAreas; }
    // Replaces each "%NAME%" of `variables`, nothing else.
    std::string ExpandVariables(std::string_view text) const override {
        std::string expanded(text);
        for (const auto& [name, value] : variables) {
            const std::string reference = "%" + name + "%";
            // Searching resumes past the inserted value, so a value that contains its own
            // reference is not expanded again: "%SystemRoot%" becomes "C:\Windows" and the next
            // search starts 10 characters on. Names are visited in map order, so a reference
            // brought in by a value is expanded only when its name sorts later.
            for (auto at = expanded.find(reference); at != std::string::npos;
                 at = expanded.find(reference, at + value.size())) {
                expanded.replace(at, reference.size(), value);
            }
        }
        return expanded;
    }
};

// A console window that records what it is told. Its persistent image is
// drawn like a real one (see DrawPersistentImage), over a grey background,
// at `pixelsPerInch`.
class FakeConsoleView final : public ConsoleView {
public:
    // Shows wherever the picture does not cover the window, so the scan finds no key colour there.
    static constexpr Colour kBackground = 0xC0C0C0;
    // How much the persistent image covers: the whole window, as a real
    // one, or only the picture, beyond which the scan sees no key colour
    // either, for windows too large to draw.
    enum class ImageExtent { Window, Picture };

    FakeTextBox box;
    ImageExtent imageExtent = ImageExtent::Window;
    // At the default resolution the shape tests expect these 3015 x 465 twips to scan as 201 x 31
    // pixels.
    TwipsRect bounds{3000, 3000, 3015, 465};
    TwipsRect boxBounds{255, 120, 2340, 330};
    int pixelsPerInch = kDesignDpi;
    PictureRef picture;
    // The last outline passed to SetShape; `shapes` counts how many times it was set.
    std::vector<PixelRect> shape;
    int shapes = 0;
    bool visible = false;
    WindowState state = WindowState::Normal;
    Visibility boxVisibility = Visibility::Shown;
    // Unset until the console first sets them.
    std::optional<Colour> boxBackColour;
    std::optional<Colour> boxTextColour;
    std::optional<std::string> boxFontName;
    std::optional<double> boxFontSize;
    std::optional<bool> boxBold;
    // Minimize, Hide, Restore, Focus, Close and the other counters count calls only; apart from
    // state and visibility, they change nothing else in the fake.
    int minimized = 0;
    std::vector<TaskbarEntry> taskbarEntries; // as set, in order
    int hidden = 0;
    int restored = 0;
    int focused = 0;
    bool active = false;
    bool modalWindow = false;
    int modalActivations = 0;
    int closed = 0;
    int otherWindowsClosed = 0;
    std::vector<ZOrder> zOrders;
    std::vector<std::pair<int, int>> popUps;
    std::vector<TwipsRect> moves;
    WindowPlacing placedBy = WindowPlacing::Program;
    int pointerMoves = 0; // desktop moves asked for
    // "Hide", "Show", "SetPicture", "Move" and "SetShape", in order.
    std::vector<std::string> windowCalls;

    void SetPicture(PictureRef newPicture) override {
        picture = std::move(newPicture);
        windowCalls.emplace_back("SetPicture");
    }
    PictureRef CurrentPicture() const override { return picture; }
    // With the Picture extent the picture's own pixels are returned, or an empty view without a
    // picture; otherwise the picture is drawn over kBackground at the window's bounds and
    // resolution. image_ is mutable so this const method can draw into it.
    PixelView PersistentImage() const override {
        if (imageExtent == ImageExtent::Picture) {
            return picture ? picture->View() : PixelView{};
        }
        return DrawPersistentImage(picture, bounds, pixelsPerInch, kBackground, image_);
    }
    int PixelsPerInch() const override { return pixelsPerInch; }
    TwipsRect Bounds() const override { return bounds; }
    void Move(const TwipsRect& newBounds) override {
        bounds = newBounds;
        moves.push_back(newBounds);
        windowCalls.emplace_back("Move");
    }
    WindowPlacing PlacedBy() const override { return placedBy; }
    void MoveWithPointer() override { ++pointerMoves; }
    // The span does not own its rectangles, so they are copied into `shape`.
    void SetShape(std::span<const PixelRect> outline) override {
        shape.assign(outline.begin(), outline.end());
        ++shapes;
        windowCalls.emplace_back("SetShape");
    }
    void Show() override {
        visible = true;
        windowCalls.emplace_back("Show");
    }
    void Hide() override {
        visible = false;
        ++hidden;
        windowCalls.emplace_back("Hide");
    }

    TextBox& CommandBox() override { return box; }
    TwipsRect CommandBoxBounds() const override { return boxBounds; }
    void MoveCommandBox(const TwipsRect& newBounds) override { boxBounds = newBounds; }
    void SetCommandBoxVisibility(Visibility visibility) override { boxVisibility = visibility; }
    void SetCommandBoxBackColour(Colour colour) override { boxBackColour = colour; }
    void SetCommandBoxTextColour(Colour colour) override { boxTextColour = colour; }
    // A font without points keeps the previous size, while the name and boldness are replaced on
    // every call.
    void SetCommandBoxFont(const BoxFont& font) override {
        boxFontName = font.name;
        if (font.points) {
            boxFontSize = font.points;
        }
        boxBold = font.bold;
    }

    WindowState State() const override { return state; }
    void Minimize() override {
        state = WindowState::Minimized;
        ++minimized;
    }
    // Restoring also makes the window visible, unlike Minimize, which leaves `visible` as it was.
    void Restore() override {
        state = WindowState::Normal;
        visible = true;
        ++restored;
    }
    void SetTaskbarEntry(TaskbarEntry entry) override { taskbarEntries.push_back(entry); }
    void Focus() override { ++focused; }
    bool IsActive() const override { return active; }
    bool HasModalWindow() const override { return modalWindow; }
    void ActivateModalWindow() override { ++modalActivations; }
    void Close() override { ++closed; }
    void CloseOtherWindows() override { ++otherWindowsClosed; }
    void SetZOrder(ZOrder order) override { zOrders.push_back(order); }
    void PopUpLaunchMenu(int x, int y) override { popUps.emplace_back(x, y); }
    // Fixed handle and message values let a test check that the console passes them on, for
    // example to the tray's Initialize.
    std::uintptr_t Handle() const override { return 0x1234; }
    std::uintptr_t IconHandle() const override { return 0x5678; }
    std::uint32_t TrayCallbackMessage() const override { return 0x8001; }

private:
    mutable std::vector<Pixel> image_;
};

class FakeLogViewer final : public LogViewer {
public:
    std::vector<std::string> shown;
    void ShowLog(std::string_view text) override { shown.emplace_back(text); }
};

struct NewLaunchCall {
    std::string name;
    std::string path;
    LaunchEditing editing;
};

// Captions as the real menu has them: "<empty>" alone while no launch exists.
class FakeLaunchMenu final : public LaunchMenu {
public:
    std::vector<std::string> names;
    std::vector<NewLaunchCall> added;
    std::function<void()> whileEditing;
    std::function<void()> onLoad;
    int loads = 0;

    void Load() override {
        ++loads;
        if (onLoad) {
            onLoad();
        }
    }
    // With no names the menu still has one item, the "<empty>" placeholder, so the count is 1, not
    // 0.
    int ItemCount() const override { return names.empty() ? 1 : static_cast<int>(names.size()); }
    std::string Caption(int item) const override {
        return names.empty() ? "<empty>" : names.at(static_cast<std::size_t>(item));
    }
    // The third field is false only for the placeholder item.
    LaunchMenuItem Item(int item) const override { return {Caption(item), true, !names.empty()}; }
    // The call is recorded before whileEditing runs, so the hook can already see it in `added`.
    void NewLaunch(std::string_view sName, std::string_view sPath, LaunchEditing editing) override {
        added.push_back({std::string(sName), std::string(sPath), editing});
        if (whileEditing) {
            whileEditing();
        }
    }
};

class FakeSkin final : public SkinControl {
public:
    int loads = 0;
    int abouts = 0;
    std::vector<bool> hides;
    std::function<void()> whileLoading;
    PictureRef hiddenPicture;
    SkinLoad outcome = SkinLoad::Loaded;
    std::vector<Placement> placements;

    // Records the placement, runs whileLoading while the load is in progress, then reports the
    // preset outcome.
    SkinLoad InitSkin(Placement placement) override {
        ++loads;
        placements.push_back(placement);
        if (whileLoading) {
            whileLoading();
        }
        return outcome;
    }
    PictureRef HiddenPicture() const override { return hiddenPicture; }
    void aboutSkin() override { ++abouts; }
    void setHide(bool bHide) override { hides.push_back(bHide); }
};

class FakeHelpPages final : public HelpPages {
public:
    std::vector<std::string> opened;
    void OpenHelpPage(std::string_view sPath) override { opened.emplace_back(sPath); }
};

class FakeTray final : public TrayIcon {
public:
    std::vector<bool> shows; // true: ShowIcon, false: HideIcon
    std::uintptr_t window = 0;
    std::string tip;
    std::uint32_t callbackMessage = 0;
    bool shown = false;
    bool refuse = false; // ShowIcon fails: no notification area
    int areasCreated = 0;

    void Initialize(std::uintptr_t hWnd, std::uintptr_t, std::string_view sTip,
                    std::uint32_t uCallbackMessage) override {
        window = hWnd;
        tip = sTip;
        callbackMessage = uCallbackMessage;
    }
    // Each attempt is recorded even when refused; `shown` follows `refuse`.
    bool ShowIcon() override {
        shows.push_back(true);
        shown = !refuse;
        return shown;
    }
    bool HideIcon() override {
        shows.push_back(false);
        shown = false;
        return true;
    }
    bool Visible() const override { return shown; }
    // Counts the call, then reports whether the icon is currently shown (the comma operator yields
    // `shown`).
    bool NotificationAreaCreated() override { return ++areasCreated, shown; }
};

} // namespace brindlecot::test
