#include "base/utf8.h"
#include "commands/command_table.h"
#include "commands/expression.h"
#include "console/command_line.h"
#include "console/completion.h"
#include "console/console.h"
#include "console/stored_history.h"
#include "console/stored_values.h"
#include "launch/launch_menu.h"
#include "ports/clock.h"
#include "ports/console_view.h"
#include "ports/environment.h"
#include "ports/message_boxes.h"
#include "ports/settings_store.h"

#include <string>

namespace brindlecot {

// A line that changes a switch has it written soon after.
void Console::ExecuteCommand() {
    const std::uint32_t switches = SwitchValues();
    RunTypedLine();
    if (SwitchValues() != switches) {
        SaveSoon();
    }
}

void Console::RunTypedLine() {
    TextBox& box = ports_.view.CommandBox();
    const std::string line = box.Text();
    if (line.empty()) {
        return;
    }
    if (state_.LogCommands) {
        state_.CommandLog +=
            ports_.clock.ShortDate() + " - " + ports_.clock.TimeText() + " -- " + line + "\r\n";
    }
    state_.PushHistory(line);
    // Before the line runs: it may close the console.
    if (state_.keepHistory) {
        StoreHistory(ports_.settings, state_.History);
    }

    Run run;
    if (RunBuiltIns(line, run) == Flow::Stop) {
        return;
    }
    if (!run.handled) {
        MatchLaunch(line, run);
    }
    if (!run.handled) {
        MatchApplication(line, run);
    }
    if (!run.handled) {
        MatchRequests(line, run);
    }
    if (EvaluateExpression(line, run) == Flow::Stop) {
        return;
    }
    if (!run.handled) {
        run.runLine = line;
    }
    if (run.application && OpenApplication(*run.application) == Flow::Stop) {
        return;
    }
    if (!run.runLine.empty() && RunInShell(run.runLine) == Flow::Stop) {
        return;
    }
    box.SetText("");
}

// The built-ins' own order is the order of comparing: when two share a word,
// the earlier one runs.
Console::Flow Console::RunBuiltIns(const std::string& line, Run& run) {
    for (int i = 0; i < kBuiltInCount; ++i) {
        const auto builtIn = static_cast<BuiltIn>(i);
        if (line == parts_.commands.Word(builtIn)) {
            run.handled = true;
            return RunBuiltIn(builtIn, run);
        }
    }
    return Flow::Continue;
}

// The first character is not examined: "!calc", "#calc", "xcalc" and "§calc"
// all run the launch named calc.
void Console::MatchLaunch(const std::string& line, Run& run) {
    const std::string_view name = std::string_view(line).substr(Utf8NextCharacter(line, 0));
    const int items = parts_.launches.ItemCount();
    for (int i = 0; i < items; ++i) {
        if (parts_.launches.Caption(i) == name) {
            run.runLine = ports_.settings.GetSetting("Launch" + std::to_string(i), "Path",
                                                     ports_.environment.RootFolder());
            run.handled = true;
            return;
        }
    }
}

// Unlike a launch, an application's word keeps its "!": with letter case
// ignored, any first character would let a shell line such as "gvim" or
// "uxterm" run the application "Vim" or "XTerm".
void Console::MatchApplication(const std::string& line, Run& run) {
    if (installed_ == nullptr) {
        return;
    }
    if (const Application* application = parts_.completion.FindApplication(line)) {
        run.application = *application;
        run.handled = true;
    }
}

void Console::MatchRequests(const std::string& line, Run& run) {
    const auto request = [&line](const std::string& word) {
        return line.size() > word.size() + 1 && line.starts_with(word) && line[word.size()] == ' ';
    };
    const std::string& help = parts_.commands.Word(BuiltIn::Help);
    const std::string& newLaunch = parts_.commands.Word(BuiltIn::NewLaunch);
    if (request(help)) {
        ShowInBox(CommandHelp(AliasFilePath(), line.substr(help.size() + 1)));
        run.handled = true;
    } else if (request(newLaunch)) {
        const LaunchRequest launch = ParseLaunchRequest(line.substr(newLaunch.size() + 1));
        parts_.launches.NewLaunch(launch.name, launch.path, LaunchEditing::Direct);
        run.handled = true;
    }
}

// Also after a built-in whose word begins with "#": the rest of its word is
// then evaluated as well.
Console::Flow Console::EvaluateExpression(const std::string& line, Run& run) {
    if (!run.runLine.empty() || !line.starts_with('#')) {
        return Flow::Continue;
    }
    const char separator = ports_.environment.DecimalSeparator();
    try {
        const float value = EvaluateExpr(std::string_view(line).substr(1), separator);
        ShowInBox(FormatResult(value, separator));
    } catch (const EvaluationError& error) {
        // The line stays in the box so that the user can correct it.
        ports_.beeper.Beep();
        ShowInBox(error.what());
        return Flow::Stop;
    }
    run.handled = true;
    return Flow::Continue;
}

// A line the shell cannot run stays in the box, so that the user can correct
// it, and the reason is shown.
Console::Flow Console::RunInShell(const std::string& runLine) {
    const SplitLine split = SplitCommandLine(runLine);
    const ShellResult result = ports_.shell.Execute(split.program, split.parameters);
    if (!result.ok) {
        ReportFailure("Could not run " + split.program, result.error);
        return Flow::Stop;
    }
    return Flow::Continue;
}

// As a shell line, one that fails stays in the box with the reason shown.
Console::Flow Console::OpenApplication(const Application& application) {
    const ShellResult result = installed_->Open(application);
    if (!result.ok) {
        ReportFailure("Could not run " + application.name, result.error);
        return Flow::Stop;
    }
    return Flow::Continue;
}

void Console::ShowInBox(std::string_view text) {
    ports_.messages.Show(text, Buttons::Ok, BoxIcon::None, kTitle);
}

void Console::ReportFailure(std::string_view what, std::string_view error) {
    std::string text(what);
    text += error.empty() ? "." : ": " + std::string(error);
    ports_.messages.Show(text, Buttons::Ok, BoxIcon::Exclamation, "Error");
}

} // namespace brindlecot
