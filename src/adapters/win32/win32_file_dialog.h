#pragma once

#include "ports/file_dialog.h"

namespace brindlecot::win32 {

// The system's open and save dialogs through GetOpenFileNameA and
// GetSaveFileNameA, with the record in its Windows 2000 layout
// (OPENFILENAME_SIZE_VERSION_400A). The file buffer crosses in the system
// code page; the dialog's answer comes back as UTF-8, the whole buffer as
// the dialog left it (path, NULs, the spaces behind them).
class Win32FileDialogPort final : public FileDialogPort {
public:
    void RunOpen(FileDialogRecord& record) override;
    void RunSave(FileDialogRecord& record) override;
};

} // namespace brindlecot::win32
