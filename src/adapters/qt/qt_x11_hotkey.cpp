/*
 * Registers one global hotkey on an X display by grabbing its key on the root window, and reports
 * each press through onPressed_. Register reads the keyboard and modifier mappings to find the
 * key's code and the server's bits for Alt, Super and NumLock. It then grabs the key once for each
 * combination of Caps Lock and NumLock, so that the lock keys do not stop the hotkey. After a
 * successful Register, nativeEventFilter sees the grabbed key's events; the destructor undoes the
 * grabs only if Register succeeded.
 */
#include "adapters/qt/qt_x11_hotkey.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace brindlecot::qt {
namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Keysyms of the keys behind the modifiers whose bits vary between servers.
constexpr std::array<std::uint32_t, 4> kAltKeys = {0xFFE9, 0xFFEA, 0xFFE7, 0xFFE8}; // Alt, Meta
constexpr std::array<std::uint32_t, 2> kWinKeys = {0xFFEB, 0xFFEC};                 // Super
constexpr std::array<std::uint32_t, 1> kNumLockKeys = {0xFF7F};

X11KeyboardMapping ReadKeyboardMapping(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // All keycodes the server uses are asked for in one request; with the usual range of 8 to 255
    // the count is 248.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const ReplyPtr<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr),
        &std::free);
    X11KeyboardMapping mapping;
    mapping.firstCode = setup->min_keycode;
    // When there is no reply, the mapping keeps its first code but holds no symbols.
    if (reply) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
        mapping.symbolsPerCode = reply->keysyms_per_keycode;
        mapping.symbols.assign(symbols,
                               symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    }
    return mapping;
}

X11ModifierMapping ReadModifierMapping(xcb_connection_t* connection) {
    const ReplyPtr<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr),
        &std::free);
    X11ModifierMapping mapping;
    // When there is no reply, the mapping holds no codes.
    if (reply) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
        mapping.codesPerModifier = reply->keycodes_per_modifier;
        mapping.codes.assign(codes, codes + xcb_get_modifier_mapping_keycodes_length(reply.get()));
    }
    return mapping;
}

} // namespace

QtX11Hotkey::QtX11Hotkey(std::function<void(const Activation&)> onPressed)
    : onPressed_(std::move(onPressed)) {}

QtX11Hotkey::~QtX11Hotkey() {
    // code_ stays 0 unless Register succeeded, so an unregistered hotkey touches no X connection.
    // The flush sends the ungrab requests that xcb has only buffered.
    if (code_ != 0) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        Ungrab();
        xcb_flush(connection_);
    }
}

HotkeyRegistration QtX11Hotkey::Register(const Hotkey& hotkey) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        // Without an X11 connection, for example under Wayland, no hotkey can be grabbed.
        return HotkeyRegistration::Unsupported;
    }
    connection_ = x11->connection();
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const X11KeyboardMapping keys = ReadKeyboardMapping(connection_);
    const std::optional<X11Key> key = FindX11Key(keys, X11KeySymbol(hotkey));
    if (!key) {
        return HotkeyRegistration::NotOnKeyboard;
    }
    const X11ModifierMapping modifiers = ReadModifierMapping(connection_);
    const std::uint16_t alt = X11ModifierBit(keys, modifiers, kAltKeys, XCB_MOD_MASK_1);
    const std::uint16_t win = X11ModifierBit(keys, modifiers, kWinKeys, XCB_MOD_MASK_4);
    const std::uint16_t numLock = X11ModifierBit(keys, modifiers, kNumLockKeys, XCB_MOD_MASK_2);
    // A symbol that needs Shift on this keyboard is grabbed with Shift, even when the hotkey does
    // not name it.
    const bool shift = hotkey.modifiers.shift || key->shifted;
    modifiers_ = static_cast<std::uint16_t>(
        (hotkey.modifiers.ctrl ? XCB_MOD_MASK_CONTROL : 0) | (hotkey.modifiers.alt ? alt : 0) |
        (hotkey.modifiers.win ? win : 0) | (shift ? XCB_MOD_MASK_SHIFT : 0));
    // The lock bits are Caps Lock and whatever bit NumLock has on this server.
    lockBits_ = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);
    // Only these bits are compared on a press, so lock bits and other modifiers are ignored. For
    // Ctrl+Alt with NumLock on, a state of Control|Mod1|Mod2 masks to Control|Mod1, which equals
    // modifiers_.
    counted_ = static_cast<std::uint16_t>(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | alt | win);
    code_ = key->code;
    if (!Grab()) {
        // A failed grab undoes the other grabs, so a key that another client holds leaves nothing
        // of this one behind.
        Ungrab();
        code_ = 0;
        return HotkeyRegistration::Taken;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    return HotkeyRegistration::Registered;
}

// All four grabs are asked for before any answer is awaited: one round trip.
bool QtX11Hotkey::Grab() {
    std::vector<xcb_void_cookie_t> grabs;
    // The four lock combinations are none, Caps Lock alone, NumLock alone, and both.
    for (const std::uint16_t locks : {std::uint16_t{0}, std::uint16_t(XCB_MOD_MASK_LOCK),
                                      std::uint16_t(lockBits_ & ~XCB_MOD_MASK_LOCK), lockBits_}) {
        // Events go to the root window, not to whichever of this program's
        // windows has the focus, so that the console's box never sees them.
        grabs.push_back(xcb_grab_key_checked(connection_, 0, root_,
                                             static_cast<std::uint16_t>(modifiers_ | locks), code_,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool all = true;
    for (const xcb_void_cookie_t grab : grabs) {
        // Every cookie is checked, even after a failure, and each error reply is freed.
        if (xcb_generic_error_t* error = xcb_request_check(connection_, grab)) {
            all = false;
            std::free(error);
        }
    }
    return all;
}

void QtX11Hotkey::Ungrab() {
    // These are the same four combinations Grab asked for, so every grab that was made is
    // released.
    for (const std::uint16_t locks : {std::uint16_t{0}, std::uint16_t(XCB_MOD_MASK_LOCK),
                                      std::uint16_t(lockBits_ & ~XCB_MOD_MASK_LOCK), lockBits_}) {
        xcb_ungrab_key(connection_, code_, root_, static_cast<std::uint16_t>(modifiers_ | locks));
    }
}

bool QtX11Hotkey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Qt's xcb platform reports its events under this type name; other native events are left
    // alone.
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit only marks an event sent by another client, so it is masked off before
    // comparing.
    const int kind = event->response_type & 0x7F;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) {
        return false;
    }
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // Other keys and other windows' events pass through to Qt unchanged.
    if (key->event != root_ || key->detail != code_) {
        return false;
    }
    if (kind == XCB_KEY_RELEASE) {
        // held_ receives every release and press together with its server time, and only a press
        // it accepts calls onPressed_. The call passes the key's server time as the time of the
        // input that asked.
        held_.Release(key->time);
    } else if ((key->state & counted_) == modifiers_ && held_.Press(key->time)) {
        onPressed_({Activation::Source::Application, key->time, {}});
    }
    // Returning true keeps the grabbed key's events from reaching the rest of Qt.
    return true;
}

} // namespace brindlecot::qt
