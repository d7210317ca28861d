#pragma once

#include "adapters/common/x11_keys.h"
#include "adapters/qt/qt_desktop_windows.h"
#include "ports/global_hotkey.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace brindlecot::qt {

// The hotkey on an X11 session: a grab of the key on the root window,
// through the connection Qt already has, in each state of Num Lock and Caps
// Lock. The presses reach the program wherever the keyboard's focus is;
// repeats of a held key are dropped. (Through XWayland a grab sees only the
// keys typed into X programs: Wayland sessions use QtPortalHotkey.)
class QtX11Hotkey final : public GlobalHotkey, private QAbstractNativeEventFilter {
public:
    // `onPressed` gets each press as input this program received, at the X
    // server's time of the press.
    explicit QtX11Hotkey(std::function<void(const Activation&)> onPressed);
    ~QtX11Hotkey() override;
    QtX11Hotkey(const QtX11Hotkey&) = delete;
    QtX11Hotkey& operator=(const QtX11Hotkey&) = delete;

    HotkeyRegistration Register(const Hotkey& hotkey) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Grabs (or lets go of) the key in every state of the lock keys; false
    // when another program holds one of them.
    bool Grab();
    void Ungrab();

    std::function<void(const Activation&)> onPressed_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint8_t code_ = 0;       // 0: nothing grabbed
    std::uint16_t modifiers_ = 0; // the state bits the key is held with
    std::uint16_t lockBits_ = 0;  // Caps Lock's and Num Lock's
    std::uint16_t counted_ = 0;   // the bits a press must match
    HeldKey held_;
};

} // namespace brindlecot::qt
