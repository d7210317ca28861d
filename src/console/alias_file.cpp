#include "console/console.h"
#include "ports/environment.h"
#include "ports/file_lookup.h"
#include "ports/user_files.h"

namespace brindlecot {
namespace {

constexpr std::string_view kAliasFile = "commands.ini";
// The install rules put this file into a program folder that belongs to the
// system: the user cannot save the alias file there, and an upgrade would
// replace it, so each user's own copy lives in their settings folder.
constexpr std::string_view kInstalledMarker = "installed";

} // namespace

std::string Console::AliasFilePath() const {
    std::string own = UserAliasFile();
    if (!own.empty() && ports_.files.IsOrdinaryFile(own)) {
        return own;
    }
    return ProgramFile({kAliasFile});
}

// Empty where the alias file beside the program is the user's own: a
// checkout, a build folder, a per-user install.
std::string Console::UserAliasFile() const {
    if (!ports_.files.IsOrdinaryFile(ProgramFile({kInstalledMarker}))) {
        return {};
    }
    const std::string folder = ports_.userFiles.Folder();
    if (folder.empty()) {
        return {};
    }
    return folder + ports_.environment.PathSeparator() + std::string(kAliasFile);
}

// An installed program's user gets a copy of the shipped file to change,
// made once: a file of the user's is never replaced.
Console::Flow Console::EditAliasFile(Run& run) {
    const std::string own = UserAliasFile();
    if (!own.empty() && !ports_.files.IsOrdinaryFile(own)) {
        const std::string error = ports_.userFiles.CopyToNewFile(ProgramFile({kAliasFile}), own);
        if (!error.empty()) {
            ReportFailure("Could not create your alias file " + own, error);
            return Flow::Stop;
        }
    }
    run.runLine = ports_.environment.TextEditor() + " \"" + AliasFilePath() + "\"";
    return Flow::Continue;
}

} // namespace brindlecot
