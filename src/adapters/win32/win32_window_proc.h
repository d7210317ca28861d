#pragma once

#include <windows.h>

#include <string>
#include <system_error>

namespace brindlecot::win32 {

// The window procedure of a window owned by a C++ object, which passes itself
// as CreateWindowExW's last argument. The object hears Attach(hwnd) as the
// window is made, OnMessage for every message after that, and Detach() once
// the window is gone; it may keep these private and befriend this template.
template <class Owner>
LRESULT CALLBACK RouteToOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->Attach(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (owner == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        owner->Detach();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return owner->OnMessage(message, wParam, lParam);
}

// Registers the class of such windows once per process; `what` names the
// window in the error when the system refuses.
template <class Owner>
void RegisterOwnedWindowClass(HINSTANCE instance, const wchar_t* className, UINT style,
                              HBRUSH background, const char* what) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, className, &windowClass)) {
        return;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = &RouteToOwner<Owner>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    if (RegisterClassExW(&windowClass) == 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                std::string("Cannot register the ") + what);
    }
}

} // namespace brindlecot::win32
