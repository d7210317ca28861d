/*
 * Implements the platform ports with fixed answers. Most methods do nothing or return empty
 * values. NullTextBox and NullConsoleView keep what is set on them so that it reads back.
 * NullMessageBoxes declines every question and may echo it to a stream. NullLaunchMenu shows one
 * placeholder item and holds a completion list only by reference.
 */
#pragma once

#include "commands/help_pages.h"
#include "console/completion.h"
#include "launch/launch_menu.h"
#include "ports/clock.h"
#include "ports/console_view.h"
#include "ports/environment.h"
#include "ports/file_dialog.h"
#include "ports/file_lookup.h"
#include "ports/log_viewer.h"
#include "ports/message_boxes.h"
#include "ports/notify_icon.h"
#include "ports/shell.h"
#include "ports/timer.h"
#include "ports/user_files.h"
#include "skin/skin_control.h"

#include <ostream>
#include <span>
#include <string>
#include <utility>

// The null front end: every port answers safely and changes nothing outside
// the process. Message boxes may be echoed to a stream, which makes a
// headless console that is useful in tests and scripts.
namespace brindlecot::null {

class NullShell final : public Shell {
public:
    // Every call returns a default ShellResult; nothing is run.
    ShellResult Execute(std::string_view, std::string_view) override { return {}; }
    ShellResult Find() override { return {}; }
    ShellResult ExitSystem(SystemExit) override { return {}; }
};

class NullMessageBoxes final : public MessageBoxes {
public:
    // With no stream, the boxes stay silent.
    explicit NullMessageBoxes(std::ostream* echo = nullptr) : echo_(echo) {}
    Choice Show(std::string_view text, Buttons buttons, BoxIcon, std::string_view) override;

private:
    std::ostream* echo_;
};

class NullBeeper final : public Beeper {
public:
    void Beep() override {}
};

class NullClock final : public Clock {
public:
    // Both return empty text.
    std::string ShortDate() const override { return {}; }
    std::string TimeText() const override { return {}; }
};

class NullEnvironment final : public Environment {
public:
    // Fixed answers: the current folder as the program folder, '/' for paths and for the root, and
    // '.' for decimals.
    std::string ProgramFolder() const override { return "."; }
    std::string CommandLine() const override { return {}; }
    Version ProgramVersion() const override;
    char PathSeparator() const override { return '/'; }
    char DecimalSeparator() const override { return '.'; }
    std::string RootFolder() const override { return "/"; }
    std::string TextEditor() const override { return {}; }
    // Variables are left unexpanded: the text comes back as given.
    std::string ExpandVariables(std::string_view text) const override { return std::string(text); }
    std::vector<TwipsRect> WorkAreas() const override { return {}; }
};

class NullFileLookup final : public FileLookup {
public:
    // No path counts as an ordinary file.
    bool IsOrdinaryFile(std::string_view) const override { return false; }
    std::string Locate(std::string_view folder, std::string_view name) const override {
        // Joins without a separator: folder "a/" and name "b" give "a/b", while folder "a" gives
        // "ab".
        return std::string(folder) + std::string(name);
    }
};

// No folder of the user's: the alias file is the one beside the program.
class NullUserFiles final : public UserFiles {
public:
    std::string Folder() const override { return {}; }
    std::string CopyToNewFile(std::string_view, std::string_view) override {
        // No file is copied; this text is returned for any input.
        return "there is no folder for your files";
    }
};

// No event loop to call back from: what waits for later is written when the
// console closes.
class NullTimer final : public Timer {
public:
    // The callback is dropped and never runs.
    void Start(std::chrono::milliseconds, std::function<void()>) override {}
    void Stop() override {}
};

class NullTextBox final : public TextBox {
public:
    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override;
    int SelStart() const override { return selStart_; }
    int SelLength() const override { return selLength_; }
    void Select(int start, int length) override;

private:
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
};

class NullConsoleView final : public ConsoleView {
public:
    // The picture and bounds are stored so that they read back; most of the other window calls
    // below do nothing.
    void SetPicture(PictureRef picture) override { picture_ = std::move(picture); }
    PictureRef CurrentPicture() const override { return picture_; }
    PixelView PersistentImage() const override { return {}; }
    // Reports the design resolution.
    int PixelsPerInch() const override { return kDesignDpi; }
    TwipsRect Bounds() const override { return bounds_; }
    void Move(const TwipsRect& bounds) override { bounds_ = bounds; }
    WindowPlacing PlacedBy() const override { return WindowPlacing::Program; }
    void MoveWithPointer() override {}
    void SetShape(std::span<const PixelRect>) override {}
    void Show() override {}
    void Hide() override {}

