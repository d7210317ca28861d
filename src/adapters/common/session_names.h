#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// The name, without extension, of the socket (and of the lock beside it)
// through which a second start of one user on one display reaches the
// console: "brindlecot-1000-0" for user 1000 on ":0". A display's screen
// number is left out (":0.1" is display ":0"); characters other than
// letters, digits, "." and "-" become "_", so that the display names no
// folder.
std::string SessionSocketName(unsigned user, std::string_view display);

// The private folder, in the system's temporary folder, that holds the
// socket when the desktop gives the user no run-time folder.
std::string FallbackSessionFolder(std::string_view temporaryFolder, unsigned user);

} // namespace brindlecot
