#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brindlecot {

inline constexpr int kCommandSlots = 51;

// The built-in commands, in the order the executor compares a typed line
// with their words: when two share a word, the earlier one runs.
enum class BuiltIn : std::uint8_t {
    Browse,       // "browse"
    Commands,     // "commands"
    Connections,  // "connections"
    Dun,          // "dun"
    EditLaunch,   // "editlaunch"
    GetCmd,       // "getcmd"
    Help,         // "help"
    Hide,         // "hide"
    History,      // "history"
    LoadSkin,     // "loadskin"
    LoggingOff,   // "log off"
    LoggingOn,    // "log on"
    Minimize,     // "minimize"
    MyComp,       // "mycomp"
    Network,      // "network"
    NewLaunch,    // "newlaunch"
    OnTopOff,     // "ontop off"
    OnTopOn,      // "ontop on"
    OpenLog,      // "openlog"
    Quit,         // "quit"
    Readme,       // "readme"
    Settings,     // "settings"
    SkinHelp,     // "skinhelp"
    SysTrayOff,   // "systray off"
    SysTrayOn,    // "systray on"
    About,        // "about"
    Logging,      // "log"
    OnTop,        // "ontop"
    Skin,         // "skin"
    SysTray,      // "systray"
    Display,      // "display"
    Find,         // "find"
    InternetProp, // "internetprop"
    LogOff,       // "logoff"
    Modem,        // "modem"
    NetworkProp,  // "networkprop"
    Reboot,       // "reboot"
    Shutdown,     // "shutdown"
    System,       // "system"
    Time,         // "time"
};

inline constexpr int kBuiltInCount = 40;

// One slot of the command table: the key word other parts look it up by,
// where the alias file may change it, the text it holds otherwise, and the
// built-in it belongs to (as its typed word, or as the command line it
// starts).
struct CommandRow {
    std::string_view keyWord;
    std::string_view section;
    std::string_view key;
    std::string_view defaultText;
    BuiltIn builtIn;
};

