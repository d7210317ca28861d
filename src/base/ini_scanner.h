#pragma once

#include "base/utf16_decoder.h"

#include <optional>
#include <string>
#include <string_view>

namespace brindlecot {

// Looks up one key in INI file bytes that arrive in pieces, so a file is
// read only as far as the answer needs and never held whole.
//
// The rules are those of the platform's profile reader: the file may begin
// with a UTF-8 byte-order mark or be UTF-16 with a byte-order mark (decoded
// to UTF-8); other bytes pass through unchanged. CR, LF and CR LF end lines.
// Keys before the first section header belong to a section with the empty
// name. Only the first section of a name counts: a later header of the same
// name opens a section nobody reads. Within it the first line of the key
// decides, even one without '=' or with an empty value.
class IniScanner {
public:
    IniScanner(std::string_view section, std::string_view key);

    // Takes the file's next bytes. Returns false once the answer is known;
    // further bytes are then ignored.
    bool Push(std::string_view bytes);
    // Ends the file; its last line needs no line break.
    void Finish();

    // The key's value with blanks around it removed, or none when the
    // section or key is missing or the key's line has no '='.
    const std::optional<std::string>& Value() const { return value_; }

private:
    enum class Encoding { kUnknown, kBytes, kUtf16 };
    enum class Input { kMore, kEnded };

    bool DecideEncoding(Input input);
    bool PushDecoded(std::string_view bytes);
    bool PushText(std::string_view text);
    void TakeLine(std::string_view line);

    std::string section_;
    std::string key_;
    bool inSection_;
    bool done_ = false;
    std::optional<std::string> value_;

    Encoding encoding_ = Encoding::kUnknown;
    // The first bytes, kept until they show whether a byte-order mark leads.
    std::string head_;
    std::optional<Utf16Decoder> utf16_;
    std::string decoded_;
    // The start of a line whose end has not arrived yet.
    std::string partialLine_;
};

} // namespace brindlecot
