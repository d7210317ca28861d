/*
 * Tests what the global hotkey and a second start of the program do to the console: summoning it
 * from each state, minimising it when the user is already working in it, bringing an open modal
 * window forward instead, and asking for a skin. A fake hotkey service records every registration
 * and answers with a result the test sets. With it, the second half checks which key start-up
 * registers, what is reported for a key that cannot be had, and answers that arrive later or after
 * the console has closed. SummonDesk and HotkeyStartDesk build the wiring each test starts from,
 * and the row tests build a new desk for each row, so no state carries over.
 */
#include "console/console.h"
#include "console/hotkey_text.h"
#include "support/console_wiring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records every hotkey it is asked for and gives all of them the same settable answer, which is
// Registered unless a test changes it.
class FakeGlobalHotkey final : public GlobalHotkey {
public:
    std::vector<Hotkey> registered;
    HotkeyRegistration answer = HotkeyRegistration::Registered;

    HotkeyRegistration Register(const Hotkey& hotkey) override {
        registered.push_back(hotkey);
        return answer;
    }
};

// The console shown in its full look, the user working in another window.
struct SummonDesk : ConsoleWiring<FakeConsoleView> {
    // Giving the skin a separate hidden picture lets Collapse put the console in its collapsed
    // look just by making the view show that picture.
    SummonDesk() {
        skin.hiddenPicture = collapsed_;
        view.picture = normal_;
        view.visible = true;
        tray.shown = true; // in the notification area: minimising hides
        // ExpectSummoned checks for this text as the selection after a summon.
        view.box.SetText("#1+2");
    }

    void Collapse() { view.picture = collapsed_; }
    // Summoned: back in its normal state, shown, activated, the box's text
    // all selected.
    void ExpectSummoned() const {
        EXPECT_EQ(view.state, WindowState::Normal);
        EXPECT_TRUE(view.visible);
        // Exactly one restore and one focus per summon; a repeated step would show up as 2.
        EXPECT_EQ(view.restored, 1);
        EXPECT_EQ(view.focused, 1);
        EXPECT_EQ(view.box.SelectedText(), "#1+2");
        EXPECT_EQ(view.minimized, 0);
    }

    std::shared_ptr<const Picture> normal_ = std::make_shared<const Picture>();
    std::shared_ptr<const Picture> collapsed_ = std::make_shared<const Picture>();
};

class SummonTest : public ::testing::Test, protected SummonDesk {};

// When the console is already normal and active, the hotkey minimises it without restoring it; in
// tray mode the window is hidden as well.
TEST_F(SummonTest, TheHotkeyMinimisesTheConsoleTheUserWorksInAsMinimizeDoes) {
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "tray mode" : "no tray mode");
        view.state = WindowState::Normal;
        view.visible = true;
        view.active = true;
        console.State().SysTray = tray;
        console.HotkeyPressed();
        EXPECT_EQ(view.state, WindowState::Minimized);
        EXPECT_EQ(view.visible, !tray);
        EXPECT_EQ(view.restored, 0);
    }
}

