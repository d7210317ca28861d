#pragma once

#include "platform/clock.h"
#include "platform/console_view.h"
#include "platform/environment.h"
#include "platform/log_viewer.h"
#include "platform/message_boxes.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

#include <map>
#include <string>
#include <utility>

// The null front end: every port answers safely and changes nothing outside
// the process. Settings live in memory for the life of the process.
namespace brindlecot::null {

class NullSettingsStore final : public SettingsStore {
public:
    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override;
    void SaveSetting(std::string_view section, std::string_view key,
                     std::string_view value) override;
    void DeleteSetting(std::string_view section, std::string_view key) override;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

class NullShell final : public Shell {
public:
    ShellResult Execute(std::string_view, std::string_view) override { return {}; }
    ShellResult Find() override { return {}; }
    ShellResult ExitSystem(SystemExit) override { return {}; }
};

class NullMessageBoxes final : public MessageBoxes {
public:
    Choice Show(std::string_view, Buttons buttons, BoxIcon, std::string_view) override;
};

class NullBeeper final : public Beeper {
public:
    void Beep() override {}
};

class NullClock final : public Clock {
public:
    std::string ShortDate() const override { return {}; }
    std::string TimeText() const override { return {}; }
};

class NullEnvironment final : public Environment {
public:
    std::string ProgramFolder() const override { return "."; }
    std::string CommandLine() const override { return {}; }
    Version ProgramVersion() const override;
    char PathSeparator() const override { return '/'; }
    double TwipsPerPixelX() const override { return 15.0; }
    double TwipsPerPixelY() const override { return 15.0; }
    char DecimalSeparator() const override { return '.'; }
    std::string TextEditor() const override { return {}; }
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
    TextBox& CommandBox() override { return box_; }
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

} // namespace brindlecot::null
