#pragma once

#include "ports/notify_icon.h"
#include "ports/tray_icon.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace brindlecot {

// One notification-area icon on behalf of one window. It remembers whether
// its icon is shown, so showing or hiding twice is harmless, and pushes a
// changed icon, tip or callback message to the shell at once while shown.
// Destroying a shown instance removes its icon.
class CSystrayIcon final : public TrayIcon {
public:
    // Longest tip in bytes of UTF-8; a longer one is cut at a character
    // boundary.
    static constexpr std::size_t kMaxTipLength = kNotifyTipSize - 1;

    explicit CSystrayIcon(NotifyIconShell& shell) : shell_(shell) {}
    ~CSystrayIcon() override;
    CSystrayIcon(const CSystrayIcon&) = delete;
    CSystrayIcon& operator=(const CSystrayIcon&) = delete;

    // Fills the record and turns on pushing changes; asks the shell nothing.
    // Call it once, before the first ShowIcon: it forgets a shown icon.
    void Initialize(std::uintptr_t hWnd, std::uintptr_t hIcon, std::string_view sTip,
                    std::uint32_t uCallbackMessage) override;

    bool ShowIcon() override;
    bool HideIcon() override;
    bool NotificationAreaCreated() override;
    // Sends the whole record to the shell; does nothing while hidden.
    bool Update();

    void SetIconHandle(std::uintptr_t hIcon);
    std::uintptr_t IconHandle() const { return record_.hIcon; }
    void SetTipText(std::string_view sTip);
    std::string TipText() const;
    void SetCallbackMessage(std::uint32_t uCallbackMessage);
    std::uint32_t CallbackMessage() const { return record_.uCallbackMessage; }

    void SetUpdateOnChange(bool bUpdate) { updateOnChange_ = bUpdate; }
    bool UpdateOnChange() const { return updateOnChange_; }
    void SetVisible(bool bVisible);
    bool Visible() const override { return shown_; }

    // Called with the system's error code whenever the shell refuses a call.
    void OnNIError(std::function<void(std::uint32_t)> handler) { niError_ = std::move(handler); }

private:
    bool Notify(NotifyMessage message);
    void StoreTip(std::string_view sTip);
    void Push(std::uint32_t flag);

    NotifyIconShell& shell_;
    NotifyIconRecord record_;
    bool shown_ = false;
    bool wanted_ = false; // shown, or asked for since it was last hidden
    bool updateOnChange_ = false;
    std::function<void(std::uint32_t)> niError_;
};

} // namespace brindlecot
