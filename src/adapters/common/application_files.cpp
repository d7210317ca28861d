#include "adapters/common/application_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace brindlecot {
namespace {

namespace fs = std::filesystem;

fs::path PathOf(std::string_view utf8) {
    const auto* first = reinterpret_cast<const char8_t*>(utf8.data());
    return fs::path(std::u8string(first, first + utf8.size()));
}

std::string Utf8Of(const std::u8string& text) {
    return std::string(text.begin(), text.end());
}

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWith(std::string_view name, std::string_view extension, LetterCase extensionCase) {
    if (name.size() <= extension.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - extension.size());
    if (extensionCase == LetterCase::Counts) {
        return end == extension;
    }
    return std::equal(end.begin(), end.end(), extension.begin(), extension.end(),
                      [](char a, char b) { return Folded(a) == Folded(b); });
}

} // namespace

FolderFiles FilesUnder(std::string_view folder, std::string_view extension,
                       LetterCase extensionCase) {
    FolderFiles found;
    const fs::path root = PathOf(folder);
    std::error_code error;
    auto entry = fs::recursive_directory_iterator(
        root, fs::directory_options::skip_permission_denied, error);
    if (error) {
        return found;
    }
    found.folders.emplace_back(folder);
    for (; entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (error) {
            break;
        }
        const fs::path& path = entry->path();
        if (entry->is_directory(error) && !entry->is_symlink(error)) {
            found.folders.push_back(Utf8Of(path.u8string()));
        } else if (entry->is_regular_file(error) &&
                   EndsWith(Utf8Of(path.filename().u8string()), extension, extensionCase)) {
            found.files.push_back({Utf8Of(path.lexically_relative(root).generic_u8string()),
                                   Utf8Of(path.u8string())});
        }
    }
    std::sort(found.files.begin(), found.files.end(),
              [](const FolderFile& a, const FolderFile& b) { return a.relative < b.relative; });
    std::sort(found.folders.begin() + 1, found.folders.end());
    return found;
}

} // namespace brindlecot
