/*
 * Answers registry calls with a single key. OpenKey gives a fixed handle only for the browser
 * command key under ClassesRoot. QueryValue turns that handle's default value into the desktop's
 * HTML handler command, as a NUL-terminated string.
 */
#include "adapters/qt/qt_registry.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>

namespace brindlecot::qt {

namespace {

// The one handle OpenKey gives out; QueryValue accepts no other.
constexpr RegistryKey kBrowserKeyHandle = 1;
// The system's code for a handle that names no open key.
constexpr std::uint32_t kRegistryInvalidHandle = 6;

QString QtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

RegistryOpenResult QtRegistry::OpenKey(RegistryRoot root, std::string_view keyPath, std::uint32_t) {
    if (root != RegistryRoot::ClassesRoot ||
        QtText(keyPath).compare(QtText(kBrowserKey), Qt::CaseInsensitive) != 0) {
        return {kRegistryFileNotFound, 0};
    }
    return {kRegistrySuccess, kBrowserKeyHandle};
}

// A string value as the registry stores it: UTF-8 and one NUL.
RegistryQueryResult QtRegistry::QueryValue(RegistryKey key, std::string_view valueName,
                                           std::span<std::uint8_t> buffer) {
    if (key != kBrowserKeyHandle) {
        return {kRegistryInvalidHandle, 0, 0};
    }
    // Only the default value, named by an empty name, exists.
    if (!valueName.empty()) {
        return {kRegistryFileNotFound, 0, 0};
    }
    const std::optional<std::string> handler =
        handlers_.CommandFor("text/html", FileArgument::Placeholder);
    if (!handler) {
        return {kRegistryFileNotFound, 0, 0};
    }
    const std::string& command = *handler;
    const auto size = static_cast<std::uint32_t>(command.size() + 1);
    // Too small a buffer gets back the size needed, counting the NUL: a 20-byte command needs 21.
    if (size > buffer.size()) {
        return {kRegistryMoreData, kRegSz, size};
    }
    std::copy(command.begin(), command.end(), buffer.begin());
    buffer[command.size()] = 0;
    return {kRegistrySuccess, kRegSz, size};
}

} // namespace brindlecot::qt
