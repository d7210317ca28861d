#include "adapters/qt/qt_key_repeat.h"

#include <QGuiApplication>

// After Qt's headers: Xlib's macros (None, Bool, ...) would break them.
#include <X11/XKBlib.h>

namespace brindlecot::qt {

void RepeatHeldKeysAsPresses() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr && x11->display() != nullptr) {
        XkbSetDetectableAutoRepeat(x11->display(), True, nullptr);
    }
}

} // namespace brindlecot::qt
