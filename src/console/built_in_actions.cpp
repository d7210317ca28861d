/*
 * Maps each built-in command to the console method that carries it out, and holds those methods.
 * The rows of kRows pair every built-in with an action. A compile-time check requires each
 * built-in to appear in exactly one row with a non-null action. A second compile-time pass turns
 * the rows into an array indexed by the built-in's value, so RunBuiltIn is one lookup and one
 * call. Each action tells the executor to go on with the line (Continue) or to stop at once
 * (Stop); system commands do not run anything themselves but leave their line in the Run for the
 * shell.
 */
#include "commands/command_table.h"
#include "commands/help_pages.h"
#include "console/console.h"
#include "console/stored_values.h"
#include "controls/file_common_dialog.h"
#include "launch/launch_menu.h"
#include "ports/console_view.h"
#include "ports/environment.h"
#include "ports/log_viewer.h"
#include "ports/message_boxes.h"
#include "ports/settings_store.h"
#include "ports/tray_icon.h"
#include "skin/skin_control.h"

#include <array>
#include <string>

namespace brindlecot {
namespace {

// The revision appears only when above zero: major 2, minor 5, revision 0 gives "v2.5", and
// revision 3 gives "v2.5.3".
std::string VersionText(const Version& version) {
    std::string text = "v" + std::to_string(version.major) + "." + std::to_string(version.minor);
    if (version.revision > 0) {
        text += "." + std::to_string(version.revision);
    }
    return text;
}

} // namespace

// What each built-in does. A nested class of the console, so that its
// actions reach the console's parts; the order of the rows does not matter.
struct Console::BuiltInActions {
    using Action = Flow (*)(Console&, Run&, BuiltIn);
    // Captureless lambdas convert to the Action function pointer, which is what lets kRows be
    // constexpr.
    struct Row {
        BuiltIn builtIn;
        Action action;
    };

    // The system commands run their command line from the alias file.
    static Flow LaunchLineAction(Console& c, Run& run, BuiltIn builtIn) {
        // The comma operator stores the alias file's line in run.runLine and then yields Continue.
        // The executor then skips expression evaluation, because runLine is not empty, and hands
        // that line to the shell at its end.
        return c.RunLaunchLine(run, builtIn), Flow::Continue;
    }
    // The page is looked up in the help folder beside the program: "readme.htm" becomes the
    // program folder, a separator, "help", a separator and "readme.htm".
    static Flow OpenHelp(Console& c, std::string_view page) {
        c.parts_.help.OpenHelpPage(c.ProgramFile({"help", page}));
        return Flow::Continue;
    }

