/*
 * Finds the file a skin's picture name stands for under a folder. The plain join is used when
 * names are taken as given, or when it already exists. Otherwise the name is split on either
 * separator and each part is looked up in turn: exactly first, then ignoring case for A to Z. A
 * part that finds nothing makes the plain join the answer, so a message can show the name as
 * written.
 */
#include "adapters/common/skin_file_path.h"

#include "adapters/common/utf8_path.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace brindlecot {
namespace {

namespace fs = std::filesystem;

// Only A to Z fold. Bytes of multibyte UTF-8 characters stay as they are, so "É" never matches
// "é".
char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> Components(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The "<=" runs one more pass after the last separator. Empty parts, from doubled or trailing
    // separators, are skipped, and so is ".": "a//./b/" gives "a" and "b". ".." is kept as a part.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (const std::string_view part = name.substr(start, end - start);
            !part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

// The entry of `folder` named `part`: exactly, else of those whose names
// differ only in letter case the first in sorted order. Empty: none.
fs::path Entry(const fs::path& folder, std::string_view part) {
    std::error_code error;
    const fs::path exact = folder / PathFromUtf8(part);
    // An error from exists counts as not found, and the folder is then listed.
    if (fs::exists(exact, error)) {
        return exact;
    }
    fs::path found;
    // An error in the listing, at the start or midway, ends the search with whatever match was
    // found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string entryName = Utf8FromPath(entry->path().filename());
        // Keeping the smallest path among the matches that differ only in case makes the choice
        // independent of the order in which the folder lists its entries.
        if (SameIgnoringCase(entryName, part) && (found.empty() || entry->path() < found)) {
            found = entry->path();
        }
    }
    return found;
}

} // namespace

std::string SkinFilePath(std::string_view folder, std::string_view name, NameMatching matching) {
    std::string joined(folder);
    joined.append(name);
    std::error_code error;
    // When the name already matches exactly, this check spares listing any folder.
    if (matching == NameMatching::AsGiven || fs::exists(PathFromUtf8(joined), error)) {
        return joined;
    }
    fs::path path = PathFromUtf8(folder);
    for (const std::string_view part : Components(name)) {
        path = Entry(path, part);
        if (path.empty()) {
            return joined;
        }
    }
    return Utf8FromPath(path);
}

} // namespace brindlecot
