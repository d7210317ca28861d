/*
 * Checks CSystrayIcon against a fake notification-icon shell that records every message and record
 * it is sent and can be told to refuse them. Initialize only stores the window, icon, tip and
 * callback message; ShowIcon and HideIcon send Add and Delete. A property write while the icon is
 * shown sends a Modify carrying only that field's flag, and a write while it is hidden is stored
 * until the next Add. A refused Add, Modify or Delete reports its code through the OnNIError
 * handler and leaves visibility as it was. When a new notification area is created, an icon that
 * should be shown is sent again.
 */
#include "controls/systray_icon.h"
#include "support/fake_notify_icon_shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

using test::FakeNotifyIconShell;

constexpr std::uintptr_t kWindow = 0x1234;
constexpr std::uintptr_t kIcon = 0x5678;
constexpr std::uint32_t kMouseMove = 512;

class SystrayIconTest : public ::testing::Test {
protected:
    // Sent records are compared against these same constants.
    void Initialize() { icon.Initialize(kWindow, kIcon, "Brindlecot", kMouseMove); }

    // Leaves a shown icon and an empty call log, so a test counts only the calls it makes itself.
    // An ASSERT failure here returns only from this helper.
    void ShowInitialized() {
        Initialize();
        ASSERT_TRUE(icon.ShowIcon());
        shell.calls.clear();
    }

    void RecordErrors() {
        // Collects, in order, every code the icon passes to its error handler.
        icon.OnNIError([this](std::uint32_t code) { errors.push_back(code); });
    }

    // Declared before the icon, so it is built first and destroyed last; the icon's destructor may
    // still send a Delete to it.
    FakeNotifyIconShell shell;
    std::vector<std::uint32_t> errors; // outlives the icon, whose destructor may report
    CSystrayIcon icon{shell};
};

TEST_F(SystrayIconTest, InitializeAsksNothingAndShowSendsTheWholeRecord) {
    // Before Initialize this reads false, and Initialize turns it on.
    EXPECT_FALSE(icon.UpdateOnChange());
    Initialize();
    // Initialize alone never reaches the shell.
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(icon.UpdateOnChange());
    EXPECT_FALSE(icon.Visible());

    EXPECT_TRUE(icon.ShowIcon());

    ASSERT_EQ(shell.calls.size(), 1U);
    EXPECT_EQ(shell.calls[0].message, NotifyMessage::Add);
    const NotifyIconRecord& sent = shell.calls[0].record;
    // cbSize must equal the size the fake reports.
    EXPECT_EQ(sent.cbSize, FakeNotifyIconShell::kRecordSize);
    EXPECT_EQ(sent.hWnd, kWindow);
    // The icon's ID is 1; the destructor's Delete uses the same ID.
    EXPECT_EQ(sent.uID, 1U);
    // An Add carries every field, not just the ones that changed.
    EXPECT_EQ(sent.uFlags, kNifAll);
    EXPECT_EQ(sent.uCallbackMessage, kMouseMove);
    EXPECT_EQ(sent.hIcon, kIcon);
    EXPECT_EQ(std::string(sent.szTip.data()), "Brindlecot");
    EXPECT_TRUE(icon.Visible());
}

TEST_F(SystrayIconTest, ShowingOrHidingTwiceAsksTheShellOnce) {
    Initialize();
    // Calls go through the TrayIcon base, which must behave like the icon itself.
    TrayIcon& tray = icon;

    // A hide before any show, and a repeated show or hide, return false and never ask the shell,
    // so only two calls are recorded.
    EXPECT_FALSE(tray.HideIcon());
    EXPECT_TRUE(tray.ShowIcon());
    EXPECT_FALSE(tray.ShowIcon());
    EXPECT_TRUE(tray.HideIcon());
    EXPECT_FALSE(tray.HideIcon());

    ASSERT_EQ(shell.calls.size(), 2U);
    EXPECT_EQ(shell.calls[0].message, NotifyMessage::Add);
    EXPECT_EQ(shell.calls[1].message, NotifyMessage::Delete);
    EXPECT_FALSE(icon.Visible());
}

TEST_F(SystrayIconTest, VisibleWriteShowsAndHides) {
    Initialize();
    // Both writes reach the shell: an Add, then a Delete.
    icon.SetVisible(true);
    EXPECT_TRUE(icon.Visible());
    icon.SetVisible(false);
    EXPECT_FALSE(icon.Visible());
    ASSERT_EQ(shell.calls.size(), 2U);
    EXPECT_EQ(shell.calls[1].message, NotifyMessage::Delete);
}

// One row per setter: the write itself, the single flag its Modify must carry, and a check that a
// record holds the new value.
struct PropertyWrite {
    const char* name;
    std::function<void(CSystrayIcon&)> write;
    std::uint32_t flag;
    std::function<bool(const NotifyIconRecord&)> holdsNewValue;
};

