// Fuzzes the INI reader with arbitrary file bytes and names.
//
// Input layout: one byte giving the section name's length, one byte giving
// the key name's length (each taken modulo 32), the section name, the key
// name, then the file's bytes.

#include "base/ini_reader.h"
#include "base/ini_scanner.h"
#include "base/profile_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using brindlecot::IniScanner;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::string_view Take(std::string_view& input, std::size_t count) {
    const std::string_view taken = input.substr(0, count);
    input.remove_prefix(taken.size());
    return taken;
}

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string Utf16LittleEndian(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::optional<std::string> ScanInPieces(std::string_view file, std::string_view section,
                                        std::string_view key, std::size_t piece) {
    IniScanner scanner(section, key);
    while (!file.empty()) {
        if (!scanner.Push(Take(file, piece))) {
            return scanner.Value();
        }
    }
    scanner.Finish();
    return scanner.Value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view lengths = Take(input, 2);
    if (lengths.size() < 2) {
        return 0;
    }
    const std::string_view section = Take(input, static_cast<unsigned char>(lengths[0]) % 32);
    const std::string_view key = Take(input, static_cast<unsigned char>(lengths[1]) % 32);
    const std::string_view file = input;

    const std::string value = brindlecot::ReadIniText(file, section, key);
    if (value != brindlecot::kIniMissing) {
        // A quoted value of blanks reads as the empty text.
        Check(value.size() <= 199);
        Check(value.find('\0') == std::string::npos);
        Check(value.empty() || value.front() != ' ');
    }

    // Reading in pieces must not change the answer.
    const auto whole = brindlecot::FindIniValueText(file, section, key);
    const std::size_t piece =
        1 + (static_cast<unsigned char>(lengths[0]) ^ static_cast<unsigned char>(lengths[1])) % 13;
    Check(ScanInPieces(file, section, key, piece) == whole);

    // ASCII text means the same with a UTF-8 mark or as UTF-16.
    if (IsAscii(file)) {
        Check(brindlecot::ReadIniText("\xEF\xBB\xBF" + std::string(file), section, key) == value);
        Check(brindlecot::ReadIniText(Utf16LittleEndian(file), section, key) == value);
    }
    return 0;
}
