#pragma once

#include <string_view>

namespace brindlecot {

// Opens a help page in the desktop's browser, or tells the user why not.
class HelpPages {
public:
    virtual ~HelpPages() = default;

    virtual void OpenHelpPage(std::string_view sPath) = 0;
};

} // namespace brindlecot