const std::vector<PropertyWrite>& PropertyWrites() {
    // Built once and shared by two tests. The values differ from those Initialize sets, so a check
    // can tell the new value from the old.
    static const std::vector<PropertyWrite> writes = {
        {"IconHandle", [](CSystrayIcon& icon) { icon.SetIconHandle(0x9999); }, kNifIcon,
         [](const NotifyIconRecord& r) { return r.hIcon == 0x9999; }},
        {"CallbackMessage", [](CSystrayIcon& icon) { icon.SetCallbackMessage(1024); }, kNifMessage,
         [](const NotifyIconRecord& r) { return r.uCallbackMessage == 1024; }},
        {"TipText", [](CSystrayIcon& icon) { icon.SetTipText("Busy"); }, kNifTip,
         [](const NotifyIconRecord& r) { return std::string(r.szTip.data()) == "Busy"; }},
    };
    return writes;
}

TEST_F(SystrayIconTest, PropertyWriteWhileShownPushesOnlyItsField) {
    ShowInitialized();
    for (const PropertyWrite& write : PropertyWrites()) {
        SCOPED_TRACE(write.name);
        // Cleared for each row, so each row sees only its own Modify and the Update that follows.
        shell.calls.clear();

        write.write(icon);
        ASSERT_EQ(shell.calls.size(), 1U);
        EXPECT_EQ(shell.calls[0].message, NotifyMessage::Modify);
        // Exactly this field's flag, never kNifAll.
        EXPECT_EQ(shell.calls[0].record.uFlags, write.flag);
        EXPECT_TRUE(write.holdsNewValue(shell.calls[0].record));

        // Update resends the whole record with all flags.
        EXPECT_TRUE(icon.Update());
        ASSERT_EQ(shell.calls.size(), 2U);
        EXPECT_EQ(shell.calls[1].record.uFlags, kNifAll);
    }
}

TEST_F(SystrayIconTest, ChangesWhileHiddenAreStoredAndSentByTheNextShow) {
    Initialize();
    ASSERT_TRUE(icon.ShowIcon());
    ASSERT_TRUE(icon.HideIcon());
    shell.calls.clear();

    for (const PropertyWrite& write : PropertyWrites()) {
        write.write(icon);
    }
    // While hidden, Update returns false and sends nothing, but the getters already return the new
    // values.
    EXPECT_FALSE(icon.Update());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(icon.IconHandle(), 0x9999U);
    EXPECT_EQ(icon.CallbackMessage(), 1024U);
    EXPECT_EQ(icon.TipText(), "Busy");

    ASSERT_TRUE(icon.ShowIcon());
    ASSERT_EQ(shell.calls.size(), 1U);
    // The next Add sends all three stored changes at once.
    EXPECT_EQ(shell.calls[0].record.uFlags, kNifAll);
    for (const PropertyWrite& write : PropertyWrites()) {
        EXPECT_TRUE(write.holdsNewValue(shell.calls[0].record)) << write.name;
    }
}

TEST_F(SystrayIconTest, WithoutUpdateOnChangeWritesWaitForUpdate) {
    ShowInitialized();
    // With this off, writes are only stored; Update later sends a Modify with all flags.
    icon.SetUpdateOnChange(false);

    icon.SetTipText("Later");
    EXPECT_TRUE(shell.calls.empty());

    EXPECT_TRUE(icon.Update());
    ASSERT_EQ(shell.calls.size(), 1U);
    EXPECT_EQ(shell.calls[0].message, NotifyMessage::Modify);
    EXPECT_EQ(shell.calls[0].record.uFlags, kNifAll);
    EXPECT_EQ(std::string(shell.calls[0].record.szTip.data()), "Later");
}

TEST_F(SystrayIconTest, WritesBeforeInitializeAreOnlyStored) {
    // Before Initialize, writes are kept and readable, but Initialize overwrites the tip with its
    // own argument, and no call reaches the shell.
    icon.SetTipText("Early");
    icon.SetIconHandle(0x42);
    EXPECT_EQ(icon.TipText(), "Early");
    EXPECT_EQ(icon.IconHandle(), 0x42U);
    Initialize();
    EXPECT_EQ(icon.TipText(), "Brindlecot");
    EXPECT_TRUE(shell.calls.empty());
}

// The tip keeps at most 63 bytes plus its terminator and is cut only on a UTF-8 character
// boundary. 62 x's plus the two-byte é make 64 bytes, so the é is dropped whole and 62 bytes
// remain. 61 x's, é and y also make 64, so only the y goes and 63 bytes remain.
TEST_F(SystrayIconTest, TipKeepsAtMost63BytesWithoutSplittingACharacter) {
    const std::string e = "\xC3\xA9"; // é, two bytes
    const struct {
        std::string tip;
        std::string stored;
    } cases[] = {
        {std::string(70, 'x'), std::string(63, 'x')},
        {std::string(63, 'x'), std::string(63, 'x')},
        {std::string(62, 'x') + e, std::string(62, 'x')},
        {std::string(61, 'x') + e + "y", std::string(61, 'x') + e},
        {"", ""},
    };
    Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        icon.SetTipText(c.tip);
        EXPECT_EQ(icon.TipText(), c.stored);
        // Initialize must cut the tip the same way SetTipText does.
        icon.Initialize(kWindow, kIcon, c.tip, kMouseMove);
        EXPECT_EQ(icon.TipText(), c.stored);
    }
    ASSERT_TRUE(icon.ShowIcon());
    // The tip buffer's last byte is always the terminator.
    EXPECT_EQ(shell.calls.back().record.szTip.back(), '\0');
}

