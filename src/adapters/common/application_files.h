#pragma once

#include "ports/installed_applications.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

// No real desktop entry or shortcut is this large: a larger file is passed
// over unread.
inline constexpr std::uintmax_t kMaxApplicationFileBytes = 1024 * 1024;

// How long the folders of applications must have been quiet before they
// are read again: an installation changes many files one after another.
inline constexpr std::chrono::milliseconds kApplicationFoldersSettle{500};

// What one gathering found: the applications in the order of the folders,
// and every folder it read, subfolders included, for watches that see one
// folder each.
struct GatheredApplications {
    std::vector<Application> applications;
    std::vector<std::string> folders;
};

// One file under a folder: its path relative to the folder, with "/"
// between folder names, and its whole path (UTF-8).
struct FolderFile {
    std::string relative;
    std::string path;
};

enum class LetterCase { Counts, Ignored };

// The ordinary files under `folder` and its subfolders whose names end in
// `extension`, by their relative paths in sorted order, and the folders
// read, `folder` first and the others sorted. What cannot be read is passed over; links to
// folders are not followed.
struct FolderFiles {
    std::vector<FolderFile> files;
    std::vector<std::string> folders;
};
FolderFiles FilesUnder(std::string_view folder, std::string_view extension,
                       LetterCase extensionCase);

} // namespace brindlecot
