#pragma once

#include "adapters/qt/qt_desktop_windows.h"
#include "ports/global_hotkey.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace brindlecot::qt {

// The hotkey on a Wayland session, where no program may take keys: a
// global shortcut of the desktop portal (org.freedesktop.portal.
// GlobalShortcuts on the session bus). Register asks without waiting and
// answers Pending: a session first (CreateSession), then the shortcut with
// the key as its preferred trigger (BindShortcuts), each portal's answer a
// Response signal of the request object it names. The desktop may let its
// user choose another key. Each Activated signal of the shortcut is a press.
class QtPortalHotkey final : public QObject, public GlobalHotkey {
    Q_OBJECT

public:
    // `onPressed` gets each press as the user's request through the desktop,
    // with the activation token the portal gave for it; `onAnswer` the
    // registration's outcome: Registered, Unsupported where no portal offers
    // global shortcuts, Taken where the portal refused the key.
    QtPortalHotkey(std::function<void(const Activation&)> onPressed,
                   std::function<void(HotkeyRegistration)> onAnswer);

    HotkeyRegistration Register(const Hotkey& hotkey) override;

private slots:
    void SessionCreated(uint response, const QVariantMap& results);
    void ShortcutBound(uint response, const QVariantMap& results);
    void Activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                   const QVariantMap& options);

private:
    // Calls the portal's method, its Response going to `slot`; `token` names
    // the request object. Answers Unsupported when the call fails.
    void Ask(const QString& method, const QVariantList& arguments, const QString& token,
             const char* slot);
    void Answer(HotkeyRegistration registration);

    std::function<void(const Activation&)> onPressed_;
    std::function<void(HotkeyRegistration)> onAnswer_;
    QString trigger_;
    QString session_;
    bool answered_ = false;
};

} // namespace brindlecot::qt
