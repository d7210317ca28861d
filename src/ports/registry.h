#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace brindlecot {

// The predefined keys at the top of the registry, numbered as the system
// numbers them.
enum class RegistryRoot : std::uint32_t {
    ClassesRoot = 0x80000000,
    CurrentUser = 0x80000001,
    LocalMachine = 0x80000002,
};

// Access rights for opening a key.
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;

// Types of registry values.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2; // text naming environment variables
inline constexpr std::uint32_t kRegDword = 4;

// Status codes the registry answers with; any other non-zero code is a
// failure too.
inline constexpr std::uint32_t kRegistrySuccess = 0;
inline constexpr std::uint32_t kRegistryFileNotFound = 2;
inline constexpr std::uint32_t kRegistryAccessDenied = 5;
inline constexpr std::uint32_t kRegistryMoreData = 234;

using RegistryKey = std::uintptr_t;

struct RegistryOpenResult {
    std::uint32_t status = kRegistrySuccess;
    RegistryKey key = 0; // valid only on success
};

struct RegistryQueryResult {
    std::uint32_t status = kRegistrySuccess;
    std::uint32_t type = 0;
    std::uint32_t size = 0; // on success, the bytes stored in the buffer
};

// The system registry, read-only. Key paths and value names are UTF-8;
// string data arrives in UTF-8 as well (the adapter converts where the
// system's code page differs).
class Registry {
public:
    virtual ~Registry() = default;

    virtual RegistryOpenResult OpenKey(RegistryRoot root, std::string_view keyPath,
                                       std::uint32_t access) = 0;
    // Reads a value (the empty name: the key's default value) into the
    // buffer. A value that does not fit fails with kRegistryMoreData.
    virtual RegistryQueryResult QueryValue(RegistryKey key, std::string_view valueName,
                                           std::span<std::uint8_t> buffer) = 0;
    virtual void CloseKey(RegistryKey key) = 0;
};

} // namespace brindlecot
