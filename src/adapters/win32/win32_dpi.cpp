/*
 * Finds the screens' resolutions through whichever per-monitor functions the running system
 * exports. Each one is looked up by name once and kept in a function-local static. WindowDpi tries
 * the window's own resolution, then its nearest monitor's effective resolution, then SystemDpi.
 * SystemDpi falls back to the screen's device context and then to the standard resolution, so
 * every caller gets a positive number. MetricForDpi scales the plain metric by hand where the
 * per-resolution call is missing.
 */
#include "adapters/win32/win32_dpi.h"

#include "adapters/common/screen_units.h"

namespace brindlecot::win32 {
namespace {

// Found once; null where the system is too old to have it.
template <class Function>
Function Find(const wchar_t* library, const char* name) {
    // A library already in the process is reused; one loaded here is never freed, as the pointers
    // found in it are kept for the process's life.
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) {
        module = LoadLibraryW(library);
    }
    if (module == nullptr) {
        return nullptr;
    }
    // Through the generic function pointer type, as GetProcAddress's result
    // is meant to be converted.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();
using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using MetricsForDpi = int(WINAPI*)(int, UINT);

constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI

int ScreenDcDpi() {
    HDC screen = GetDC(nullptr);
    // A failed device context or a zero answer gives 0, which the return turns into the standard
    // resolution.
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : brindlecot::ScreenUnits::kStandardDpi;
}

} // namespace

int SystemDpi() {
    static const auto forSystem = Find<DpiForSystem>(L"user32.dll", "GetDpiForSystem");
    const int dpi = forSystem != nullptr ? static_cast<int>(forSystem()) : ScreenDcDpi();
    return dpi > 0 ? dpi : brindlecot::ScreenUnits::kStandardDpi;
}

// Windows 10 answers for the window itself; 8.1 for its monitor; 7 knows
// one resolution for every screen.
int WindowDpi(HWND window) {
    static const auto forWindow = Find<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
    static const auto forMonitor = Find<DpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    // A zero answer falls through to the monitor's resolution rather than being returned.
    if (window != nullptr && forWindow != nullptr) {
        if (const UINT dpi = forWindow(window); dpi > 0) {
            return static_cast<int>(dpi);
        }
    }
    if (window != nullptr && forMonitor != nullptr) {
        UINT dpiX = 0;
        UINT dpiY = 0;
        if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi,
                                 &dpiX, &dpiY)) &&
            dpiX > 0) {
            return static_cast<int>(dpiX);
        }
    }
    return SystemDpi();
}

int MetricForDpi(int index, int dpi) {
    static const auto forDpi = Find<MetricsForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    if (forDpi != nullptr) {
        return forDpi(index, static_cast<UINT>(dpi));
    }
    // Scales the metric measured at the system resolution: 16 pixels at 96 for a window at 144
    // gives MulDiv(16, 144, 96) = 24.
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

} // namespace brindlecot::win32
