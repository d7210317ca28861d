/*
 * Holds the console's constructor and two small helpers. One sets the window's stacking from the
 * on-top switch; the other joins the program folder and the given names, with separators, into a
 * path.
 */
#include "console/console.h"

#include "controls/file_common_dialog.h"
#include "ports/console_view.h"
#include "ports/environment.h"

namespace brindlecot {

Console::Console(ConsolePorts ports, ConsoleParts parts) : ports_(ports), parts_(parts) {}

Console::~Console() = default;

void Console::ApplyOnTop() {
    ports_.view.SetZOrder(state_.OnTop ? ZOrder::TopMost : ZOrder::NotTopMost);
}

std::string Console::ProgramFile(std::initializer_list<std::string_view> names) const {
    std::string path = ports_.environment.ProgramFolder();
    for (const std::string_view name : names) {
        path += ports_.environment.PathSeparator();
        path += name;
    }
    return path;
}

} // namespace brindlecot
