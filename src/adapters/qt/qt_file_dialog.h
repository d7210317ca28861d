#pragma once

#include "ports/file_dialog.h"

#include <QStringList>

namespace brindlecot::qt {

// The open and save dialogs as Qt's own file dialog (not the desktop's, so
// that it looks and behaves the same everywhere and can be driven in tests).
// The owner handle is a QWidget*. The answer goes into the file buffer as
// the system dialog leaves it: nothing on a cancel, a path and one NUL, or
// for several files (and for one file where several were allowed) the
// folder, a NUL, each name and a NUL, and one more NUL. Paths on this system
// may be far longer than the buffer, so the buffer grows to hold them.
class QtFileDialogPort final : public FileDialogPort {
public:
    void RunOpen(FileDialogRecord& record) override;
    void RunSave(FileDialogRecord& record) override;
};

// Qt's name filters for the record's "description, NUL, patterns, NUL" pairs:
// "Text (*.txt *.ini)". "*.*" means every file, as it does on Windows.
QStringList NameFilters(const std::string& filter);

} // namespace brindlecot::qt
