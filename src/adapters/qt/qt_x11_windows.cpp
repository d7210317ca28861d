#include "adapters/qt/qt_x11_windows.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace brindlecot::qt {
namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the running window manager lists the request among those it
// takes; without one, nothing would answer it.
bool ManagerTakes(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == request) {
            return true;
        }
    }
    return false;
}

// The looks after a window is shown: soon, then less and less often. A
// window manager that starts while the disk is busy (at log-in, or beside a
// package install) has taken seconds to get to its windows.
constexpr std::chrono::milliseconds kFirstLook{500};
constexpr std::chrono::milliseconds kLastLook{8000};
const QString kLookName = QStringLiteral("brindlecot-map-look");

bool HasProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, XCB_ATOM_ANY, 0, 1), nullptr),
        &std::free);
    return reply && reply->type != XCB_ATOM_NONE;
}

// Whether the window is where the user can see it, or in the hands of a
// window manager, which may keep it unmapped (minimised, on another
// desktop): only a window in neither state is mapped again.
bool ShownOrManaged(xcb_connection_t* connection, xcb_window_t window) {
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    return !attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED ||
           HasProperty(connection, window, Atom(connection, "WM_STATE"));
}

// Maps a shown window again if it is unmapped and unmanaged; says so once,
// as that is a window manager's fault worth knowing about.
void LookAtShown(xcb_connection_t* connection, QWidget& window, QTimer& look) {
    if (!window.isVisible() || window.isMinimized()) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (ShownOrManaged(connection, id)) {
        return;
    }
    xcb_map_window(connection, id);
    xcb_flush(connection);
    static bool said = false;
    if (!said) {
        said = true;
        std::fputs("brindlecot: the window manager did not show the console's window; "
                   "it was asked again\n",
                   stderr);
    }
    if (look.intervalAsDuration() < kLastLook) {
        look.start(look.intervalAsDuration() * 2);
    }
}

} // namespace

void X11Windows::SeeShown(QWidget& window) const {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    auto* look = window.findChild<QTimer*>(kLookName, Qt::FindDirectChildrenOnly);
    if (look == nullptr) {
        look = new QTimer(&window);
        look->setObjectName(kLookName);
        look->setSingleShot(true);
        xcb_connection_t* connection = x11->connection();
        QObject::connect(look, &QTimer::timeout, look,
                         [connection, &window, look] { LookAtShown(connection, window, *look); });
    }
    look->start(kFirstLook);
    // The request to map the window goes to the server now, not with the
    // next one: the window appears while the program finishes its start.
    xcb_flush(x11->connection());
}

void X11Windows::Activate(QWidget& window, const std::optional<Activation>& activation) const {
    window.raise();
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!activation || x11 == nullptr) {
        window.activateWindow();
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (!ManagerTakes(connection, root, request)) {
        window.activateWindow();
        return;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = request;
    event.data.data32[0] = static_cast<std::uint32_t>(activation->source);
    event.data.data32[1] = activation->time;
    // Sent after the map request that showing the window made, on the same
    // connection: the window manager manages the window before it reads it.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

bool X11Windows::HasKeyboardFocus(const QWidget& window) const {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return window.isActiveWindow();
    }
    xcb_connection_t* connection = x11->connection();
    const ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    return reply && reply->focus == static_cast<xcb_window_t>(window.winId());
}

} // namespace brindlecot::qt
