#pragma once

#include "ports/registry.h"

namespace brindlecot::win32 {

// The system registry through the ANSI functions, read as the core asks.
class Win32Registry final : public Registry {
public:
    RegistryOpenResult OpenKey(RegistryRoot root, std::string_view keyPath,
                               std::uint32_t access) override;
    RegistryQueryResult QueryValue(RegistryKey key, std::string_view valueName,
                                   std::span<std::uint8_t> buffer) override;
    void CloseKey(RegistryKey key) override;
};

} // namespace brindlecot::win32
