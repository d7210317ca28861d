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

// The length of the well-formed UTF-8 character at the start of `text`, or
// 0 when there is none: a stray or missing continuation byte, an overlong
// form, a surrogate or a code point past U+10FFFF.
inline std::size_t Utf8CharacterLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80; // the second byte's bounds
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// Whether `text` is well-formed UTF-8 throughout.
inline bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = Utf8CharacterLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

} // namespace brindlecot
