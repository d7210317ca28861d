/*
 * Derives lookups from kCommandRows and checks the table's shape at compile time. CommandIndex
 * maps a key word to its slot. The static_asserts make sure each key word finds its own row and
 * each built-in has exactly one word row. kWordSlots and kLaunchLineSlots map each built-in to its
 * rows, and CommandTable reads its texts through them after LoadCommands has filled every slot
 * from the alias file.
 */
#include "commands/command_table.h"

#include "base/ini_reader.h"

namespace brindlecot {
namespace {

constexpr int CountKeyWordsStartingWith(char letter) {
    int count = 0;
    for (const CommandRow& row : kCommandRows) {
        count += row.keyWord.front() == letter ? 1 : 0;
    }
    return count;
}

constexpr std::int16_t FindCommandIndex(std::string_view word) {
    if (word.empty()) {
        return 0;
    }
    // When only one key word starts with this letter, the letter alone picks it. Example: "axe"
    // finds "about" at slot 28, and any word starting with 'f' finds "find" at slot 50.
    const bool letterDecides = CountKeyWordsStartingWith(word.front()) == 1;
    for (std::size_t slot = 0; slot < kCommandRows.size(); ++slot) {
        const std::string_view keyWord = kCommandRows[slot].keyWord;
        if (keyWord.front() == word.front() && (letterDecides || keyWord == word)) {
            return static_cast<std::int16_t>(slot);
        }
    }
    return 0;
}

// A key word listed twice, or one whose unique first letter leads elsewhere, would send a later
// row to another slot. LoadCommands relies on each row landing in its own slot.
constexpr bool EveryKeyWordFindsItsOwnSlot() {
    for (std::size_t slot = 0; slot < kCommandRows.size(); ++slot) {
        if (FindCommandIndex(kCommandRows[slot].keyWord) != static_cast<std::int16_t>(slot)) {
            return false;
        }
    }
    return true;
}

static_assert(EveryKeyWordFindsItsOwnSlot(), "the command rows must be ordered by slot");

enum class RowKind { Word, LaunchLine };

constexpr RowKind KindOf(const CommandRow& row) {
    // Any key other than "cmd" counts as a command line.
    return row.key == "cmd" ? RowKind::Word : RowKind::LaunchLine;
}

// The slot of the built-in's row of the given kind; -1 when it has none.
constexpr int FindSlot(BuiltIn builtIn, RowKind kind) {
    for (std::size_t slot = 0; slot < kCommandRows.size(); ++slot) {
        if (kCommandRows[slot].builtIn == builtIn && KindOf(kCommandRows[slot]) == kind) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// Every built-in has one word row and at most one command line, which reads
// its word's section; no row names a built-in that does not exist.
constexpr bool EveryBuiltInHasOneWord() {
    for (int i = 0; i < kBuiltInCount; ++i) {
        const auto builtIn = static_cast<BuiltIn>(i);
        int words = 0;
        int lines = 0;
        for (const CommandRow& row : kCommandRows) {
            if (row.builtIn == builtIn) {
                (KindOf(row) == RowKind::Word ? words : lines) += 1;
            }
        }
        const int word = FindSlot(builtIn, RowKind::Word);
        const int line = FindSlot(builtIn, RowKind::LaunchLine);
        // The line >= 0 test keeps a missing command line (-1) from being used as an index. The
        // word slot is valid here because words is 1.
        if (words != 1 || lines > 1 ||
            (line >= 0 && kCommandRows[static_cast<std::size_t>(line)].section !=
                              kCommandRows[static_cast<std::size_t>(word)].section)) {
            return false;
        }
    }
    for (const CommandRow& row : kCommandRows) {
        // The loop above only visits built-ins below kBuiltInCount, so a row naming a value past
        // them is caught here. Such a value would also index past the slot arrays.
        if (static_cast<int>(row.builtIn) >= kBuiltInCount) {
            return false;
        }
    }
    return true;
}

static_assert(EveryBuiltInHasOneWord(), "each built-in needs exactly one word row");

constexpr std::array<int, kBuiltInCount> SlotsOfBuiltIns(RowKind kind) {
    std::array<int, kBuiltInCount> slots{};
    for (int i = 0; i < kBuiltInCount; ++i) {
        slots[static_cast<std::size_t>(i)] = FindSlot(static_cast<BuiltIn>(i), kind);
    }
    return slots;
}

// Built-ins without a command line get -1, which Slot turns into an empty text. Example: Dun gives
// word slot 2 and line slot 3, while Help gives -1 for its line.
constexpr std::array<int, kBuiltInCount> kWordSlots = SlotsOfBuiltIns(RowKind::Word);
constexpr std::array<int, kBuiltInCount> kLaunchLineSlots = SlotsOfBuiltIns(RowKind::LaunchLine);

} // namespace

std::int16_t CommandIndex(std::string_view word) {
    return FindCommandIndex(word);
}

void CommandTable::LoadCommands(std::string_view aliasFilePath) {
    // Read once: every row's value comes from the file as it was then.
    const IniFile file(aliasFilePath);
    for (const CommandRow& row : kCommandRows) {
        std::string value = file.Read(row.section, row.key);
        // By the static_assert, this slot is the row's own position.
        const auto slot = static_cast<std::size_t>(CommandIndex(row.keyWord));
        // Each row writes its own slot, so after the loop no slot is left empty.
        slots_[slot] = value == kIniMissing ? std::string(row.defaultText) : std::move(value);
    }
}

const std::string& CommandTable::Slot(int slot) const {
    // A function-local static, so the returned reference stays valid for any out-of-range slot.
    static const std::string kNoSlot;
    return slot >= 0 && slot < kCommandSlots ? slots_[static_cast<std::size_t>(slot)] : kNoSlot;
}

const std::string& CommandTable::Word(BuiltIn builtIn) const {
    return Slot(kWordSlots[static_cast<std::size_t>(builtIn)]);
}

const std::string& CommandTable::LaunchLine(BuiltIn builtIn) const {
    return Slot(kLaunchLineSlots[static_cast<std::size_t>(builtIn)]);
}

bool CommandTable::IsLaunchSlot(int slot) {
    return slot >= 0 && slot < kCommandSlots &&
           kCommandRows[static_cast<std::size_t>(slot)].key == "launch";
}

std::string CommandHelp(std::string_view aliasFilePath, std::string_view word) {
    // Looks up the key "help" in the section named by the typed word.
    std::string help = ReadIni(aliasFilePath, word, "help");
    return help == kIniMissing ? std::string(kNoCommandHelp) : help;
}

} // namespace brindlecot