// Ordered by slot, which is not the executor's order. Rows with the key
// "launch" hold the command line a system command starts rather than a
// typed word; they read their command's section.
inline constexpr std::array<CommandRow, kCommandSlots> kCommandRows{{
    {"browse", "browse", "cmd", "!browse", BuiltIn::Browse},
    {"commands", "commands", "cmd", "!commands", BuiltIn::Commands},
    {"dun", "dun", "cmd", "!dun", BuiltIn::Dun},
    {"dunl", "dun", "launch",
     R"(explorer.exe /root,,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\::{992CFFA0-F557-101A-88EC-00DD010CCC48})",
     BuiltIn::Dun},
    {"editlaunch", "editlaunch", "cmd", "!editlaunch", BuiltIn::EditLaunch},
    {"getcmd", "getcmd", "cmd", "!getcmd", BuiltIn::GetCmd},
    {"help", "help", "cmd", "!help", BuiltIn::Help},
    {"hide", "hide", "cmd", "!hide", BuiltIn::Hide},
    {"history", "history", "cmd", "!history", BuiltIn::History},
    {"loadskin", "loadskin", "cmd", "!loadskin", BuiltIn::LoadSkin},
    {"log off", "log off", "cmd", "!log off", BuiltIn::LoggingOff},
    {"log on", "log on", "cmd", "!log on", BuiltIn::LoggingOn},
    {"minimize", "minimize", "cmd", "!minimize", BuiltIn::Minimize},
    {"mycomp", "mycomp", "cmd", "!mycomp", BuiltIn::MyComp},
    {"mycompl", "mycomp", "launch", "explorer.exe /root,,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}",
     BuiltIn::MyComp},
    {"network", "network", "cmd", "!network", BuiltIn::Network},
    {"networkl", "network", "launch", "explorer.exe /root,::{208D2C60-3AEA-1069-A2D7-08002B30309D}",
     BuiltIn::Network},
    {"newlaunch", "newlaunch", "cmd", "!newlaunch", BuiltIn::NewLaunch},
    {"ontop off", "ontop off", "cmd", "!ontop off", BuiltIn::OnTopOff},
    {"ontop on", "ontop on", "cmd", "!ontop on", BuiltIn::OnTopOn},
    {"openlog", "openlog", "cmd", "!openlog", BuiltIn::OpenLog},
    {"quit", "quit", "cmd", "!quit", BuiltIn::Quit},
    {"readme", "readme", "cmd", "!readme", BuiltIn::Readme},
    {"settings", "settings", "cmd", "!settings", BuiltIn::Settings},
    {"settingsl", "settings", "launch", "explorer.exe", BuiltIn::Settings},
    {"skinhelp", "skinhelp", "cmd", "!skin", BuiltIn::SkinHelp},
    {"systray off", "systray off", "cmd", "!systray off", BuiltIn::SysTrayOff},
    {"systray on", "systray on", "cmd", "!systray on", BuiltIn::SysTrayOn},
    {"about", "about", "cmd", "?about", BuiltIn::About},
    {"log", "log", "cmd", "?log", BuiltIn::Logging},
    {"ontop", "ontop", "cmd", "?ontop", BuiltIn::OnTop},
    {"skin", "skin", "cmd", "?skin", BuiltIn::Skin},
    {"systray", "systray", "cmd", "?systray", BuiltIn::SysTray},
    {"display", "display", "cmd", "@display", BuiltIn::Display},
    {"displayl", "display", "launch", "control.exe desk.cpl", BuiltIn::Display},
    {"internetprop", "internetprop", "cmd", "@inet", BuiltIn::InternetProp},
    {"internetpropl", "internetprop", "launch", "control.exe inetcpl.cpl", BuiltIn::InternetProp},
    {"logoff", "logoff", "cmd", "@logoff", BuiltIn::LogOff},
    {"modem", "modem", "cmd", "@modem", BuiltIn::Modem},
    {"modeml", "modem", "launch", "control.exe modem.cpl", BuiltIn::Modem},
    {"networkprop", "networkprop", "cmd", "@network", BuiltIn::NetworkProp},
    {"networkpropl", "networkprop", "launch", "control.exe network.cpl", BuiltIn::NetworkProp},
    {"reboot", "reboot", "cmd", "@reboot", BuiltIn::Reboot},
    {"shutdown", "shutdown", "cmd", "@shutdown", BuiltIn::Shutdown},
    {"system", "system", "cmd", "@system", BuiltIn::System},
    {"systeml", "system", "launch", "control.exe sysdm.cpl", BuiltIn::System},
    {"time", "time", "cmd", "@time", BuiltIn::Time},
    {"timel", "time", "launch", "control.exe timedate.cpl", BuiltIn::Time},
    {"connections", "connections", "cmd", "!connections", BuiltIn::Connections},
    {"connectionsl", "connections", "launch",
     "explorer.exe /root,,::{7007ACC7-3202-11D1-AAD2-00805FC1270E}", BuiltIn::Connections},
    {"find", "find", "cmd", "@find", BuiltIn::Find},
}};

// The slot of a key word. A first letter that begins only one key word
// decides alone ("axe" gives the slot of "about"); otherwise the whole word
// must match a key word exactly. Anything else gives 0, the slot of
// "browse", so 0 is no sign of an unknown word.
std::int16_t CommandIndex(std::string_view word);

// The texts of the built-in commands: the words typed to run them and the
// command lines of the system commands. Empty until first loaded.
class CommandTable {
public:
    // Fills every slot from the alias file, or with its default where the
    // file gives none (a missing file, key or an empty value, or "ERROR").
    void LoadCommands(std::string_view aliasFilePath);

    // An empty text for a slot outside 0 to kCommandSlots - 1.
    const std::string& Slot(int slot) const;
    const std::string& Word(std::string_view keyWord) const { return Slot(CommandIndex(keyWord)); }
    // The word typed to run a built-in.
    const std::string& Word(BuiltIn builtIn) const;
    // The command line a system command starts; empty for other built-ins.
    const std::string& LaunchLine(BuiltIn builtIn) const;

    static bool IsLaunchSlot(int slot);

private:
    std::array<std::string, kCommandSlots> slots_;
};

inline constexpr std::string_view kNoCommandHelp = "Sorry no help was available for that command.";

// The "help" value of the alias file's section named word (any section, not
// only a key word's), or kNoCommandHelp.
std::string CommandHelp(std::string_view aliasFilePath, std::string_view word);

} // namespace brindlecot
