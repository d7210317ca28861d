/*
 * Runs the line typed in the command box through a fixed chain of stages, then hands any resulting
 * command line to the shell. The stages are, in order: the built-ins, the launch captions, the
 * help and new-launch requests, a "#" expression, and finally the line itself. A Run carries the
 * shell line and the handled flag from stage to stage. Any stage that returns Flow::Stop ends the
 * run at once and leaves the box as it is.
 */
#include "commands/command_table.h"
#include "commands/expression.h"
#include "commands/help_pages.h"
#include "console/command_line.h"
#include "console/console.h"
#include "console/stored_values.h"
#include "launch/launch_menu.h"
#include "platform/clock.h"
#include "platform/console_view.h"
#include "platform/environment.h"
#include "platform/file_common_dialog.h"
#include "platform/log_viewer.h"
#include "platform/message_boxes.h"
#include "platform/settings_store.h"
#include "platform/tray_icon.h"
#include "skin/skin_control.h"

#include <string>

namespace brindlecot {
namespace {

constexpr std::string_view kTitle = "Brindlecot";

// Major and minor always appear; the revision appears only when it is above zero. So 2.1.0 gives
// "v2.1" and 2.1.3 gives "v2.1.3".
std::string VersionText(const Version& version) {
    std::string text = "v" + std::to_string(version.major) + "." + std::to_string(version.minor);
    if (version.revision > 0) {
        text += "." + std::to_string(version.revision);
    }
    return text;
}

} // namespace

// One run of the executor: the command line it hands to the shell at its end
// (empty: nothing), and whether the typed line itself has been dealt with.
struct Console::Run {
    // Filled by a slot built-in, by "commands", by a matched launch or by the typed line itself.
    std::string runLine;
    // Once set, it keeps the later matching stages and the run-as-typed fallback out.
    bool handled = false;
};

// The built-ins in the order the typed line is compared with their words.
const Console::BuiltInRow Console::kBuiltIns[] = {
    {"browse", [](Console& c, Run&) { return c.Browse(); }},
    {"commands",
     [](Console& c, Run& run) {
         // Opens the command word file in the environment's text editor, with the path in quotes.
         run.runLine = c.ports_.environment.TextEditor() + " \"" + c.AliasFilePath() + "\"";
         return Flow::Continue;
     }},
    {"connections",
     [](Console& c, Run& run) { return c.RunSlot(run, "connectionsl"), Flow::Continue; }},
    {"dun", [](Console& c, Run& run) { return c.RunSlot(run, "dunl"), Flow::Continue; }},
    {"editlaunch", [](Console& c, Run&) { return c.PopUpLaunchMenu(), Flow::Continue; }},
    {"getcmd",
     [](Console& c, Run&) {
         // Rereads the command words, so renamed words apply from the next typed line on.
         c.parts_.commands.LoadCommands(c.AliasFilePath());
         return Flow::Continue;
     }},
    {"help",
     [](Console& c, Run&) {
         c.parts_.help.OpenHelpPage(c.ProgramFile({"help", "commands.htm"}));
         return Flow::Continue;
     }},
    {"hide", [](Console& c, Run&) { return c.parts_.skin.setHide(true), Flow::Continue; }},
    {"history",
     [](Console& c, Run&) {
         c.parts_.help.OpenHelpPage(c.ProgramFile({"help", "history.htm"}));
         return Flow::Continue;
     }},
    {"loadskin", [](Console& c, Run&) { return c.ChooseSkin(); }},
    {"log off", [](Console& c, Run&) { return c.state_.LogCommands = false, Flow::Continue; }},
    {"log on", [](Console& c, Run&) { return c.state_.LogCommands = true, Flow::Continue; }},
    {"minimize", [](Console& c, Run&) { return c.Minimize(), Flow::Continue; }},
    {"mycomp", [](Console& c, Run& run) { return c.RunSlot(run, "mycompl"), Flow::Continue; }},
    {"network", [](Console& c, Run& run) { return c.RunSlot(run, "networkl"), Flow::Continue; }},
    {"newlaunch", [](Console& c, Run&) { return c.NewLaunchInEditor(), Flow::Continue; }},
    {"ontop off", [](Console& c, Run&) { return c.SetOnTop(false), Flow::Continue; }},
    {"ontop on", [](Console& c, Run&) { return c.SetOnTop(true), Flow::Continue; }},
    {"openlog",
     [](Console& c, Run&) { return c.ports_.log.ShowLog(c.state_.CommandLog), Flow::Continue; }},
    {"quit", [](Console& c, Run&) { return c.ports_.view.Close(), Flow::Stop; }},
    {"readme",
     [](Console& c, Run&) {
         c.parts_.help.OpenHelpPage(c.ProgramFile({"help", "readme.htm"}));
         return Flow::Continue;
     }},
    {"settings", [](Console& c, Run& run) { return c.RunSlot(run, "settingsl"), Flow::Continue; }},
    {"skinhelp",
     [](Console& c, Run&) {
         c.parts_.help.OpenHelpPage(c.ProgramFile({"help", "skins.htm"}));
         return Flow::Continue;
     }},
    {"systray off", [](Console& c, Run&) { return c.SetTray(false), Flow::Continue; }},
    {"systray on", [](Console& c, Run&) { return c.SetTray(true), Flow::Continue; }},
    {"about", [](Console& c, Run&) { return c.About(), Flow::Continue; }},
    {"log",
     [](Console& c, Run&) { return c.ShowInBox(FlagText(c.state_.LogCommands)), Flow::Continue; }},
    {"ontop",
     [](Console& c, Run&) { return c.ShowInBox(FlagText(c.state_.OnTop)), Flow::Continue; }},
    {"skin", [](Console& c, Run&) { return c.parts_.skin.aboutSkin(), Flow::Continue; }},
    {"systray",
     [](Console& c, Run&) { return c.ShowInBox(FlagText(c.state_.SysTray)), Flow::Continue; }},
    {"display", [](Console& c, Run& run) { return c.RunSlot(run, "displayl"), Flow::Continue; }},
    {"find", [](Console& c, Run&) { return c.Find(), Flow::Continue; }},
    {"internetprop",
     [](Console& c, Run& run) { return c.RunSlot(run, "internetpropl"), Flow::Continue; }},
    {"logoff", [](Console& c, Run&) { return c.ConfirmExit(SystemExit::LogOff); }},
    {"modem", [](Console& c, Run& run) { return c.RunSlot(run, "modeml"), Flow::Continue; }},
    {"networkprop",
     [](Console& c, Run& run) { return c.RunSlot(run, "networkpropl"), Flow::Continue; }},
    {"reboot", [](Console& c, Run&) { return c.ConfirmExit(SystemExit::Restart); }},
    {"shutdown", [](Console& c, Run&) { return c.ConfirmExit(SystemExit::ShutDown); }},
    {"system", [](Console& c, Run& run) { return c.RunSlot(run, "systeml"), Flow::Continue; }},
    {"time", [](Console& c, Run& run) { return c.RunSlot(run, "timel"), Flow::Continue; }},
};

// An empty box does nothing: the line is neither logged nor pushed into the history.
void Console::ExecuteCommand() {
    TextBox& box = ports_.view.CommandBox();
    const std::string line = box.Text();
    if (line.empty()) {
        return;
    }
    if (state_.LogCommands) {
        // Each log record holds the short date, the time and the line, as "<date> - <time> --
        // dir", followed by CR LF.
        state_.CommandLog +=
            ports_.clock.ShortDate() + " - " + ports_.clock.TimeText() + " -- " + line + "\r\n";
    }
    // The line enters the history before any stage runs, so lines that fail still appear there.
    state_.PushHistory(line);

    Run run;
    if (RunBuiltIns(line, run) == Flow::Stop) {
        return;
    }
    // A launch caption or a request is looked for only when no built-in word matched.
    if (!run.handled) {
        MatchLaunch(line, run);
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
    // Built-ins such as "help", requests and evaluated expressions leave runLine empty, so the
    // shell is not called for them.
    if (!run.runLine.empty() && RunInShell(run.runLine) == Flow::Stop) {
        return;
    }
    box.SetText("");
}

// Compares the whole line with each row's current word, in table order, and the first equal word
// wins. handled is set before the action runs, so even a Continue keeps the later matching stages
// out.
Console::Flow Console::RunBuiltIns(const std::string& line, Run& run) {
    for (const BuiltInRow& row : kBuiltIns) {
        if (line == parts_.commands.Word(row.keyWord)) {
            run.handled = true;
            return row.action(*this, run);
        }
    }
    return Flow::Continue;
}

// The first character is not examined: "!calc", "#calc" and "xcalc" all run
// the launch named calc.
void Console::MatchLaunch(const std::string& line, Run& run) {
    // ExecuteCommand never passes an empty line, so substr(1) is in range. A one-character line
    // gives an empty name.
    const std::string_view name = std::string_view(line).substr(1);
    const int items = parts_.launches.ItemCount();
    for (int i = 0; i < items; ++i) {
        if (parts_.launches.Caption(i) == name) {
            // The launch at index i keeps its path under section "Launch" plus i, key "Path"; for
            // example, i = 2 reads "Launch2". A missing path falls back to the root folder.
            run.runLine = ports_.settings.GetSetting("Launch" + std::to_string(i), "Path",
                                                     ports_.environment.RootFolder());
            run.handled = true;
            return;
        }
    }
}

void Console::MatchRequests(const std::string& line, Run& run) {
    const auto request = [&line](const std::string& word) {
        // A request needs the word, one space and at least one more character. With the word
        // "help", "help dir" asks for "dir", but "help " does not count.
        return line.size() > word.size() + 1 && line.starts_with(word) && line[word.size()] == ' ';
    };
    const std::string& help = parts_.commands.Word("help");
    const std::string& newLaunch = parts_.commands.Word("newlaunch");
    if (request(help)) {
        // The topic is everything after the space, looked up in the command word file.
        ShowInBox(CommandHelp(AliasFilePath(), line.substr(help.size() + 1)));
        run.handled = true;
    } else if (request(newLaunch)) {
        // The text after the space is split into a name and a path, and the launch is added with
        // LaunchEditing::Direct rather than ShowEditor.
        const LaunchRequest launch = ParseLaunchRequest(line.substr(newLaunch.size() + 1));
        parts_.launches.NewLaunch(launch.name, launch.path, LaunchEditing::Direct);
        run.handled = true;
    }
}

// Also after a built-in whose word begins with "#": the rest of its word is
// then evaluated as well.
Console::Flow Console::EvaluateExpression(const std::string& line, Run& run) {
    // A line already bound for the shell is never evaluated, even when it starts with "#". Such a
    // line comes from a slot, a launch or "commands".
    if (!run.runLine.empty() || !line.starts_with('#')) {
        return Flow::Continue;
    }
    // The same separator goes to the parser and to the formatter.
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
    // A shown result counts as handled, so the "#" line is not run as a command.
    run.handled = true;
    return Flow::Continue;
}

// A line the shell cannot run stays in the box, so that the user can correct
// it, and the reason is shown.
Console::Flow Console::RunInShell(const std::string& runLine) {
    const SplitLine split = SplitCommandLine(runLine);
    const ShellResult result = ports_.shell.Execute(split.program, split.parameters);
    if (!result.ok) {
        // With an error text the message reads "Could not run <program>: <error>"; without one, it
        // ends in a full stop.
        ReportFailure("Could not run " + split.program, result.error);
        return Flow::Stop;
    }
    return Flow::Continue;
}

Console::Flow Console::Browse() {
    if (!browseDialog_) {
        browseDialog_ = std::make_unique<FileCommonDialog>(ports_.fileDialog,
                                                           ports_.environment.PathSeparator());
    }
    browseDialog_->SetFilter("All files|*.*");
    browseDialog_->SetInitialDirectory(ports_.environment.RootFolder());
    browseDialog_->SetWindowTitle("Launch Path");
    const auto chosen = ChosenPath(browseDialog_->GetFileOpenName(Selection::Single));
    if (chosen) {
        ports_.view.CommandBox().SetText("\"" + *chosen + "\"");
    }
    // Always returns Stop, so the box is not emptied: the quoted path stays, or the typed word
    // stays when nothing was chosen.
    return Flow::Stop;
}

void Console::RunSlot(Run& run, std::string_view launchKeyWord) {
    // The line that runs is whatever the command table holds under the slot's key.
    run.runLine = parts_.commands.Word(launchKeyWord);
}

void Console::PopUpLaunchMenu() {
    const TwipsRect box = ports_.view.CommandBoxBounds();
    // The menu opens at the box's lower-left corner, just below it.
    ports_.view.PopUpLaunchMenu(box.left, box.top + box.height);
}

// A user who gives up choosing has closed the console: nothing more runs.
Console::Flow Console::ChooseSkin() {
    // Clears the saved skin folder and name before InitSkin runs, as a "/s" start does.
    ports_.settings.SaveSetting("Skin", "Dir", "");
    ports_.settings.SaveSetting("Skin", "Name", "");
    return parts_.skin.InitSkin() == SkinLoad::Abandoned ? Flow::Stop : Flow::Continue;
}

void Console::Minimize() {
    ports_.view.Minimize();
    // With the tray option on, the minimized window is also hidden, leaving the tray icon as the
    // way back.
    if (state_.SysTray) {
        ports_.view.Hide();
    }
}

// The editor is modal; the console leaves the top while it is open so that
// the editor and its file dialog are not hidden behind it.
void Console::NewLaunchInEditor() {
    // Saved first so that the earlier on-top setting comes back once the editor closes.
    const bool onTop = state_.OnTop;
    SetOnTop(false);
    parts_.launches.NewLaunch("", "", LaunchEditing::ShowEditor);
    SetOnTop(onTop);
}

void Console::SetOnTop(bool on) {
    state_.OnTop = on;
    ApplyOnTop();
}

void Console::SetTray(bool on) {
    state_.SysTray = on;
    if (on) {
        parts_.tray.ShowIcon();
    } else {
        parts_.tray.HideIcon();
    }
}

void Console::About() {
    const std::string text = std::string(kTitle) + "\n" +
                             VersionText(ports_.environment.ProgramVersion()) +
                             "\nMarrowfen\nFree software under the MIT licence.\n\n"
                             "A skinnable command line console.";
    ports_.messages.Show(text, Buttons::Ok, BoxIcon::Information, "About");
}

void Console::Find() {
    const ShellResult result = ports_.shell.Find();
    if (!result.ok) {
        ReportFailure("Could not open the file search", result.error);
    }
}

// On "No" the run continues with an empty box. On "Yes" the window closes before the system exit
// is asked for, and the run stops either way.
Console::Flow Console::ConfirmExit(SystemExit how) {
    struct Question {
        std::string_view text;
        std::string_view title;
        std::string_view failure;
    };
    // Any value other than LogOff and Restart gets the shut-down texts.
    const Question question =
        how == SystemExit::LogOff
            ? Question{"Are you sure you want to log off?", "@logoff", "Could not log off"}
        : how == SystemExit::Restart
            ? Question{"Are you sure you want to restart?", "@reboot", "Could not restart"}
            : Question{"Are you sure you want to shut down?", "@shutdown", "Could not shut down"};
    ports_.view.CommandBox().SetText("");
    if (ports_.messages.Show(question.text, Buttons::YesNo, BoxIcon::None, question.title) !=
        Choice::Yes) {
        return Flow::Continue;
    }
    ports_.view.Close();
    const ShellResult result = ports_.shell.ExitSystem(how);
    if (!result.ok) {
        ReportFailure(question.failure, result.error);
    }
    return Flow::Stop;
}

void Console::ShowInBox(std::string_view text) {
    ports_.messages.Show(text, Buttons::Ok, BoxIcon::None, kTitle);
}

// For example, "Could not open the file search" with no error text becomes "Could not open the
// file search.".
void Console::ReportFailure(std::string_view what, std::string_view error) {
    std::string text(what);
    text += error.empty() ? "." : ": " + std::string(error);
    ports_.messages.Show(text, Buttons::Ok, BoxIcon::Exclamation, "Error");
}

} // namespace brindlecot