TEST_F(SystrayIconTest, RefusedAddRaisesTheErrorAndCanBeRetried) {
    RecordErrors();
    Initialize();
    // From here the fake fails every call and reports this code.
    shell.refuse = true;
    shell.errorCode = 1400;

    EXPECT_FALSE(icon.ShowIcon());
    EXPECT_FALSE(icon.Visible());
    EXPECT_EQ(errors, std::vector<std::uint32_t>{1400});

    shell.refuse = false;
    EXPECT_TRUE(icon.ShowIcon());
    EXPECT_TRUE(icon.Visible());
    // Both attempts reached the shell, the refused one included, and the error was reported only
    // once.
    EXPECT_EQ(shell.calls.size(), 2U);
    EXPECT_EQ(errors.size(), 1U);
}

TEST_F(SystrayIconTest, RefusedModifyAndDeleteKeepTheIconShown) {
    RecordErrors();
    ShowInitialized();
    shell.refuse = true;
    shell.errorCode = 5;

    // Update, the automatic Modify from SetTipText and HideIcon are each refused and each report
    // one error. The icon stays visible, and the new tip is stored anyway.
    EXPECT_FALSE(icon.Update());
    icon.SetTipText("Refused");
    EXPECT_FALSE(icon.HideIcon());

    EXPECT_TRUE(icon.Visible());
    EXPECT_EQ(errors, (std::vector<std::uint32_t>{5, 5, 5}));
    EXPECT_EQ(icon.TipText(), "Refused");
}

// With no handler registered, a refusal only makes the call return false.
TEST_F(SystrayIconTest, RefusalWithoutAHandlerPassesSilently) {
    Initialize();
    shell.refuse = true;
    EXPECT_FALSE(icon.ShowIcon());
    EXPECT_FALSE(icon.Visible());
}

// A new notification area knows no icons: a shown one is added again with
// its whole record, a refused one at last; one hidden on purpose stays away.
TEST_F(SystrayIconTest, ANewNotificationAreaGetsTheIconThatShouldBeThere) {
    ShowInitialized();
    icon.SetTipText("Changed");
    shell.calls.clear();
    // The icon was shown, so it is added again with its whole record, including the tip changed
    // after the first Add.
    EXPECT_TRUE(icon.NotificationAreaCreated());
    ASSERT_EQ(shell.calls.size(), 1U);
    EXPECT_EQ(shell.calls[0].message, NotifyMessage::Add);
    EXPECT_EQ(shell.calls[0].record.uFlags, kNifAll);
    EXPECT_EQ(std::string(shell.calls[0].record.szTip.data()), "Changed");
    EXPECT_TRUE(icon.Visible());

    shell.refuse = true;
    // A refused re-add marks the icon hidden, and the next notification area retries it and
    // succeeds.
    EXPECT_FALSE(icon.NotificationAreaCreated());
    EXPECT_FALSE(icon.Visible());
    shell.refuse = false;
    EXPECT_TRUE(icon.NotificationAreaCreated());
    EXPECT_TRUE(icon.Visible());

    ASSERT_TRUE(icon.HideIcon());
    shell.calls.clear();
    // An icon hidden on purpose is not added again, and nothing is sent.
    EXPECT_FALSE(icon.NotificationAreaCreated());
    shell.refuse = true;
    // A refused ShowIcon leaves the icon hidden, unlike a refused re-add, so the next notification
    // area does not retry it. The single call recorded is that refused Add.
    EXPECT_FALSE(icon.ShowIcon());
    EXPECT_FALSE(icon.HideIcon()) << "nothing to remove";
    shell.refuse = false;
    EXPECT_FALSE(icon.NotificationAreaCreated()) << "hidden since it was refused";
    EXPECT_EQ(shell.calls.size(), 1U);
}

// The destructor sends a Delete only for a shown icon, with the same window and ID 1.
TEST(SystrayIconLifetime, DestroyingRemovesOnlyAShownIcon) {
    FakeNotifyIconShell shell;
    {
        CSystrayIcon hidden(shell);
        hidden.Initialize(kWindow, kIcon, "Brindlecot", kMouseMove);
    }
    EXPECT_TRUE(shell.calls.empty());
    {
        CSystrayIcon shown(shell);
        shown.Initialize(kWindow, kIcon, "Brindlecot", kMouseMove);
        ASSERT_TRUE(shown.ShowIcon());
    }
    ASSERT_EQ(shell.calls.size(), 2U);
    EXPECT_EQ(shell.calls[1].message, NotifyMessage::Delete);
    EXPECT_EQ(shell.calls[1].record.hWnd, kWindow);
    EXPECT_EQ(shell.calls[1].record.uID, 1U);
}

} // namespace
} // namespace brindlecot
