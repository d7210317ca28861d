#include "commands/command_table.h"

#include "commands/ini_reader.h"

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
    const bool letterDecides = CountKeyWordsStartingWith(word.front()) == 1;
    for (std::size_t slot = 0; slot < kCommandRows.size(); ++slot) {
        const std::string_view keyWord = kCommandRows[slot].keyWord;
        if (keyWord.front() == word.front() && (letterDecides || keyWord == word)) {
            return static_cast<std::int16_t>(slot);
        }
    }
    return 0;
}

constexpr bool EveryKeyWordFindsItsOwnSlot() {
    for (std::size_t slot = 0; slot < kCommandRows.size(); ++slot) {
        if (FindCommandIndex(kCommandRows[slot].keyWord) != static_cast<std::int16_t>(slot)) {
            return false;
        }
    }
    return true;
}

static_assert(EveryKeyWordFindsItsOwnSlot(), "the command rows must be ordered by slot");

} // namespace

std::int16_t CommandIndex(std::string_view word) {
    return FindCommandIndex(word);
}

void CommandTable::LoadCommands(std::string_view aliasFilePath) {
    // Read once: every row's value comes from the file as it was then.
    const IniFile file(aliasFilePath);
    for (const CommandRow& row : kCommandRows) {
        std::string value = file.Read(row.section, row.key);
        const auto slot = static_cast<std::size_t>(CommandIndex(row.keyWord));
        slots_[slot] = value == kIniMissing ? std::string(row.defaultText) : std::move(value);
    }
}

const std::string& CommandTable::Slot(int slot) const {
    static const std::string kNoSlot;
    return slot >= 0 && slot < kCommandSlots ? slots_[static_cast<std::size_t>(slot)] : kNoSlot;
}

bool CommandTable::IsLaunchSlot(int slot) {
    return slot >= 0 && slot < kCommandSlots &&
           kCommandRows[static_cast<std::size_t>(slot)].key == "launch";
}

std::string CommandHelp(std::string_view aliasFilePath, std::string_view word) {
    std::string help = ReadIni(aliasFilePath, word, "help");
    return help == kIniMissing ? std::string(kNoCommandHelp) : help;
}

} // namespace brindlecot
