#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// How names in a path find their files.
enum class NameMatching {
    // As given: Windows itself takes "\" and "/" and ignores letter case.
    AsGiven,
    // Both "\" and "/" separate folders, and a name that matches a file only
    // when letter case is ignored names that file: a skin made on Windows
    // works where names are exact and only "/" separates.
    AnyCaseEitherSeparator,
};

// The path of the file that `name` names relative to `folder` (which ends in
// a separator), as a skin names its pictures. A name that matches no file
// gives the two joined as they are, so that a message can say what was asked
// for. Letter case is ignored for the letters A to Z only.
std::string SkinFilePath(std::string_view folder, std::string_view name, NameMatching matching);

} // namespace brindlecot
