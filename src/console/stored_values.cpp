/*
 * Reads numbers and True/False flags from the settings store. Both readers pass the default as
 * text to GetSetting, so a missing key converts back to the default. Both share ParseWholeNumber,
 * and FlagText gives the text for writing a flag.
 */
#include "console/stored_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace brindlecot {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // ASCII letters only, so "TRUE" and "true" both match.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Positions are written as single-precision number text ("1200", "-15",
// "1.5E+07"); they are read back rounded half to even.
std::optional<int> ParseWholeNumber(std::string_view text) {
    text = TrimSpaces(text);
    double value = 0;
    // The whole trimmed text must be the number: "12px" stops early and is refused, and "inf" or
    // "nan" parse but fail the finiteness check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Under the default rounding mode "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(value);
    // A value beyond int, such as "1E+10", gives nothing, so the caller falls back to its default.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

} // namespace

int ReadWholeNumberSetting(const SettingsStore& store, std::string_view section,
                           std::string_view key, int def) {
    const std::string text = store.GetSetting(section, key, std::to_string(def));
    return ParseWholeNumber(text).value_or(def);
}

bool ReadFlagSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                     bool def) {
    const std::string stored = store.GetSetting(section, key, FlagText(def));
    const std::string_view text = TrimSpaces(stored);
    if (EqualsIgnoringCase(text, "True")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "False")) {
        return false;
    }
    // A number converts as any non-zero value being true.
    if (const auto number = ParseWholeNumber(text)) {
        // "0" and "0.4" (rounded to 0) read false; "-1" reads true.
        return *number != 0;
    }
    // Any other text, such as "yes", gives the default.
    return def;
}

std::string_view FlagText(bool value) {
    return value ? "True" : "False";
}

} // namespace brindlecot
