#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brindlecot {

inline constexpr int kCommandSlots = 51;

// One slot of the command table: the key word other parts look it up by,
// where the alias file may change it, and the text it holds otherwise.
struct CommandRow {
    std::string_view keyWord;
    std::string_view section;
    std::string_view key;
    std::string_view defaultText;
};

// Ordered by slot. Rows with the key "launch" hold the command line a
// system command starts rather than a typed word; they read their
// command's section.
inline constexpr std::array<CommandRow, kCommandSlots> kCommandRows{{
    {"browse", "browse", "cmd", "!browse"},
    {"commands", "commands", "cmd", "!commands"},
    {"dun", "dun", "cmd", "!dun"},
    {"dunl", "dun", "launch",
     R"(explorer.exe /root,,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\::{992CFFA0-F557-101A-88EC-00DD010CCC48})"},
    {"editlaunch", "editlaunch", "cmd", "!editlaunch"},
    {"getcmd", "getcmd", "cmd", "!getcmd"},
    {"help", "help", "cmd", "!help"},
    {"hide", "hide", "cmd", "!hide"},
    {"history", "history", "cmd", "!history"},
    {"loadskin", "loadskin", "cmd", "!loadskin"},
    {"log off", "log off", "cmd", "!log off"},
    {"log on", "log on", "cmd", "!log on"},
    {"minimize", "minimize", "cmd", "!minimize"},
    {"mycomp", "mycomp", "cmd", "!mycomp"},
    {"mycompl", "mycomp", "launch", "explorer.exe /root,,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"},
    {"network", "network", "cmd", "!network"},
    {"networkl", "network", "launch",
     "explorer.exe /root,::{208D2C60-3AEA-1069-A2D7-08002B30309D}"},
    {"newlaunch", "newlaunch", "cmd", "!newlaunch"},
    {"ontop off", "ontop off", "cmd", "!ontop off"},
    {"ontop on", "ontop on", "cmd", "!ontop on"},
    {"openlog", "openlog", "cmd", "!openlog"},
    {"quit", "quit", "cmd", "!quit"},
    {"readme", "readme", "cmd", "!readme"},
    {"settings", "settings", "cmd", "!settings"},
    {"settingsl", "settings", "launch", "explorer.exe"},
    {"skinhelp", "skinhelp", "cmd", "!skin"},
    {"systray off", "systray off", "cmd", "!systray off"},
    {"systray on", "systray on", "cmd", "!systray on"},
    {"about", "about", "cmd", "?about"},
    {"log", "log", "cmd", "?log"},
    {"ontop", "ontop", "cmd", "?ontop"},
    {"skin", "skin", "cmd", "?skin"},
    {"systray", "systray", "cmd", "?systray"},
    {"display", "display", "cmd", "@display"},
    {"displayl", "display", "launch", "control.exe desk.cpl"},
    {"internetprop", "internetprop", "cmd", "@inet"},
    {"internetpropl", "internetprop", "launch", "control.exe inetcpl.cpl"},
    {"logoff", "logoff", "cmd", "@logoff"},
    {"modem", "modem", "cmd", "@modem"},
    {"modeml", "modem", "launch", "control.exe modem.cpl"},
    {"networkprop", "networkprop", "cmd", "@network"},
    {"networkpropl", "networkprop", "launch", "control.exe network.cpl"},
    {"reboot", "reboot", "cmd", "@reboot"},
    {"shutdown", "shutdown", "cmd", "@shutdown"},
    {"system", "system", "cmd", "@system"},
    {"systeml", "system", "launch", "control.exe sysdm.cpl"},
    {"time", "time", "cmd", "@time"},
    {"timel", "time", "launch", "control.exe timedate.cpl"},
    {"connections", "connections", "cmd", "!connections"},
    {"connectionsl", "connections", "launch",
     "explorer.exe /root,,::{7007ACC7-3202-11D1-AAD2-00805FC1270E}"},
    {"find", "find", "cmd", "@find"},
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

    static bool IsLaunchSlot(int slot);

private:
    std::array<std::string, kCommandSlots> slots_;
};

inline constexpr std::string_view kNoCommandHelp = "Sorry no help was available for that command.";

// The "help" value of the alias file's section named word (any section, not
// only a key word's), or kNoCommandHelp.
std::string CommandHelp(std::string_view aliasFilePath, std::string_view word);

} // namespace brindlecot
