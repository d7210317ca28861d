#include "adapters/qt/qt_font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace brindlecot::qt {

// fontconfig keeps one configuration for the process, made once: a second
// caller that comes while the first one reads it reads its own and keeps
// whichever was first, so Qt never waits for this thread.
void ReadFontConfigurationEarly() {
    std::thread([] { FcInit(); }).detach();
}

} // namespace brindlecot::qt
