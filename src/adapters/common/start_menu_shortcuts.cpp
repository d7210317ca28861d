/*
 * Collects the shell links in each folder in turn. FilesUnder finds files ending in ".lnk" in any
 * letter case, and the folders it visited are kept. Each file that passes the size and header test
 * becomes an application named after its file. The header test reads only the first 76 bytes, and
 * compares the first 20 with the header size and the link class.
 */
#include "adapters/common/start_menu_shortcuts.h"

#include "adapters/common/utf8_path.h"

#include "base/file_bytes.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace brindlecot {
namespace {

constexpr std::string_view kExtension = ".lnk";

// HeaderSize (0x0000004C) and LinkCLSID
// ({00021401-0000-0000-C000-000000000046}), as the file stores them.
constexpr std::string_view kHeaderStart("\x4C\x00\x00\x00"
                                        "\x01\x14\x02\x00\x00\x00\x00\x00"
                                        "\xC0\x00\x00\x00\x00\x00\x00\x46",
                                        20);

// A shell link's header is 76 bytes long.
constexpr std::size_t kHeaderBytes = 76;

// Also too large a file is none: the test needs only its size.
bool StartsAsShellLink(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(path), error);
    // If the size cannot be read, or it is over kMaxApplicationFileBytes, the file is refused
    // before it is opened.
    if (error || size > kMaxApplicationFileBytes) {
        return false;
    }
    FileReader file(path);
    std::array<char, kHeaderBytes> header{};
    const std::size_t count = file.Read(header);
    // A file shorter than 76 bytes reads fewer bytes and is refused here.
    return count == header.size() && IsShellLinkHeader(std::string_view(header.data(), count));
}

std::string NameOf(const FolderFile& file) {
    const std::string_view relative = file.relative;
    const std::string_view name = relative.substr(relative.rfind('/') + 1);
    // rfind gives npos when there is no "/", and npos + 1 wraps to 0, so the whole relative path
    // becomes the name.
    return std::string(name.substr(0, name.size() - kExtension.size()));
}

} // namespace

bool IsShellLinkHeader(std::string_view firstBytes) {
    // Only 20 bytes are compared, but fewer than 76 bytes cannot hold a header at all.
    return firstBytes.size() >= kHeaderBytes && firstBytes.starts_with(kHeaderStart);
}

GatheredApplications GatherShortcuts(std::span<const std::string> folders) {
    GatheredApplications gathered;
    for (const std::string& folder : folders) {
        FolderFiles found = FilesUnder(folder, kExtension, LetterCase::Ignored);
        gathered.folders.insert(gathered.folders.end(), found.folders.begin(), found.folders.end());
        for (FolderFile& file : found.files) {
            if (StartsAsShellLink(file.path)) {
                // The path is moved, since found is discarded once this folder is done.
                gathered.applications.push_back({NameOf(file), std::move(file.path)});
            }
        }
    }
    return gathered;
}

} // namespace brindlecot
