#pragma once

#include "adapters/qt/qt_desktop_handlers.h"
#include "ports/registry.h"

#include <string_view>
#include <utility>

namespace brindlecot::qt {

// The one registry value the program reads, on a desktop without a
// registry: the browser command for HTML files, the default value of
// HKEY_CLASSES_ROOT\htmlfile\shell\open\command. It is the command of the
// desktop's default application for text/html with "%1" where the page
// goes; without one the value is missing, and the page is opened as any
// document is. Every other key is missing.
class QtRegistry final : public Registry {
public:
    static constexpr std::string_view kBrowserKey = "htmlfile\\shell\\open\\command";

    explicit QtRegistry(DesktopHandlers handlers = DesktopHandlers())
        : handlers_(std::move(handlers)) {}

    // Key paths match regardless of letter case, as registry paths do.
    RegistryOpenResult OpenKey(RegistryRoot root, std::string_view keyPath,
                               std::uint32_t access) override;
    // Asks the desktop afresh each time, so a changed default counts.
    RegistryQueryResult QueryValue(RegistryKey key, std::string_view valueName,
                                   std::span<std::uint8_t> buffer) override;
    void CloseKey(RegistryKey) override {}

private:
    DesktopHandlers handlers_;
};

} // namespace brindlecot::qt
