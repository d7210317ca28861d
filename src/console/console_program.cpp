/*
 * Builds the console from one desktop's ports. Members are constructed in the order the class
 * declares them, and each gets only the ports and sibling parts it uses.
 */
#include "console/console_program.h"

namespace brindlecot {

// The two lambdas capture this. They reach completion and skin only when the launch list or the
// editor calls them.
ConsoleProgram::ConsoleProgram(const DesktopPorts& ports)
    : settings(ports.settings, ports.messages), tray(ports.notifyIcon),
      skin(settings, ports.view, ports.messages, ports.environment, ports.pictures, ports.files,
           ports.fileDialog),
      help({ports.registry, ports.environment, ports.processes, ports.shell, ports.messages}),
      completion(launches, commands),
      launches(settings, ports.messages, editor, [this] { completion.CompleteCommand(""); }),
      editor(ports.launchEditor, launches, settings, ports.fileDialog, ports.environment,
             [this] { return skin.LaunchPicture(); }),
      console({settings, ports.shell, ports.messages, ports.beeper, ports.clock, ports.environment,
               ports.view, ports.log, ports.fileDialog, ports.files, ports.userFiles, ports.timer},
              {commands, completion, launches, skin, tray, help}) {}

} // namespace brindlecot
