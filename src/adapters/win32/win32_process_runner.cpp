#include "adapters/win32/win32_process_runner.h"

#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <string>

namespace brindlecot::win32 {

RunResult Win32ProcessRunner::Run(std::string_view commandLine, ShowWindow show) {
    // CreateProcessA may write into the line it is given.
    std::string line = AnsiFromUtf8(commandLine);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return {false, SystemErrorText(GetLastError())};
    }
    // Nothing waits for the process or its first thread.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

} // namespace brindlecot::win32
