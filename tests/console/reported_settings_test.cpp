/*
 * Checks ReportedSettings, which wraps a settings store and a message box. When the store refuses
 * a change, it says so once and keeps the change, so reads and Contains still see it. It writes
 * everything it held with the next change the store accepts. It also reports a damaged file that
 * the store copied aside. FailingStore plays the store, refusing every change while `failure`
 * holds a reason, so a test can switch failure on and off between calls.
 */
#include "console/reported_settings.h"

#include "adapters/null/memory_settings_store.h"
#include "support/console_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

// The place that every write reports, and that the expected messages name.
constexpr std::string_view kPlace = "/home/u/.config/Brindlecot/Brindlecot.ini";
constexpr std::string_view kCannotSave =
    "Could not save the settings to /home/u/.config/Brindlecot/Brindlecot.ini: the disk is "
    "full. The console keeps your changes while it runs and saves them as soon as it can.";

// A store in memory that refuses every change while `failure` is set, and
// reports a damaged file copied aside with its next change.
class FailingStore final : public SettingsStore {
public:
    // When non-empty, every change is refused and this text is the reason given.
    std::string failure;
    // Set for one change only: the next change reports a damaged copy and clears the flag.
    bool damaged = false;
    // What actually reached the store; the tests read it directly to look past the wrapper.
    MemorySettingsStore values;

    std::string GetSetting(std::string_view section, std::string_view key,
                           std::string_view def) const override {
        return values.GetSetting(section, key, def);
    }
    StoreWrite SaveSetting(std::string_view section, std::string_view key,
                           std::string_view value) override {
        return Outcome([&] { values.SaveSetting(section, key, value); });
    }
    StoreWrite DeleteSetting(std::string_view section, std::string_view key) override {
        return Outcome([&] { values.DeleteSetting(section, key); });
    }
    bool Contains(std::string_view section, std::string_view key) const override {
        return values.Contains(section, key);
    }
    StoreWrite ReplaceSection(std::string_view section, std::span<const SettingEntry> entries,
                              SectionPrivacy privacy) override {
        return Outcome([&] { values.ReplaceSection(section, entries, privacy); });
    }

private:
    template <class Change>
    StoreWrite Outcome(Change change) {
        StoreWrite write{failure, std::string(kPlace), {}, {}};
        if (damaged) {
            damaged = false;
            write.damagedCopy = std::string(kPlace) + ".damaged";
            write.damage = "line 3 cannot be read";
        }
        if (failure.empty()) {
            change();
        }
        return write;
    }
};

class ReportedSettingsTest : public ::testing::Test {
protected:
    FailingStore store;
    FakeMessageBoxes messages;
    // Members are built in declaration order, so `store` and `messages` exist before `settings` is
    // built with them.
    ReportedSettings settings{store, messages};
};

TEST_F(ReportedSettingsTest, SaysOnceThatItCannotSaveAndKeepsTheChanges) {
    // Written straight to the store, below the wrapper, before failures begin.
    store.values.SaveSetting("Launch0", "Name", "calc");
    store.failure = "the disk is full";

    EXPECT_FALSE(settings.SaveSetting("Settings", "OnTop", "False").Written());
    settings.SaveSetting("Launch1", "Name", "notes");
    settings.DeleteSetting("Launch0", "Name");

    // Three refused changes, but only one message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kCannotSave);
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(settings.GetSetting("Settings", "OnTop", "True"), "False");
    EXPECT_EQ(settings.GetSetting("Launch1", "Name", ""), "notes");
    // The held delete hides "calc": the wrapper returns the default while the store still has the
    // value.
    EXPECT_EQ(settings.GetSetting("Launch0", "Name", "gone"), "gone");
    EXPECT_EQ(store.values.GetSetting("Launch0", "Name", ""), "calc");
    // Whether a key is there follows the held changes too.
    EXPECT_TRUE(settings.Contains("Launch1", "Name"));
    EXPECT_FALSE(settings.Contains("Launch0", "Name"));

    // Once the store takes changes again, the next one writes them all.
    store.failure.clear();
    // The first accepted write also carries the held value, the held new name and the held delete.
    EXPECT_TRUE(settings.SaveSetting("Settings", "MainLeft", "300").Written());
    EXPECT_EQ(store.values.GetSetting("Settings", "OnTop", ""), "False");
    EXPECT_EQ(store.values.GetSetting("Launch1", "Name", ""), "notes");
    EXPECT_FALSE(store.values.Contains("Launch0", "Name"));
    EXPECT_EQ(store.values.GetSetting("Settings", "MainLeft", ""), "300");

    // A failure after a success is news again.
    store.failure = "the disk is full";
    settings.SaveSetting("Settings", "MainTop", "200");
    EXPECT_EQ(messages.shown.size(), 2u);
}

// A section written whole is not held: its owner writes it whole again with
// its next change. It still waits for the single values held before it.
TEST_F(ReportedSettingsTest, WritesAWholeSectionAfterTheHeldValues) {
    const std::vector<SettingEntry> lines{{"1", "#2+2"}, {"2", "notes"}};
    store.failure = "the disk is full";
    settings.SaveSetting("Settings", "OnTop", "False");
    // The refused section is not held, and the earlier message is not repeated.
    EXPECT_FALSE(settings.ReplaceSection("History", lines, SectionPrivacy::OwnerOnly).Written());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(store.values.Contains("History", "1"));

    store.failure.clear();
    // The held OnTop is written first, then the section with its privacy.
    EXPECT_TRUE(settings.ReplaceSection("History", lines, SectionPrivacy::OwnerOnly).Written());
    EXPECT_EQ(store.values.GetSetting("Settings", "OnTop", ""), "False");
    EXPECT_EQ(store.values.GetSetting("History", "2", ""), "notes");
    EXPECT_EQ(store.values.PrivacyOf("History"), SectionPrivacy::OwnerOnly);
}

TEST_F(ReportedSettingsTest, NamesTheCopyOfADamagedStore) {
    store.damaged = true;
    // The damage report comes with a successful write.
    EXPECT_TRUE(settings.SaveSetting("Skin", "Name", "blue.ini").Written());
    settings.SaveSetting("Skin", "Dir", "/skins/");

    // The second write reports no damage, so only one message is shown.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The settings in /home/u/.config/Brindlecot/Brindlecot.ini could not all be read "
              "(line 3 cannot be read). The file was copied to "
              "/home/u/.config/Brindlecot/Brindlecot.ini.damaged and written anew with the "
              "settings that could be read.");
    EXPECT_EQ(store.values.GetSetting("Skin", "Name", ""), "blue.ini");
}

} // namespace
} // namespace brindlecot::test
