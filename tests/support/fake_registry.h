#pragma once

#include "ports/registry.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace brindlecot::test {

// A registry of values set by the test. Like the real one it matches key
// paths and value names regardless of letter case, refuses a buffer too small
// for a value, and refuses any access beyond reading on keys the user may
// only read (all keys, unless `writable` is set).
class FakeRegistry final : public Registry {
public:
    struct Value {
        std::uint32_t type = kRegSz;
        std::vector<std::uint8_t> data;
    };

    // A string stored as programs usually store it: with its zero byte.
    static Value String(std::string_view text) {
        Value value{kRegSz, {text.begin(), text.end()}};
        value.data.push_back(0);
        return value;
    }
    static Value Dword(std::uint32_t number) {
        return {kRegDword,
                {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                 static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
    }

    void Set(RegistryRoot root, std::string_view keyPath, std::string_view valueName, Value value) {
        values_[{root, Lowered(keyPath), Lowered(valueName)}] = std::move(value);
    }

    RegistryOpenResult OpenKey(RegistryRoot root, std::string_view keyPath,
                               std::uint32_t access) override {
        accessAsked.push_back(access);
        if (!writable && (access & ~kReadRights) != 0) {
            return {kRegistryAccessDenied, 0};
        }
        const std::string path = Lowered(keyPath);
        const bool exists = std::any_of(values_.begin(), values_.end(), [&](const auto& entry) {
            return std::get<0>(entry.first) == root && std::get<1>(entry.first) == path;
        });
        if (!exists) {
            return {kRegistryFileNotFound, 0};
        }
        opened_.push_back({root, path});
        const RegistryKey key = opened_.size();
        openKeys.push_back(key);
        return {kRegistrySuccess, key};
    }

    RegistryQueryResult QueryValue(RegistryKey key, std::string_view valueName,
                                   std::span<std::uint8_t> buffer) override {
        const auto& [root, path] = opened_.at(key - 1);
        const auto found = values_.find({root, path, Lowered(valueName)});
        if (found == values_.end()) {
            return {kRegistryFileNotFound, 0, 0};
        }
        const Value& value = found->second;
        const auto size = static_cast<std::uint32_t>(value.data.size());
        if (value.data.size() > buffer.size()) {
            return {kRegistryMoreData, value.type, size};
        }
        std::copy(value.data.begin(), value.data.end(), buffer.begin());
        return {kRegistrySuccess, value.type, size};
    }

    void CloseKey(RegistryKey key) override { std::erase(openKeys, key); }

    bool writable = false;
    std::vector<std::uint32_t> accessAsked;
    std::vector<RegistryKey> openKeys; // opened and not yet closed

private:
    // KEY_READ: query value, enumerate subkeys, notify and read control.
    static constexpr std::uint32_t kReadRights = 0x20019;

    static std::string Lowered(std::string_view text) {
        std::string lowered(text);
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return lowered;
    }

    std::map<std::tuple<RegistryRoot, std::string, std::string>, Value> values_;
    std::vector<std::pair<RegistryRoot, std::string>> opened_;
};

} // namespace brindlecot::test
