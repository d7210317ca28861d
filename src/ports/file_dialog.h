#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace brindlecot {

// Dialog flags, as the system's open and save dialogs define them.
inline constexpr std::uint32_t kOfnHideReadOnly = 0x4;
inline constexpr std::uint32_t kOfnAllowMultiSelect = 0x200;
inline constexpr std::uint32_t kOfnExplorer = 0x80000;

// Characters in the file buffer handed to a dialog, its terminator included.
inline constexpr std::size_t kFileBufferSize = 260;

// What an open or save dialog is given, and what it leaves behind. Texts are
// UTF-8; a text that is nullopt was never set and reaches the dialog as none
// at all. The record's size, the program's instance handle and the buffer's
// capacity (file.size()) are the adapter's to supply.
struct FileDialogRecord {
    std::uintptr_t owner = 0; // the owner window's handle; 0 for none
    // Description and pattern pairs, each text followed by a NUL; the adapter
    // adds the string's own terminator, which ends the list.
    std::optional<std::string> filter;
    std::optional<std::string> initialDirectory;
    std::optional<std::string> title;
    std::optional<std::string> defaultExtension; // without its dot
    std::uint32_t flags = 0;
    // The file buffer. Handed over as one NUL then spaces; the adapter writes
    // the dialog's answer over its start exactly as the system dialog does
    // (in UTF-8, which may make the buffer longer) and leaves the rest alone:
    // - cancel or failure: nothing is written, so the lone NUL stays;
    // - one file: its full path and one NUL;
    // - several files (kOfnAllowMultiSelect): the folder, a NUL, each name
    //   followed by a NUL, and one more NUL;
    // - names that do not fit: the system writes the needed size into the
    //   first two characters instead.
    std::string file;

    friend bool operator==(const FileDialogRecord&, const FileDialogRecord&) = default;
};

// The system's modal open-file and save-file dialogs. Each returns when the
// user has closed the dialog.
class FileDialogPort {
public:
    virtual ~FileDialogPort() = default;

    virtual void RunOpen(FileDialogRecord& record) = 0;
    virtual void RunSave(FileDialogRecord& record) = 0;
};

} // namespace brindlecot
