#include "adapters/qt/qt_font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace brindlecot::qt {

// fontconfig keeps the configuration it reads for the whole process: Qt's
// own FcInit then finds it there.
std::jthread ReadFontConfiguration() {
    return std::jthread([] { FcInit(); });
}

} // namespace brindlecot::qt
