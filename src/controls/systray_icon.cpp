/*
 * Keeps one notification-area record and two flags, shown_ (the shell has the icon) and wanted_
 * (the caller asked for it). ShowIcon and HideIcon send Add or Delete only when shown_ calls for
 * it, so repeated calls send nothing. Each setter stores its field and then, through Push, sends a
 * Modify that carries only that field's flag. Notify is the only path to the shell and passes any
 * refusal to the error handler. NotificationAreaCreated adds the icon again after the shell's area
 * is rebuilt, if it was wanted.
 */
#include "controls/systray_icon.h"

#include "base/utf8.h"

#include <algorithm>

namespace brindlecot {

namespace {

// Every record this class sends carries this id, set in Initialize.
constexpr std::uint32_t kIconId = 1;

// The longest start of `text` that fits in `maxBytes` without splitting a
// UTF-8 sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    return text.substr(0, Utf8CharacterStart(text, maxBytes));
}

} // namespace

CSystrayIcon::~CSystrayIcon() {
    // HideIcon returns at once when nothing is shown, so destroying a hidden instance sends
    // nothing.
    HideIcon();
}

void CSystrayIcon::Initialize(std::uintptr_t hWnd, std::uintptr_t hIcon, std::string_view sTip,
                              std::uint32_t uCallbackMessage) {
    record_.cbSize = shell_.RecordSize();
    record_.hIcon = hIcon;
    record_.hWnd = hWnd;
    StoreTip(sTip);
    record_.uCallbackMessage = uCallbackMessage;
    // kNifAll is the flag set that Push puts back after each single-field update.
    record_.uFlags = kNifAll;
    record_.uID = kIconId;
    shown_ = false;
    wanted_ = false;
    updateOnChange_ = true;
}

bool CSystrayIcon::ShowIcon() {
    wanted_ = true;
    if (shown_) {
        return false;
    }
    const bool ok = Notify(NotifyMessage::Add);
    // A refused Add leaves shown_ false, so a later ShowIcon tries again instead of returning
    // false.
    shown_ = ok;
    return ok;
}

bool CSystrayIcon::HideIcon() {
    wanted_ = false;
    if (!shown_) {
        return false;
    }
    const bool ok = Notify(NotifyMessage::Delete);
    // A refused Delete keeps shown_ true, so the icon still counts as shown and Update keeps
    // sending to it.
    shown_ = !ok;
    return ok;
}

bool CSystrayIcon::NotificationAreaCreated() {
    if (!wanted_) {
        return false;
    }
    // The rebuilt area no longer holds the icon, so shown_ is cleared; otherwise ShowIcon would
    // return false without sending Add.
    shown_ = false;
    return ShowIcon();
}

bool CSystrayIcon::Update() {
    if (!shown_) {
        return false;
    }
    return Notify(NotifyMessage::Modify);
}

void CSystrayIcon::SetIconHandle(std::uintptr_t hIcon) {
    record_.hIcon = hIcon;
    Push(kNifIcon);
}

void CSystrayIcon::SetTipText(std::string_view sTip) {
    StoreTip(sTip);
    Push(kNifTip);
}

std::string CSystrayIcon::TipText() const {
    // StoreTip zero-fills szTip, so the text ends at the first zero; an array with no zero yields
    // all of it.
    const auto end = std::find(record_.szTip.begin(), record_.szTip.end(), '\0');
    return std::string(record_.szTip.begin(), end);
}

void CSystrayIcon::SetCallbackMessage(std::uint32_t uCallbackMessage) {
    record_.uCallbackMessage = uCallbackMessage;
    Push(kNifMessage);
}

void CSystrayIcon::SetVisible(bool bVisible) {
    if (bVisible) {
        ShowIcon();
    } else {
        HideIcon();
    }
}

bool CSystrayIcon::Notify(NotifyMessage message) {
    const bool ok = shell_.NotifyIcon(message, record_);
    if (!ok && niError_) {
        niError_(shell_.LastError());
    }
    return ok;
}

void CSystrayIcon::StoreTip(std::string_view sTip) {
    // At most kNotifyTipSize - 1 bytes are kept, cut back to a character start, so szTip always
    // keeps at least one trailing zero.
    const std::string_view tip = Utf8Prefix(sTip, kMaxTipLength);
    record_.szTip.fill('\0');
    std::copy(tip.begin(), tip.end(), record_.szTip.begin());
}

// Sends only the changed field; the record keeps all three flags otherwise,
// so the next ShowIcon sends everything.
void CSystrayIcon::Push(std::uint32_t flag) {
    if (!updateOnChange_) {
        return;
    }
    record_.uFlags = flag;
    Update();
    // Restored so the next Add or Update sends the whole record.
    record_.uFlags = kNifAll;
}

} // namespace brindlecot
