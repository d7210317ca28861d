#include "adapters/win32/win32_file_dialog.h"

#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>

namespace brindlecot::win32 {

namespace {

using DialogFunction = BOOL(WINAPI*)(OPENFILENAMEA*);

// The dialogs' library is loaded when a dialog is first wanted, not with the
// program: it brings the printing system with it (under Wine, the printer
// client and its network and security libraries), megabytes that most runs
// never use. It is one of the system's known libraries, so it always comes
// from the system folder. Null if the system has no such function.
DialogFunction DialogNamed(const char* name) {
    static const HMODULE library = LoadLibraryW(L"comdlg32.dll");
    if (library == nullptr) {
        return nullptr;
    }
    // Through the generic function pointer type, as GetProcAddress's result
    // is meant to be converted.
    return reinterpret_cast<DialogFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// A text the core never set stays a null pointer for the dialog.
class AnsiText {
public:
    explicit AnsiText(const std::optional<std::string>& utf8) {
        if (utf8) {
            text_ = AnsiFromUtf8(*utf8);
        }
    }
    const char* Pointer() const { return text_ ? text_->c_str() : nullptr; }

private:
    std::optional<std::string> text_;
};

// The buffer keeps its size in the system code page, which the dialog's
// nMaxFile counts in; a text that converts longer is cut, a shorter one
// padded with spaces as the core pads it.
std::string AnsiBuffer(const std::string& file) {
    std::string buffer = AnsiFromUtf8(file);
    buffer.resize(file.size(), ' ');
    return buffer;
}

void Run(DialogFunction dialog, FileDialogRecord& record) {
    if (dialog == nullptr) {
        return; // as if cancelled: the buffer stays as it was
    }
    const AnsiText filter(record.filter); // its own terminator ends the list
    const AnsiText initialDirectory(record.initialDirectory);
    const AnsiText title(record.title);
    const AnsiText defaultExtension(record.defaultExtension);
    std::string buffer = AnsiBuffer(record.file);

    OPENFILENAMEA dialogRecord{};
    dialogRecord.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialogRecord.hwndOwner = reinterpret_cast<HWND>(record.owner);
    dialogRecord.hInstance = GetModuleHandleA(nullptr);
    dialogRecord.lpstrFilter = filter.Pointer();
    dialogRecord.lpstrFile = buffer.data();
    dialogRecord.nMaxFile = static_cast<DWORD>(buffer.size());
    dialogRecord.lpstrInitialDir = initialDirectory.Pointer();
    dialogRecord.lpstrTitle = title.Pointer();
    dialogRecord.Flags = record.flags;
    dialogRecord.lpstrDefExt = defaultExtension.Pointer();
    // The answer is in the buffer; a cancel or failure leaves it as it was.
    dialog(&dialogRecord);
    record.file = Utf8FromAnsi(buffer);
}

} // namespace

void Win32FileDialogPort::RunOpen(FileDialogRecord& record) {
    Run(DialogNamed("GetOpenFileNameA"), record);
}

void Win32FileDialogPort::RunSave(FileDialogRecord& record) {
    Run(DialogNamed("GetSaveFileNameA"), record);
}

} // namespace brindlecot::win32
