#pragma once

#include <cstddef>
#include <string_view>

namespace brindlecot {

// The nearest offset at or before `offset` (which may lie past the end) where
// a whole UTF-8 character starts: a position inside a character counts as
// that character's start, so nothing cut there splits one.
inline std::size_t Utf8CharacterStart(std::string_view text, std::size_t offset) {
    std::size_t start = offset < text.size() ? offset : text.size();
    while (start > 0 && start < text.size() &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    return start;
}

// Where the character after the one that starts at `offset` starts: the
// offset past a whole UTF-8 sequence (the text's size at its end).
inline std::size_t Utf8NextCharacter(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return text.size();
    }
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
        ++offset;
    }
    return offset;
}

} // namespace brindlecot