    // An action that returns Continue lets the executor finish the line, which clears the command
    // box since the line is already handled. An action that returns Stop leaves the box as it is,
    // which is how Browse keeps the chosen path there.
    static constexpr Row kRows[] = {
        {BuiltIn::Browse, [](Console& c, Run&, BuiltIn) { return c.Browse(); }},
        {BuiltIn::Commands, [](Console& c, Run& run, BuiltIn) { return c.EditAliasFile(run); }},
        {BuiltIn::Connections, LaunchLineAction},
        {BuiltIn::Dun, LaunchLineAction},
        {BuiltIn::EditLaunch,
         [](Console& c, Run&, BuiltIn) { return c.PopUpLaunchMenu(), Flow::Continue; }},
        {BuiltIn::GetCmd,
         [](Console& c, Run&, BuiltIn) {
             // Reads the command words anew from AliasFilePath(): the user's own alias file when
             // there is one and the program is installed, else the one beside the program.
             c.parts_.commands.LoadCommands(c.AliasFilePath());
             return Flow::Continue;
         }},
        {BuiltIn::Help, [](Console& c, Run&, BuiltIn) { return OpenHelp(c, "commands.htm"); }},
        {BuiltIn::Hide,
         [](Console& c, Run&, BuiltIn) { return c.parts_.skin.setHide(true), Flow::Continue; }},
        {BuiltIn::History, [](Console& c, Run&, BuiltIn) { return OpenHelp(c, "history.htm"); }},
        {BuiltIn::LoadSkin, [](Console& c, Run&, BuiltIn) { return c.ChooseSkin(); }},
        {BuiltIn::LoggingOff,
         [](Console& c, Run&, BuiltIn) { return c.state_.LogCommands = false, Flow::Continue; }},
        {BuiltIn::LoggingOn,
         [](Console& c, Run&, BuiltIn) { return c.state_.LogCommands = true, Flow::Continue; }},
        {BuiltIn::Minimize, [](Console& c, Run&, BuiltIn) { return c.Minimize(), Flow::Continue; }},
        {BuiltIn::MyComp, LaunchLineAction},
        {BuiltIn::Network, LaunchLineAction},
        {BuiltIn::NewLaunch,
         [](Console& c, Run&, BuiltIn) { return c.NewLaunchInEditor(), Flow::Continue; }},
        {BuiltIn::OnTopOff,
         [](Console& c, Run&, BuiltIn) { return c.SetOnTop(false), Flow::Continue; }},
        {BuiltIn::OnTopOn,
         [](Console& c, Run&, BuiltIn) { return c.SetOnTop(true), Flow::Continue; }},
        {BuiltIn::OpenLog,
         [](Console& c, Run&, BuiltIn) {
             // Shows the text the executor appends to state_.CommandLog, one dated line for each
             // typed line while logging is on.
             return c.ports_.log.ShowLog(c.state_.CommandLog), Flow::Continue;
         }},
        {BuiltIn::Quit, [](Console& c, Run&, BuiltIn) { return c.Quit(), Flow::Stop; }},
        {BuiltIn::Readme, [](Console& c, Run&, BuiltIn) { return OpenHelp(c, "readme.htm"); }},
        {BuiltIn::Settings, LaunchLineAction},
        {BuiltIn::SkinHelp, [](Console& c, Run&, BuiltIn) { return OpenHelp(c, "skins.htm"); }},
        {BuiltIn::SysTrayOff,
         [](Console& c, Run&, BuiltIn) { return c.SetTray(false), Flow::Continue; }},
        {BuiltIn::SysTrayOn,
         [](Console& c, Run&, BuiltIn) { return c.SetTray(true), Flow::Continue; }},
        {BuiltIn::About, [](Console& c, Run&, BuiltIn) { return c.About(), Flow::Continue; }},
        {BuiltIn::Logging,
         [](Console& c, Run&, BuiltIn) {
             // Logging, OnTop and SysTray only report their switch in a message box; changing it
             // is the work of the matching On and Off built-ins.
             return c.ShowInBox(FlagText(c.state_.LogCommands)), Flow::Continue;
         }},
        {BuiltIn::OnTop,
         [](Console& c, Run&, BuiltIn) {
             return c.ShowInBox(FlagText(c.state_.OnTop)), Flow::Continue;
         }},
        {BuiltIn::Skin,
         [](Console& c, Run&, BuiltIn) { return c.parts_.skin.aboutSkin(), Flow::Continue; }},
        {BuiltIn::SysTray,
         [](Console& c, Run&, BuiltIn) {
             return c.ShowInBox(FlagText(c.state_.SysTray)), Flow::Continue;
         }},
        {BuiltIn::Display, LaunchLineAction},
        {BuiltIn::Find, [](Console& c, Run&, BuiltIn) { return c.Find(), Flow::Continue; }},
        {BuiltIn::InternetProp, LaunchLineAction},
        {BuiltIn::LogOff,
         [](Console& c, Run&, BuiltIn) { return c.ConfirmExit(SystemExit::LogOff); }},
        {BuiltIn::Modem, LaunchLineAction},
        {BuiltIn::NetworkProp, LaunchLineAction},
        {BuiltIn::Reboot,
         [](Console& c, Run&, BuiltIn) { return c.ConfirmExit(SystemExit::Restart); }},
        {BuiltIn::Shutdown,
         [](Console& c, Run&, BuiltIn) { return c.ConfirmExit(SystemExit::ShutDown); }},
        {BuiltIn::System, LaunchLineAction},
        {BuiltIn::Time, LaunchLineAction},
    };

