/*
 * Walks a folder tree once, collecting the ordinary files whose names end in an extension and
 * every folder it enters. The root stays first among the folders, the other folders are sorted,
 * and the files are sorted by their relative paths.
 */
#include "adapters/common/application_files.h"

#include "adapters/common/utf8_path.h"
#include "base/text_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace brindlecot {
namespace {

namespace fs = std::filesystem;

bool EndsWith(std::string_view name, std::string_view extension, LetterCase extensionCase) {
    // The name must be longer than the extension, so a file named only ".desktop", searched for
    // ".desktop", is left out.
    if (name.size() <= extension.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - extension.size());
    if (extensionCase == LetterCase::Counts) {
        return end == extension;
    }
    return FoldedCase(end) == FoldedCase(extension);
}

} // namespace

FolderFiles FilesUnder(std::string_view folder, std::string_view extension,
                       LetterCase extensionCase) {
    FolderFiles found;
    const fs::path root = PathFromUtf8(folder);
    std::error_code error;
    auto entry = fs::recursive_directory_iterator(
        root, fs::directory_options::skip_permission_denied, error);
    if (error) {
        return found;
    }
    // The root goes first, and the sort below skips it so that it stays there.
    found.folders.emplace_back(folder);
    for (; entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // An error while advancing ends the walk, but what was found so far is kept.
        if (error) {
            break;
        }
        const fs::path& path = entry->path();
        // A link to a folder is neither listed nor entered, while a link to an ordinary file still
        // counts as a file.
        if (entry->is_directory(error) && !entry->is_symlink(error)) {
            found.folders.push_back(Utf8FromPath(path));
        } else if (entry->is_regular_file(error) &&
                   EndsWith(Utf8FromPath(path.filename()), extension, extensionCase)) {
            found.files.push_back(
                {GenericUtf8FromPath(path.lexically_relative(root)), Utf8FromPath(path)});
        }
    }
    std::sort(found.files.begin(), found.files.end(),
              [](const FolderFile& a, const FolderFile& b) { return a.relative < b.relative; });
    std::sort(found.folders.begin() + 1, found.folders.end());
    return found;
}

} // namespace brindlecot
