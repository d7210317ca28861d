#pragma once

#include <windows.h>

namespace brindlecot::win32 {

// The screens' resolutions, on any Windows since 7: the per-monitor
// functions where the system has them (found at run time), the screen's
// own resolution elsewhere.

// The resolution the session started with (the primary screen's): places on
// the screen are converted at it, so that a stored place means the same spot
// whichever screen the window is on.
int SystemDpi();

// The resolution of the screen the window is on, which its sizes, fonts and
// pictures follow.
int WindowDpi(HWND window);

// A system metric (GetSystemMetrics' index) at `dpi`.
int MetricForDpi(int index, int dpi);

} // namespace brindlecot::win32
