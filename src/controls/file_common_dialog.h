#pragma once

#include "ports/file_dialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlecot {

enum class Selection { Single, Multiple };

// The open-file and save-file dialogs with the texts a caller sets once and
// reuses. A dialog's result is its file buffer less leading and trailing
// spaces: a lone NUL after a cancel, a full path and one NUL for a single
// file, and for several files the folder, a NUL, each name followed by a NUL,
// and one more NUL.
class FileCommonDialog {
public:
    // `pathSeparator` is the one in the paths the dialog returns.
    FileCommonDialog(FileDialogPort& port, char pathSeparator)
        : port_(port), separator_(pathSeparator) {}

    void SetDefaultExtension(std::string_view extension) {
        record_.defaultExtension = std::string(extension);
    }
    std::string DefaultExtension() const { return record_.defaultExtension.value_or(""); }
    void SetObjectOwner(std::uintptr_t window) { record_.owner = window; }
    // Pairs of description and pattern separated by "|", as in
    // "Skins|*.ini|All files|*.*".
    void SetFilter(std::string_view filter);
    void SetWindowTitle(std::string_view title) { record_.title = std::string(title); }
    std::string WindowTitle() const { return record_.title.value_or(""); }
    void SetInitialDirectory(std::string_view directory) {
        record_.initialDirectory = std::string(directory);
    }
    std::string InitialDirectory() const { return record_.initialDirectory.value_or(""); }

    std::string GetFileOpenName(Selection selection);
    std::string GetFileSaveName();

    // Files in the last result: 0 after a cancel or a single file from a
    // dialog without multiple selection, -1 before any dialog.
    int Count() const;
    // The full path of file `number` (from 1) of the last multiple selection;
    // one past the last gives the folder alone. Any other number gives "".
    std::string GetMultiFilename(int number) const;

private:
    std::string Run(void (FileDialogPort::*run)(FileDialogRecord&), std::uint32_t flags);

    FileDialogPort& port_;
    char separator_;
    FileDialogRecord record_;
    std::string result_;
};

// The path a caller takes from a single-file result; nothing after a cancel.
std::optional<std::string> ChosenPath(std::string_view result);

} // namespace brindlecot
