#include "base/profile_reader.h"

#include "base/file_bytes.h"
#include "base/ini_scanner.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace brindlecot {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

} // namespace

std::optional<std::string> FindIniValue(std::string_view sPath, std::string_view sSection,
                                        std::string_view sKey) {
    try {
        FileReader file(sPath);
        if (!file.IsOpen()) {
            return std::nullopt;
        }
        IniScanner scanner(sSection, sKey);
        std::vector<char> chunk(kReadChunk);
        while (const std::size_t count = file.Read(chunk)) {
            if (!scanner.Push(std::string_view(chunk.data(), count))) {
                return scanner.Value();
            }
        }
        scanner.Finish();
        return scanner.Value();
    } catch (const std::exception&) {
        // A path the system cannot take or memory running out reads as a
        // missing file: the caller then uses its default.
        return std::nullopt;
    }
}

std::optional<std::string> FindIniValueText(std::string_view fileBytes, std::string_view sSection,
                                            std::string_view sKey) {
    try {
        IniScanner scanner(sSection, sKey);
        if (scanner.Push(fileBytes)) {
            scanner.Finish();
        }
        return scanner.Value();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::size_t CopyProfileValue(std::string_view value, std::span<char> buffer) {
    if (buffer.empty()) {
        return 0;
    }
    const bool quoted =
        value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
    const std::string_view text = quoted ? value.substr(1) : value;
    std::size_t count = std::min(text.size(), buffer.size() - 1);
    // The platform copies the closing quote along and then drops the last
    // character copied, but only when the text behind the opening quote fit
    // the buffer: a quoted value of exactly buffer.size() - 1 characters
    // loses its last character, a longer one keeps buffer.size() - 1.
    if (quoted && text.size() <= buffer.size() && count > 0) {
        --count;
    }
    std::copy_n(text.begin(), count, buffer.begin());
    buffer[count] = '\0';
    return count;
}

std::size_t ReadProfileString(std::string_view sPath, std::string_view sSection,
                              std::string_view sKey, std::span<char> buffer) {
    return CopyProfileValue(FindIniValue(sPath, sSection, sKey).value_or(""), buffer);
}

std::size_t ReadProfileStringText(std::string_view fileBytes, std::string_view sSection,
                                  std::string_view sKey, std::span<char> buffer) {
    return CopyProfileValue(FindIniValueText(fileBytes, sSection, sKey).value_or(""), buffer);
}

} // namespace brindlecot
