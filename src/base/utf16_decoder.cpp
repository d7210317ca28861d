/*
 * Decodes a byte stream in any number of pieces. Decode pairs bytes into 16-bit code units,
 * carrying an unpaired byte in oddByte_ to the next call. TakeUnit joins surrogate pairs, holding
 * a high surrogate in highSurrogate_ until the next unit, and writes each code point through
 * AppendUtf8. Finish must follow the last Decode to flush a waiting surrogate and reset the
 * odd-byte state.
 */
#include "base/utf16_decoder.h"

namespace brindlecot {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The cast keeps only the low 8 bits, so each caller masks or shifts its bits into a byte first.
void Put(std::string& out, char32_t bits) {
    out.push_back(static_cast<char>(bits));
}

} // namespace

void AppendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        Put(out, codePoint);
    } else if (codePoint < 0x800) {
        Put(out, 0xC0 | (codePoint >> 6));
        Put(out, 0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        Put(out, 0xE0 | (codePoint >> 12));
        Put(out, 0x80 | ((codePoint >> 6) & 0x3F));
        Put(out, 0x80 | (codePoint & 0x3F));
    } else {
        // Example: U+1F600 gives F0 9F 98 80.
        Put(out, 0xF0 | (codePoint >> 18));
        Put(out, 0x80 | ((codePoint >> 12) & 0x3F));
        Put(out, 0x80 | ((codePoint >> 6) & 0x3F));
        Put(out, 0x80 | (codePoint & 0x3F));
    }
}

void Utf16Decoder::Decode(std::string_view bytes, std::string& out) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!hasOddByte_) {
            oddByte_ = byte;
            hasOddByte_ = true;
            continue;
        }
        hasOddByte_ = false;
        // In little-endian order the first byte of a pair is the low one: bytes 41 00 give unit
        // 0x0041, while big-endian gives 0x4100.
        const unsigned high = order_ == ByteOrder::kLittleEndian ? byte : oddByte_;
        const unsigned low = order_ == ByteOrder::kLittleEndian ? oddByte_ : byte;
        TakeUnit(static_cast<char16_t>((high << 8) | low), out);
    }
}

void Utf16Decoder::Finish(std::string& out) {
    // Zero means no surrogate is waiting; a real high surrogate is never zero.
    if (highSurrogate_ != 0) {
        AppendUtf8(kReplacement, out);
        highSurrogate_ = 0;
    }
    hasOddByte_ = false;
}

void Utf16Decoder::TakeUnit(char16_t unit, std::string& out) {
    if (highSurrogate_ != 0) {
        const char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (IsLowSurrogate(unit)) {
            // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00),
                       out);
            return;
        }
        // The lone high surrogate becomes U+FFFD, and the current unit is then handled on its own
        // below.
        AppendUtf8(kReplacement, out);
    }
    if (IsHighSurrogate(unit)) {
        highSurrogate_ = unit;
    } else if (IsLowSurrogate(unit)) {
        AppendUtf8(kReplacement, out);
    } else {
        AppendUtf8(unit, out);
    }
}

} // namespace brindlecot
