// The yardstick for the hotkey's summon on Linux: the minimal line edit,
// shown and activated when a grab of Ctrl+Alt+Space on the root window
// reports a press, and hidden at the next. Qt's own show and activation,
// nothing more.

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>

namespace {

// Sees every native event before Qt does and toggles the window on each grabbed key press on the
// root window.
class HotkeyFilter final : public QAbstractNativeEventFilter {
public:
    HotkeyFilter(QWidget& window, xcb_keycode_t code, xcb_window_t root)
        : window_(window), code_(code), root_(root) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // Only XCB events are looked at; any other is handed on to Qt untouched.
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event sent by another client, so it is masked off
        // before comparing.
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS) {
            return false;
        }
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (key->event != root_ || key->detail != code_) {
            return false;
        }
        // A window that is shown but not active is brought forward instead of hidden.
        if (window_.isVisible() && window_.isActiveWindow()) {
            window_.hide();
        } else {
            window_.show();
            window_.raise();
            window_.activateWindow();
        }
        // Returning true stops Qt from handling the press.
        return true;
    }

private:
    QWidget& window_;
    xcb_keycode_t code_;
    xcb_window_t root_;
};

// The key code of the space bar: the first code whose first keysym is it.
xcb_keycode_t SpaceKey(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The number of key codes from the lowest to the highest, all asked for in one request.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    xcb_keycode_t code = 0;
    if (reply != nullptr) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        for (int i = 0; i < count && code == 0; ++i) {
            // The reply holds keysyms_per_keycode symbols for each code, so index i × that count
            // is the first symbol of code min_keycode + i.
            if (symbols[i * reply->keysyms_per_keycode] == 0x20) {
                code = static_cast<xcb_keycode_t>(setup->min_keycode + i);
            }
        }
        // XCB allocates the reply with malloc, so it is released with free.
        std::free(reply);
    }
    // Stays 0 when there was no reply or no code matched.
    return code;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    window.setWindowTitle(QStringLiteral("Minimal line edit"));
    window.resize(300, 40);
    QLineEdit box(&window);
    box.setGeometry(40, 10, 250, 20);
    window.show();
    box.setFocus();

    // Null when Qt runs on a platform other than X11, where no grab is possible.
    auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return 1;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_keycode_t space = SpaceKey(connection);
    // With owner_events 0 the press is reported to the root window, which is what the filter
    // checks; the grab fires only with exactly Control and Mod1 held.
    xcb_grab_key(connection, 0, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, space,
                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Sends the grab to the server before the event loop starts.
    xcb_flush(connection);
    HotkeyFilter filter(window, space, root);
    // The filter lives on the stack until exec returns, so it outlasts every event it is given.
    application.installNativeEventFilter(&filter);
    return application.exec();
}
