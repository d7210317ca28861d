// The tray icon wrapper over the real notification area.

#include "adapters/win32/win32_notify_icon.h"
#include "controls/systray_icon.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace brindlecot {
namespace {

constexpr UINT kCallback = WM_APP + 1;

class NotifyIconTest : public ::testing::Test {
protected:
    NotifyIconTest()
        : window_(CreateWindowExA(0, "STATIC", "tray owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr)) {}
    ~NotifyIconTest() override {
        RawNotify(NIM_DELETE);
        DestroyWindow(window_);
    }

    // Asks the shell directly, behind the wrapper's back. Only an icon that
    // is there can be modified.
    BOOL RawNotify(DWORD message) const {
        NOTIFYICONDATAA data{};
        data.cbSize = NOTIFYICONDATAA_V1_SIZE;
        data.hWnd = window_;
        data.uID = 1;
        return Shell_NotifyIconA(message, &data);
    }
    bool IconIsThere() const { return RawNotify(NIM_MODIFY) != FALSE; }

    void Initialize(CSystrayIcon& icon, std::string_view tip = "Brindlecot") const {
        icon.Initialize(reinterpret_cast<std::uintptr_t>(window_),
                        reinterpret_cast<std::uintptr_t>(LoadIconA(nullptr, IDI_APPLICATION)), tip,
                        kCallback);
    }

    HWND window_;
    win32::Win32NotifyIconShell shell_;
};

TEST_F(NotifyIconTest, ShowsAndHidesTheIcon) {
    ASSERT_NE(window_, nullptr);
    CSystrayIcon icon(shell_);
    std::vector<std::uint32_t> errors;
    icon.OnNIError([&](std::uint32_t code) { errors.push_back(code); });
    Initialize(icon);

    ASSERT_TRUE(icon.ShowIcon());
    EXPECT_TRUE(icon.Visible());
    EXPECT_TRUE(IconIsThere());
    // While shown, changes reach the shell one field at a time.
    icon.SetTipText("Brindlecot \xE2\x80\x93 caf\xC3\xA9"); // an en dash and an é
    icon.SetIconHandle(reinterpret_cast<std::uintptr_t>(LoadIconA(nullptr, IDI_INFORMATION)));
    icon.SetCallbackMessage(kCallback + 1);
    EXPECT_TRUE(icon.Update());

    ASSERT_TRUE(icon.HideIcon());
    EXPECT_FALSE(icon.Visible());
    EXPECT_FALSE(IconIsThere());
    EXPECT_TRUE(errors.empty());

    // Shown again after hiding; gone with the wrapper.
    {
        CSystrayIcon again(shell_);
        Initialize(again);
        ASSERT_TRUE(again.ShowIcon());
        EXPECT_TRUE(IconIsThere());
    }
    EXPECT_FALSE(IconIsThere());
}

TEST_F(NotifyIconTest, AShellRefusalIsReportedAndTheStateKept) {
    CSystrayIcon icon(shell_);
    std::vector<std::uint32_t> errors;
    icon.OnNIError([&](std::uint32_t code) { errors.push_back(code); });
    Initialize(icon);
    ASSERT_TRUE(icon.ShowIcon());

    // Someone else removes the icon: the wrapper's removal is refused.
    ASSERT_TRUE(RawNotify(NIM_DELETE));
    EXPECT_FALSE(icon.HideIcon());
    EXPECT_TRUE(icon.Visible());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], shell_.LastError());

    // A second icon of the same window and number is refused too.
    ASSERT_TRUE(RawNotify(NIM_ADD));
    CSystrayIcon twin(shell_);
    twin.OnNIError([&](std::uint32_t code) { errors.push_back(code); });
    Initialize(twin);
    EXPECT_FALSE(twin.ShowIcon());
    EXPECT_FALSE(twin.Visible());
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
} // namespace brindlecot