    // Counts the rows for each built-in value. A value at or above kBuiltInCount, a null action, a
    // built-in with no row, or one with two rows makes this false and fails the static_assert in
    // RunBuiltIn. Two rows for Quit, for example, give it a count of 2.
    static constexpr bool EveryBuiltInHasOneAction() {
        std::array<int, kBuiltInCount> actions{};
        for (const Row& row : kRows) {
            const auto index = static_cast<std::size_t>(row.builtIn);
            if (index >= actions.size() || row.action == nullptr) {
                return false;
            }
            ++actions[index];
        }
        for (const int count : actions) {
            if (count != 1) {
                return false;
            }
        }
        return true;
    }

    // Every slot of this array is filled because the check above passed, so kActions holds no null
    // pointer to call.
    static constexpr std::array<Action, kBuiltInCount> ByBuiltIn() {
        std::array<Action, kBuiltInCount> actions{};
        for (const Row& row : kRows) {
            actions[static_cast<std::size_t>(row.builtIn)] = row.action;
        }
        return actions;
    }
};

Console::Flow Console::RunBuiltIn(BuiltIn builtIn, Run& run) {
    static_assert(BuiltInActions::EveryBuiltInHasOneAction(),
                  "every built-in needs exactly one action");
    // Built at compile time; indexing by the enum's value is in range because the check proved
    // that every value below kBuiltInCount has a row.
    static constexpr auto kActions = BuiltInActions::ByBuiltIn();
    return kActions[static_cast<std::size_t>(builtIn)](*this, run, builtIn);
}

// The dialog is made on first use and kept for later calls, but its filter, folder and title are
// set again on each call. The chosen path goes into the box in double quotes, so SplitCommandLine
// keeps a path with spaces as one program. Stop leaves the path in the box for the user.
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
    return Flow::Stop;
}

void Console::RunLaunchLine(Run& run, BuiltIn builtIn) {
    run.runLine = parts_.commands.LaunchLine(builtIn);
}

void Console::PopUpLaunchMenu() {
    // The menu opens at the box's lower left corner: top plus height is the box's bottom edge, in
    // twips.
    const TwipsRect box = ports_.view.CommandBoxBounds();
    ports_.view.PopUpLaunchMenu(box.left, box.top + box.height);
}

// A user who gives up choosing has closed the console: nothing more runs.
Console::Flow Console::ChooseSkin() {
    ports_.settings.SaveSetting("Skin", "Dir", "");
    ports_.settings.SaveSetting("Skin", "Name", "");
    return parts_.skin.InitSkin(Placement::AsItIs) == SkinLoad::Abandoned ? Flow::Stop
                                                                          : Flow::Continue;
}

// Hidden, the console comes back only by its icon: without one in the
// notification area it stays minimised where the taskbar and the window
// switcher offer it.
void Console::Minimize() {
    if (state_.SysTray && parts_.tray.Visible()) {
        ports_.view.Minimize();
        ports_.view.Hide();
        return;
    }
    SetTaskbarEntry(TaskbarEntry::Shown);
    ports_.view.Minimize();
}

// The editor is modal; the console leaves the top while it is open so that
// the editor and its file dialog are not hidden behind it.
void Console::NewLaunchInEditor() {
    // The earlier switch is saved and restored after the modal editor returns, so a console that
    // was not on top stays that way.
    const bool onTop = state_.OnTop;
    SetOnTop(false);
    parts_.launches.NewLaunch("", "", LaunchEditing::ShowEditor);
    SetOnTop(onTop);
}

void Console::SetOnTop(bool on) {
    // The switch is stored first because ApplyOnTop reads state_.OnTop.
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

// The box is emptied before asking, so after either answer the typed word is gone. No returns
// Continue and the executor ends as usual. On Yes the window is closed before the shell is asked
// to end the session, and Stop is returned whether or not that succeeds.
Console::Flow Console::ConfirmExit(SystemExit how) {
    struct Question {
        std::string_view text;
        std::string_view title;
        std::string_view failure;
    };
    // LogOff and Restart are named here; any other value gets the shut-down question.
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

} // namespace brindlecot
