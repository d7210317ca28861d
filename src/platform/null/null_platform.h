/*
 * Null versions of every port the core uses, for running without a desktop. Each answers with
 * fixed or empty values or does nothing. The settings store and the text box keep state in memory,
 * and the notify-icon shell reports every call as successful. The core can therefore run its usual
 * paths without anything outside the process changing.
 */
#pragma once

#include "commands/help_pages.h"
#include "launch/launch_menu.h"
#include "platform/clock.h"
#include "platform/console_view.h"
#include "platform/environment.h"
#include "platform/file_dialog.h"
#include "platform/log_viewer.h"
#include "platform/message_boxes.h"
#include "platform/notify_icon.h"
#include "platform/shell.h"
#include "skin/skin_control.h"

#include <ostream>
#include <string>

// The null front end: every port answers safely and changes nothing outside
// the process. Message boxes may be echoed to a stream, which makes a
// headless console that is useful in tests and scripts.
namespace brindlecot::null {

// Every request returns a default ShellResult without running anything.
class NullShell final : public Shell {
public:
    ShellResult Execute(std::string_view, std::string_view) override { return {}; }
    ShellResult Find() override { return {}; }
    ShellResult ExitSystem(SystemExit) override { return {}; }
};

class NullMessageBoxes final : public MessageBoxes {
public:
    // The stream pointer is kept as given; nullptr by default.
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
    // Both texts are always empty.
    std::string ShortDate() const override { return {}; }
    std::string TimeText() const override { return {}; }
};

class NullEnvironment final : public Environment {
public:
    // The program folder is the current directory.
    std::string ProgramFolder() const override { return "."; }
    std::string CommandLine() const override { return {}; }
    Version ProgramVersion() const override;
    // The separator is '/', which file dialogs and the launch editor split paths on.
    char PathSeparator() const override { return '/'; }
    // 15 twips per pixel on both axes; example: 100 pixels are 1500 twips.
    double TwipsPerPixelX() const override { return 15.0; }
    double TwipsPerPixelY() const override { return 15.0; }
    char DecimalSeparator() const override { return '.'; }
    // No text editor is named.
    std::string TextEditor() const override { return {}; }
};

class NullTextBox final : public TextBox {
public:
    std::string Text() const override { return text_; }
    // Setting text also moves the selection; see the source file.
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
    // The same box_ each time, so text set through it can be read back.
    TextBox& CommandBox() override { return box_; }
    // An all-zero rectangle.
    TwipsRect CommandBoxBounds() const override { return {}; }
    void Minimize() override {}
    void Hide() override {}
    void Close() override {}
    void SetZOrder(ZOrder) override {}
    void PopUpLaunchMenu(int, int) override {}

private:
    NullTextBox box_;
};

class NullLogViewer final : public LogViewer {
public:
    void ShowLog(std::string_view) override {}
};

// The user cancels every file dialog.
class NullFileDialogPort final : public FileDialogPort {
public:
    // Both leave the record as they got it.
    void RunOpen(FileDialogRecord&) override {}
    void RunSave(FileDialogRecord&) override {}
};

class NullNotifyIconShell final : public NotifyIconShell {
public:
    // Every call succeeds, so CSystrayIcon's error handler never runs and its shown flag follows
    // each call; LastError is always 0.
    std::uint32_t RecordSize() const override { return sizeof(NotifyIconRecord); }
    bool NotifyIcon(NotifyMessage, const NotifyIconRecord&) override { return true; }
    std::uint32_t LastError() const override { return 0; }
};

// An empty launch list: the menu's only item is the "<empty>" placeholder.
class NullLaunchMenu final : public LaunchMenu {
public:
    // The count matches the placeholder; Caption ignores its index, so any index reads "<empty>".
    int ItemCount() const override { return 1; }
    std::string Caption(int) const override { return "<empty>"; }
    void NewLaunch(std::string_view, std::string_view, LaunchEditing) override {}
};

class NullSkin final : public SkinControl {
public:
    // Skin requests do nothing.
    void InitSkin() override {}
    void aboutSkin() override {}
    void setHide(bool) override {}
};

class NullHelpPages final : public HelpPages {
public:
    // No page is opened.
    void OpenHelpPage(std::string_view) override {}
};

} // namespace brindlecot::null