// Each row puts a fresh desk in one state, and every state must end summoned; only the collapsed
// rows must also tell the skin to leave its hidden look, as a single hides entry of false.
TEST(SummonStatesTest, TheHotkeySummonsTheConsoleFromEveryOtherState) {
    const struct {
        const char* state;
        void (*put)(SummonDesk&);
        bool restoresFullLook;
    } rows[] = {
        {"behind other windows", [](SummonDesk&) {}, false},
        {"hidden", [](SummonDesk& t) { t.view.visible = false; }, false},
        {"minimised",
         [](SummonDesk& t) {
             t.view.state = WindowState::Minimized;
             t.view.visible = false;
         },
         false},
        {"collapsed and active",
         [](SummonDesk& t) {
             t.Collapse();
             t.view.active = true;
         },
         true},
        {"collapsed behind other windows", [](SummonDesk& t) { t.Collapse(); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        SummonDesk test;
        row.put(test);
        test.console.HotkeyPressed();
        test.ExpectSummoned();
        EXPECT_EQ(test.skin.hides, row.restoresFullLook ? std::vector{false} : std::vector<bool>{});
    }
}

TEST_F(SummonTest, AnOpenModalWindowComesForwardInsteadOfTheConsole) {
    view.modalWindow = true;
    for (const bool active : {false, true}) {
        view.active = active;
        console.HotkeyPressed();
        console.HandOver(HandOverRequest::Summon);
    }
    // Two hotkey presses and two second-start requests, inactive and then active, each bring the
    // modal window forward, which gives four; none of them restores or minimises the console.
    EXPECT_EQ(view.modalActivations, 4);
    EXPECT_EQ(view.restored, 0);
    EXPECT_EQ(view.minimized, 0);
}

// An active, normal console is still summoned by a second start, where the hotkey would minimise
// it.
TEST_F(SummonTest, ASecondStartSummonsTheConsoleWhateverItsState) {
    view.active = true;
    console.HandOver(HandOverRequest::Summon);
    ExpectSummoned();
}

TEST_F(SummonTest, ASecondStartWithSlashSAsksForASkinUnlessAModalWindowIsOpen) {
    settings.SaveSetting("Skin", "Name", "blue.ini");
    view.modalWindow = true;
    console.HandOver(HandOverRequest::ChooseSkin);
    EXPECT_EQ(skin.loads, 0);
    EXPECT_EQ(view.modalActivations, 0) << "the request is ignored";
    // An ignored request leaves the stored skin name as it was.
    EXPECT_EQ(settings.GetSetting("Skin", "Name", "?"), "blue.ini");

    view.modalWindow = false;
    view.visible = false;
    std::optional<std::string> nameWhileLoading;
    skin.whileLoading = [&] { nameWhileLoading = settings.GetSetting("Skin", "Name", "?"); };
    // With no modal window open, the skin name is cleared before the skin loads, so the user is
    // asked for one, and the hidden console is shown.
    console.HandOver(HandOverRequest::ChooseSkin);
    EXPECT_EQ(skin.loads, 1);
    EXPECT_EQ(nameWhileLoading, "") << "asked as !loadskin asks";
    EXPECT_TRUE(view.visible);
}

struct HotkeyStartDesk : ConsoleWiring<FakeConsoleView> {
    // The message boxes' texts after a start with the setting (none: not
    // stored).
    std::vector<std::string> StartWith(std::optional<std::string> setting) {
        if (setting) {
            settings.SaveSetting("Settings", "Hotkey", *setting);
        }
        console.Load();
        console.StartHotkey(hotkey);
        std::vector<std::string> texts;
        for (const ShownBox& box : messages.shown) {
            texts.push_back(box.text);
        }
        return texts;
    }

    FakeGlobalHotkey hotkey;
};

class HotkeyStartTest : public ::testing::Test, protected HotkeyStartDesk {};

TEST_F(HotkeyStartTest, RegistersCtrlAltSpaceUnlessTheSettingNamesAnotherKey) {
    // Both starts use the same desk, so registered holds both keys in order: the default
    // Ctrl+Alt+Space, then Win+F5 read as the Win modifier and a function key numbered 5.
    EXPECT_THAT(StartWith(std::nullopt), IsEmpty());
    EXPECT_THAT(StartWith("Win+F5"), IsEmpty());
    const Hotkey ctrlAltSpace{{.ctrl = true, .alt = true}, HotkeyKeyKind::Space, 0, 0};
    const Hotkey winF5{{.win = true}, HotkeyKeyKind::Function, 0, 5};
    EXPECT_THAT(hotkey.registered, ElementsAre(ctrlAltSpace, winF5));
}

TEST_F(HotkeyStartTest, AnEmptySettingSwitchesTheHotkeyOff) {
    // An empty value registers nothing and reports nothing.
    EXPECT_THAT(StartWith(""), IsEmpty());
    EXPECT_THAT(hotkey.registered, IsEmpty());
}

// In the first two rows the fake would accept the key, so the message must come from the text
// alone; in the last two the fake refuses it. Every row must give exactly one message, titled with
// the program's name, that names the setting, quotes the text as written and gives the reason.
TEST(HotkeyReportTest, AKeyThatCannotBeHadIsReportedOnceNamingTheSettingAndTheKey) {
    const struct {
        const char* text;
        HotkeyRegistration answer;
        const char* says;
    } rows[] = {
        {"Ctrl+Alt+Spcae", HotkeyRegistration::Registered, "names no key"},
        {"Shift+A", HotkeyRegistration::Registered, "without Ctrl, Alt or Win"},
        {"Ctrl+Alt+Space", HotkeyRegistration::Taken, "held by another program"},
        {"Ctrl+Alt+~", HotkeyRegistration::NotOnKeyboard, "not on this keyboard"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        HotkeyStartDesk test;
        test.hotkey.answer = row.answer;
        const std::vector<std::string> texts = test.StartWith(row.text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_THAT(texts[0], HasSubstr("\"Hotkey\""));
        EXPECT_THAT(texts[0], HasSubstr(std::string("\"") + row.text + "\""));
        EXPECT_THAT(texts[0], HasSubstr(row.says));
        EXPECT_THAT(texts[0], HasSubstr("runs without a hotkey"));
        EXPECT_EQ(test.messages.shown[0].title, "Brindlecot");
    }
}

TEST_F(HotkeyStartTest, ADesktopThatLetsNoProgramTakeKeysIsNoFault) {
    // A service that answers Unsupported straight away leads to no message.
    hotkey.answer = HotkeyRegistration::Unsupported;
    EXPECT_THAT(StartWith(std::nullopt), IsEmpty());
}

// A desktop that answers later (a portal asking its user) is heard then: a
// refusal is told as a key held elsewhere is, and nothing else is told.
TEST(HotkeyReportTest, ALaterAnswerIsReportedAsAnAnswerAtOnceWouldBe) {
    const struct {
        HotkeyRegistration later;
        const char* says; // nothing: no message
    } rows[] = {
        {HotkeyRegistration::Registered, nullptr},
        {HotkeyRegistration::Unsupported, nullptr},
        {HotkeyRegistration::Taken, "\"Win+F5\" of the setting \"Hotkey\" is held by another"},
    };
    for (const auto& row : rows) {
        HotkeyStartDesk test;
        test.hotkey.answer = HotkeyRegistration::Pending;
        EXPECT_THAT(test.StartWith("Win+F5"), IsEmpty()) << "nothing said while it waits";
        // The later answer arrives through HotkeyAnswered; only Taken is reported, in the same
        // words as an immediate refusal.
        test.console.HotkeyAnswered(row.later);
        if (row.says == nullptr) {
            EXPECT_THAT(test.messages.shown, IsEmpty());
            continue;
        }
        ASSERT_EQ(test.messages.shown.size(), 1u);
        EXPECT_THAT(test.messages.shown[0].text, HasSubstr(row.says));
    }
}

TEST_F(HotkeyStartTest, AnAnswerAfterTheConsoleClosedIsNotShown) {
    // The answer is still pending when Unload runs, so the Taken that arrives afterwards must be
    // dropped.
    hotkey.answer = HotkeyRegistration::Pending;
    StartWith(std::nullopt);
    console.Unload();
    console.HotkeyAnswered(HotkeyRegistration::Taken);
    EXPECT_THAT(messages.shown, IsEmpty());
}

TEST_F(HotkeyStartTest, AConsoleClosedWhileItStartedRegistersNothing) {
    // An Unload during skin loading means the start was given up there; even an unreadable setting
    // then gives no message, and nothing is registered.
    skin.whileLoading = [this] { console.Unload(); }; // the skin choice given up
    EXPECT_THAT(StartWith("nonsense"), IsEmpty());
    EXPECT_THAT(hotkey.registered, IsEmpty());
}

} // namespace
} // namespace brindlecot::test
