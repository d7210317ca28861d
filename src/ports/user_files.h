#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// The user's own folder beside the settings store, where a program
// installed for all users keeps the files each user may change.
class UserFiles {
public:
    virtual ~UserFiles() = default;

    // The folder (UTF-8, without a final separator), whether or not it
    // exists yet; empty when the system names none.
    virtual std::string Folder() const = 0;
    // Makes the new file `to` a copy of `from`, with any folders it needs.
    // Never replaces a file: one already at `to` is a failure. Gives the
    // reason in words the user can act on, empty on success.
    virtual std::string CopyToNewFile(std::string_view from, std::string_view to) = 0;
};

} // namespace brindlecot
