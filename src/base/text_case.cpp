#include "base/text_case.h"

namespace brindlecot {
namespace {

bool IsEven(char32_t c) {
    return c % 2 == 0;
}

// Unicode's simple case folding of the capitals whose small letter is as
// long in UTF-8 as they are; other characters come back unchanged.
char32_t FoldedLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    // Latin Extended-A: pairs of capital and small letter, mostly capital
    // first on even code points.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return IsEven(c) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return IsEven(c) ? c : c + 1;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    // Greek, with its accented capitals and the final sigma.
    if (c == 0x386) {
        return 0x3AC;
    }
    if (c >= 0x388 && c <= 0x38A) {
        return c + 0x25;
    }
    if (c == 0x38C) {
        return 0x3CC;
    }
    if (c == 0x38E || c == 0x38F) {
        return c + 0x3F;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) {
        return c + 0x20;
    }
    if (c == 0x3C2) {
        return 0x3C3;
    }
    // Cyrillic.
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
        return IsEven(c) ? c + 1 : c;
    }
    if (c == 0x4C0) {
        return 0x4CF;
    }
    if (c >= 0x4C1 && c <= 0x4CE) {
        return IsEven(c) ? c : c + 1;
    }
    // Latin Extended Additional (Vietnamese and others).
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) {
        return IsEven(c) ? c + 1 : c;
    }
    return c;
}

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

char32_t Payload(char byte, unsigned char mask) {
    return static_cast<unsigned char>(byte) & mask;
}

// Folds the two- or three-byte sequence at `at`, if it is one, in place;
// returns its length (1 for anything else).
std::size_t FoldSequence(std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() && IsContinuation(text[at + 1])) {
        const char32_t folded =
            FoldedLetter(Payload(text[at], 0x1F) << 6 | Payload(text[at + 1], 0x3F));
        text[at] = static_cast<char>(0xC0 | folded >> 6);
        text[at + 1] = static_cast<char>(0x80 | (folded & 0x3F));
        return 2;
    }
    if (lead == 0xE1 && at + 2 < text.size() && IsContinuation(text[at + 1]) &&
        IsContinuation(text[at + 2])) {
        const char32_t folded =
            FoldedLetter(Payload(text[at], 0x0F) << 12 | Payload(text[at + 1], 0x3F) << 6 |
                         Payload(text[at + 2], 0x3F));
        text[at + 1] = static_cast<char>(0x80 | (folded >> 6 & 0x3F));
        text[at + 2] = static_cast<char>(0x80 | (folded & 0x3F));
        return 3;
    }
    return 1;
}

} // namespace

std::string FoldedCase(std::string_view text) {
    std::string folded(text);
    for (std::size_t at = 0; at < folded.size();) {
        const auto byte = static_cast<unsigned char>(folded[at]);
        if (byte < 0x80) {
            folded[at] = static_cast<char>(FoldedLetter(byte));
            ++at;
        } else {
            at += FoldSequence(folded, at);
        }
    }
    return folded;
}

} // namespace brindlecot
