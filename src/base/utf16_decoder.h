#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brindlecot {

enum class ByteOrder { kLittleEndian, kBigEndian };

// Turns UTF-16 bytes that arrive in pieces into UTF-8. A piece may end in
// the middle of a code unit or of a surrogate pair; the rest waits for the
// next piece. Unpaired surrogates become U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(ByteOrder order) : order_(order) {}

    // Appends the UTF-8 form of the complete characters in bytes to out.
    void Decode(std::string_view bytes, std::string& out);
    // Ends the input: a waiting high surrogate becomes U+FFFD, an odd last
    // byte is dropped.
    void Finish(std::string& out);

private:
    void TakeUnit(char16_t unit, std::string& out);

    ByteOrder order_;
    bool hasOddByte_ = false;
    unsigned char oddByte_ = 0;
    char16_t highSurrogate_ = 0;
};

// Appends the UTF-8 form of one code point.
void AppendUtf8(char32_t codePoint, std::string& out);

} // namespace brindlecot
