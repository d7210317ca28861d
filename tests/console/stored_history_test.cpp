/*
 * Tests how the console keeps its command history in the settings store between runs: lines sit in
 * the History section under keys 1, 2, 3… with the newest at 1, and a console started with
 * KeepHistory on reads them back. The fixture's helpers either read the store directly or start a
 * second console over the same store and step back through its recall with Up. The cases cover a
 * line kept out of the store, damaged or oversized stored values, a full history, and the flag
 * being off, unreadable or missing.
 */
#include "support/console_fixture.h"
#include "support/enter_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

class StoredHistoryTest : public ConsoleFixture {
protected:
    // Stores the flag as raw text, so a test can also try values that are neither True nor False;
    // tests call it before Load, since start-up reads it.
    void KeepHistory(std::string_view flag) {
        settings.SaveSetting("Settings", "KeepHistory", flag);
    }

    // Reads keys 1, 2, 3… in order and stops at the first missing key, so a gap would cut the list
    // short; the first test relies on this to show that no gap is left.
    std::vector<std::string> StoredLines() const {
        std::vector<std::string> lines;
        for (int key = 1; settings.Contains("History", std::to_string(key)); ++key) {
            lines.push_back(settings.GetSetting("History", std::to_string(key), ""));
        }
        return lines;
    }

    // What Up recalls in a console started over this one's store, newest
    // first.
    std::vector<std::string> RecalledAfterRestart() const {
        // A second console given this fixture's settings and started as a fresh run would be.
        ConsoleWiring<FakeConsoleView> next;
        next.settings = settings;
        next.console.Load();
        std::vector<std::string> lines;
        // Presses Up until the recall index stops moving, which marks the oldest line; each step
        // before that adds the text Up put in the box.
        for (;;) {
            const int shown = next.console.State().HistoryIndex;
            next.console.KeyUp(Key::Up);
            if (next.console.State().HistoryIndex == shown) {
                return lines;
            }
            lines.push_back(next.view.box.Text());
        }
    }
};

TEST_F(StoredHistoryTest, LinesAreStoredAsTheyRunAndRecalledAfterARestart) {
    KeepHistory("True");
    console.Load();
    Submit("echo one");
    Submit(" echo secret");
    Submit("echo two");
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"echo two", "echo one"}))
        << "a line typed with a leading space is never written, and leaves no gap";
    EXPECT_EQ(settings.KeyCount("History"), 2);
    EXPECT_EQ(settings.PrivacyOf("History"), SectionPrivacy::OwnerOnly);

    // The first Up gives echo two, the newest line; the second gives the line with the leading
    // space, which sits between the two stored lines in memory.
    console.KeyUp(Key::Up);
    console.KeyUp(Key::Up);
    EXPECT_EQ(view.box.Text(), " echo secret") << "this run still recalls it";

    Submit("!quit");
    EXPECT_EQ(settings.GetSetting("History", "1", ""), "!quit") << "stored before it closes";
    // Three lines only: the line with the leading space was never stored, so the restarted console
    // cannot recall it.
    EXPECT_EQ(RecalledAfterRestart(), (std::vector<std::string>{"!quit", "echo two", "echo one"}));
}

TEST_F(StoredHistoryTest, DamagedOrOversizedSectionsLoseOnlyTheirDamage) {
    // The longest value the history keeps; one character more counts as damage.
    constexpr std::size_t kLongest = 3 * 32767;
    const std::pair<std::string, std::string> stored[] = {
        {"1", "first"},
        {"2", ""},
        {"3", "two\nlines"},
        {"4", std::string("nul\0inside", 10)},
        {"5", std::string(kLongest + 1, 'x')},
        {"6", std::string(kLongest, 'y')},
        // 7 and 8 missing
        {"9", "after a gap"},
        {"26", "beyond the history"},
        {"x", "not a number"},
    };
    for (const auto& [key, value] : stored) {
        settings.SaveSetting("History", key, value);
    }
    KeepHistory("True");
    console.Load();
    EXPECT_EQ(skin.loads, 1) << "the start goes on";
    const HistoryLines& history = console.State().History;
    // Keys 2 to 5 are dropped (empty, a line break, a NUL, one character too long), 7 and 8 are
    // missing, and 26 and x are skipped, so the readable lines close up in key order: 1, 6 and 9,
    // followed by an empty slot.
    EXPECT_EQ(history[0], "first");
    EXPECT_EQ(history[1], std::string(kLongest, 'y'));
    EXPECT_EQ(history[2], "after a gap");
    EXPECT_EQ(history[3], "");

    // The first write after start-up rewrites the section from memory: the three kept lines plus
    // echo new give keys 1 to 4, and every other key goes.
    Submit("echo new");
    EXPECT_EQ(StoredLines().size(), 4u);
    EXPECT_EQ(settings.KeyCount("History"), 4) << "the damage is gone at the next write";
}

TEST_F(StoredHistoryTest, AFullHistoryKeepsTheNewestLinesUnderTheFirstKeys) {
    for (int key = 1; key <= 40; ++key) {
        settings.SaveSetting("History", std::to_string(key), "echo " + std::to_string(key));
    }
    KeepHistory("True");
    console.Load();
    // Keys 1 to 40 are stored, but only the first kHistorySize are read, so the oldest slot holds
    // echo 25 and keys 26 to 40 are ignored.
    EXPECT_EQ(console.State().History[kHistorySize - 1], "echo 25");
    Submit("echo new");
    const std::vector<std::string> lines = StoredLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kHistorySize));
    EXPECT_EQ(lines.front(), "echo new");
    // One new line pushes echo 25 out: the new line takes key 1, and the oldest line kept is echo
    // 24, under the last key.
    EXPECT_EQ(lines.back(), "echo 24");
    EXPECT_EQ(settings.KeyCount("History"), kHistorySize);
}

// An off value, an unreadable value and a missing key behave alike: the stored history is removed
// at load, typed lines reach this run's memory but not the store, and Unload writes the flag back
// as False.
TEST(StoredHistoryFlagTest, WithTheFlagOffTheStoreForgetsTheHistory) {
    for (const char* flag : {"False", "nonsense", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(flag == nullptr ? "missing" : flag);
        ConsoleWiring<FakeConsoleView> run;
        run.settings.SaveSetting("History", "1", "echo old");
        if (flag != nullptr) {
            run.settings.SaveSetting("Settings", "KeepHistory", flag);
        }
        run.console.Load();
        EXPECT_EQ(run.settings.KeyCount("History"), 0) << "removed at start-up";
        run.console.KeyUp(Key::Up);
        EXPECT_EQ(run.view.box.Text(), "");

        run.view.box.SetText("echo one");
        PressEnter(run.console);
        EXPECT_EQ(run.console.State().History[0], "echo one");
        EXPECT_EQ(run.settings.KeyCount("History"), 0);
        run.console.Unload();
        EXPECT_EQ(run.settings.GetSetting("Settings", "KeepHistory", ""), "False");
    }
}

} // namespace
} // namespace brindlecot::test