    // One box lives as long as the view, so its text and selection persist between calls.
    TextBox& CommandBox() override { return box_; }
    TwipsRect CommandBoxBounds() const override { return {}; }
    void MoveCommandBox(const TwipsRect&) override {}
    void SetCommandBoxVisibility(Visibility) override {}
    void SetCommandBoxBackColour(Colour) override {}
    void SetCommandBoxTextColour(Colour) override {}
    void SetCommandBoxFont(const BoxFont&) override {}

    WindowState State() const override { return WindowState::Normal; }
    void Minimize() override {}
    void Restore() override {}
    void SetTaskbarEntry(TaskbarEntry) override {}
    void Focus() override {}
    // Never reports itself active or holding a modal window.
    bool IsActive() const override { return false; }
    bool HasModalWindow() const override { return false; }
    void ActivateModalWindow() override {}
    void Close() override {}
    void CloseOtherWindows() override {}
    void SetZOrder(ZOrder) override {}
    void PopUpLaunchMenu(int, int) override {}
    // There are no native handles: both are 0.
    std::uintptr_t Handle() const override { return 0; }
    std::uintptr_t IconHandle() const override { return 0; }
    std::uint32_t TrayCallbackMessage() const override { return 0; }

private:
    NullTextBox box_;
    PictureRef picture_;
    // Bounds read back this rectangle until Move replaces it.
    TwipsRect bounds_{0, 0, 3015, 465};
};

class NullLogViewer final : public LogViewer {
public:
    void ShowLog(std::string_view) override {}
};

// The user cancels every file dialog.
class NullFileDialogPort final : public FileDialogPort {
public:
    // Both leave the record untouched.
    void RunOpen(FileDialogRecord&) override {}
    void RunSave(FileDialogRecord&) override {}
};

class NullNotifyIconShell final : public NotifyIconShell {
public:
    // The size of the record type that this shell takes.
    std::uint32_t RecordSize() const override { return sizeof(NotifyIconRecord); }
    // Every notification reports success, and LastError stays 0.
    bool NotifyIcon(NotifyMessage, const NotifyIconRecord&) override { return true; }
    std::uint32_t LastError() const override { return 0; }
};

// An empty launch list: the menu's only item is the "<empty>" placeholder.
class NullLaunchMenu final : public LaunchMenu {
public:
    // The completion list is held by reference and must outlive the menu.
    explicit NullLaunchMenu(CompletionList& completion) : completion_(completion) {}
    // Loading only hands an empty command to the completion list.
    void Load() override { completion_.CompleteCommand(""); }
    int ItemCount() const override { return 1; }
    // Any index gets the placeholder caption.
    std::string Caption(int) const override { return "<empty>"; }
    // Only index 0 gets true in the item's second field; the third is always false.
    LaunchMenuItem Item(int item) const override { return {Caption(item), item == 0, false}; }
    void NewLaunch(std::string_view, std::string_view, LaunchEditing) override {}

private:
    CompletionList& completion_;
};

class NullSkin final : public SkinControl {
public:
    // Reports a loaded skin without loading one.
    SkinLoad InitSkin(Placement) override { return SkinLoad::Loaded; }
    void aboutSkin() override {}
    void setHide(bool) override {}
    // There is no hidden picture: an empty PictureRef is returned.
    PictureRef HiddenPicture() const override { return {}; }
};

class NullHelpPages final : public HelpPages {
public:
    void OpenHelpPage(std::string_view) override {}
};

} // namespace brindlecot::null
