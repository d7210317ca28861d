#pragma once

#include "adapters/win32/win32_screen_units.h"
#include "controls/window_drag.h"

#include <windows.h>
#include <windowsx.h>

namespace brindlecot::win32 {

// Hands a window's mouse messages to the core object that handles its
// background (MouseDown, MouseMove, MouseUp in twips). True when the message
// was one of them. The mouse is held from a left press to the release, so a
// fast pointer cannot leave a dragged window behind.
template <class Target>
bool ForwardMouse(HWND window, const ScreenUnits& units, UINT message, LPARAM lParam,
                  Target& target) {
    const auto x = static_cast<float>(GET_X_LPARAM(lParam) * units.TwipsPerPixelX());
    const auto y = static_cast<float>(GET_Y_LPARAM(lParam) * units.TwipsPerPixelY());
    switch (message) {
    case WM_LBUTTONDOWN:
        SetCapture(window);
        target.MouseDown(MouseButton::Left, x, y);
        return true;
    case WM_RBUTTONDOWN:
        target.MouseDown(MouseButton::Right, x, y);
        return true;
    case WM_MBUTTONDOWN:
        target.MouseDown(MouseButton::Middle, x, y);
        return true;
    case WM_MOUSEMOVE:
        target.MouseMove(x, y);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (GetCapture() == window) {
            ReleaseCapture();
        }
        target.MouseUp();
        return true;
    default:
        return false;
    }
}

} // namespace brindlecot::win32
