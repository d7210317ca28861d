#include "adapters/win32/win32_launch_editor.h"
#include "adapters/win32/win32_mouse.h"
#include "adapters/win32/win32_window_proc.h"

#include "adapters/common/window_arithmetic.h"
#include "adapters/common/window_designs.h"
#include "adapters/win32/win32_accessibility.h"
#include "adapters/win32/win32_dpi.h"
#include "adapters/win32/win32_region.h"
#include "adapters/win32/win32_text.h"
#include "launch/launch_editor.h"

#include <array>
#include <system_error>

namespace brindlecot::win32 {
namespace {

constexpr wchar_t kClassName[] = L"BrindlecotLaunchEditor";
using ControlId = Win32LaunchEditor::ControlId;

// Each control's identifier, by its place in the tab order.
constexpr std::array<ControlId, kLaunchEditorControls.size()> kControlIds{
    Win32LaunchEditor::kNameLabel,    Win32LaunchEditor::kNameBox,
    Win32LaunchEditor::kPathLabel,    Win32LaunchEditor::kPathBox,
    Win32LaunchEditor::kBrowseButton, Win32LaunchEditor::kOkButton,
    Win32LaunchEditor::kCancelButton, Win32LaunchEditor::kRemoveButton,
};

struct NativeControl {
    const wchar_t* className;
    DWORD style;
};

NativeControl NativeControlOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return {L"STATIC", SS_LEFT};
    case ControlKind::Box:
        return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL};
    case ControlKind::Button:
        return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON};
    case ControlKind::DefaultButton:
        return {L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON};
    }
    return {L"STATIC", 0};
}

PixelRect PixelRectOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

bool IsPushButton(HWND control) {
    const auto code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

} // namespace

Win32LaunchEditor::Win32LaunchEditor(HINSTANCE instance, HWND owner)
    : instance_(instance), owner_(owner) {}

Win32LaunchEditor::~Win32LaunchEditor() {
    editor_ = nullptr;
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

// Made inside the console's event handling, where an exception must not
// cross the system's code: a dialog the system refuses stays absent, and
// every call on it does nothing.
void Win32LaunchEditor::EnsureWindow() {
    if (hwnd_ != nullptr) {
        return;
    }
    try {
        RegisterOwnedWindowClass<Win32LaunchEditor>(instance_, kClassName, 0, nullptr,
                                                    "launch editor");
    } catch (const std::system_error&) {
        return;
    }
    // Owned, so it stays in front of the console; a tool window has no
    // taskbar button. It is laid out once the screen it opens on is known.
    CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, WideFromUtf8(kLaunchEditorCaption).c_str(),
                    WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, owner_, nullptr, instance_, this);
    if (hwnd_ == nullptr || !CreateControls()) {
        return;
    }
    units_.SetWindowDpi(WindowDpi(hwnd_));
    Layout();
}

// The dialog, its controls and their font at the window's resolution.
void Win32LaunchEditor::Layout() {
    const RECT size = units_.Inside().ToPixels({0, 0, kLaunchEditorWidth, kLaunchEditorHeight});
    SetWindowPos(hwnd_, nullptr, 0, 0, size.right, size.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    OwnedFont font = DialogFont(kLaunchEditorFontPoints, units_.WindowDpi());
    for (const ControlDesign& design : kLaunchEditorControls) {
        HWND control = Control(kControlIds[static_cast<std::size_t>(design.control)]);
        const RECT rect = units_.Inside().ToPixels(design.place);
        MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   TRUE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    font_ = std::move(font); // the controls no longer use the old one
    Redraw();
}

void Win32LaunchEditor::Redraw() {
    RECT bounds{};
    GetWindowRect(hwnd_, &bounds);
    image_.Draw(picture_.get(), units_.WindowDpi(), bounds.right - bounds.left,
                bounds.bottom - bounds.top);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The dialog goes where the system suggests and keeps its size in twips.
void Win32LaunchEditor::OnDpiChanged(int dpi, const RECT& suggested) {
    units_.SetWindowDpi(dpi);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    if (editor_ != nullptr) {
        editor_->ScaleChanged();
    }
}

TextBox& Win32LaunchEditor::NameBox() {
    EnsureWindow();
    return name_;
}

TextBox& Win32LaunchEditor::PathBox() {
    EnsureWindow();
    return path_;
}

// A control the system refuses takes the dialog with it.
bool Win32LaunchEditor::CreateControls() {
    for (const ControlDesign& design : kLaunchEditorControls) {
        const NativeControl native = NativeControlOf(design.kind);
        const ControlId id = kControlIds[static_cast<std::size_t>(design.control)];
        if (CreateControl(native.className, WideFromUtf8(design.caption).c_str(), native.style,
                          id) == nullptr) {
            DestroyWindow(hwnd_);
            return false;
        }
    }
    name_ = Win32TextBox(Control(kNameBox));
    path_ = Win32TextBox(Control(kPathBox));
    AnnotateControl(Control(kBrowseButton), {.name = kBrowseButtonName});
    return true;
}

// Placed and given its font by Layout.
HWND Win32LaunchEditor::CreateControl(const wchar_t* className, const wchar_t* caption, DWORD style,
                                      ControlId id) {
    return CreateWindowExW(0, className, caption, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
}

LRESULT Win32LaunchEditor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        image_.PaintWindow(hwnd_);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the persistent image covers the whole window
    case DM_GETDEFID: {
        // Enter presses the focused button, otherwise OK.
        HWND focus = GetFocus();
        const int id = IsChild(hwnd_, focus) && IsPushButton(focus) ? GetDlgCtrlID(focus) : IDOK;
        return MAKELRESULT(id, DC_HASDEFID);
    }
    case WM_NEXTDLGCTL:
        OnNextControl(wParam, lParam);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            OnCommand(LOWORD(wParam));
        }
        return 0;
    case WM_CTLCOLORSTATIC: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id == kNameLabel || id == kPathLabel) {
            return OnLabelColours(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
        }
        break;
    }
    case WM_ACTIVATE:
        // Coming back to the dialog, the keys go to a box again.
        if (LOWORD(wParam) != WA_INACTIVE && !IsChild(hwnd_, GetFocus())) {
            SetFocus(name_.Handle());
        }
        return 0;
    case WM_CAPTURECHANGED:
        if (editor_ != nullptr) {
            editor_->MouseUp();
        }
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // Closing the window (Alt+F4) is a Cancel.
        OnCommand(IDCANCEL);
        return 0;
    default:
        if (OnMouse(message, lParam)) {
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The dialog loop moves the focus with this message (Tab, a label's access
// key): to the given control, or to the next or previous in tab order. A
// box that takes the focus so has its text selected.
void Win32LaunchEditor::OnNextControl(WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                      : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
    if (target == nullptr || !IsChild(hwnd_, target)) {
        return;
    }
    SetFocus(target);
    if ((SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        SendMessageW(target, EM_SETSEL, 0, -1);
    }
}

void Win32LaunchEditor::OnCommand(int id) {
    if (editor_ == nullptr) {
        if (id == IDCANCEL) {
            Close();
        }
        return;
    }
    switch (id) {
    case kOkButton:
        editor_->OkClick();
        break;
    case kCancelButton:
        editor_->CancelClick();
        break;
    case kRemoveButton:
        editor_->RemoveClick();
        break;
    case kBrowseButton:
        editor_->BrowseClick();
        break;
    default:
        break;
    }
}

bool Win32LaunchEditor::OnMouse(UINT message, LPARAM lParam) {
    return editor_ != nullptr && ForwardMouse(hwnd_, units_.Screen(), message, lParam, *editor_);
}

// A label shows the dialog's picture behind its text: the part of the
// persistent image under it is drawn first, and its own brush draws nothing.
LRESULT Win32LaunchEditor::OnLabelColours(HWND label, HDC dc) {
    RECT place{};
    GetWindowRect(label, &place);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&place), 2);
    POINT origin{};
    SetViewportOrgEx(dc, -place.left, -place.top, &origin);
    image_.Paint(dc, place);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void Win32LaunchEditor::SetRemoveButton(RemoveButton state) {
    EnsureWindow();
    EnableWindow(Control(kRemoveButton), state == RemoveButton::Enabled ? TRUE : FALSE);
}

// The console is the owner in both cases: the launch menu belongs to it.
void Win32LaunchEditor::ShowModal(EditorOwner) {
    EnsureWindow();
    if (modal_ || hwnd_ == nullptr) {
        return;
    }
    CentreOverOwner();
    const bool ownerEnabled = owner_ != nullptr && IsWindowEnabled(owner_);
    if (ownerEnabled) {
        EnableWindow(owner_, FALSE);
    }
    modal_ = true;
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(name_.Handle());
    RunModalLoop();
    // The owner is enabled before the dialog goes, so that it is activated
    // in the dialog's place.
    if (ownerEnabled && IsWindow(owner_)) {
        EnableWindow(owner_, TRUE);
    }
    if (hwnd_ != nullptr) {
        ShowWindow(hwnd_, SW_HIDE);
    }
    if (ownerEnabled && IsWindowVisible(owner_)) {
        SetActiveWindow(owner_);
    }
}

// A quit request ends the dialog and is passed on to the outer loop.
void Win32LaunchEditor::RunModalLoop() {
    MSG message{};
    while (modal_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            modal_ = false;
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
            }
            break;
        }
        if (!IsDialogMessageW(hwnd_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void Win32LaunchEditor::Close() {
    if (modal_) {
        modal_ = false;
        PostMessageW(hwnd_, WM_NULL, 0, 0); // wakes the dialog's loop
        return;
    }
    Hide();
}

// Over the owner's middle (without a visible owner, over the screen's), yet
// kept on the screen: the small console may sit in a corner.
void Win32LaunchEditor::CentreOverOwner() {
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    RECT area = screen;
    if (owner_ != nullptr && IsWindowVisible(owner_) && !IsIconic(owner_)) {
        GetWindowRect(owner_, &area);
    }
    RECT own{};
    GetWindowRect(hwnd_, &own);
    const PixelRect place = CentredOver(PixelRectOf(area), own.right - own.left,
                                        own.bottom - own.top, PixelRectOf(screen));
    SetWindowPos(hwnd_, nullptr, place.left, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32LaunchEditor::SetPicture(PictureRef picture) {
    EnsureWindow();
    picture_ = std::move(picture);
    Redraw();
}

TwipsRect Win32LaunchEditor::Bounds() const {
    RECT rect{};
    GetWindowRect(hwnd_, &rect);
    return units_.ToTwips(rect);
}

// The dialog keeps its design size; the core moves it only.
void Win32LaunchEditor::Move(const TwipsRect& bounds) {
    EnsureWindow();
    const RECT rect = units_.ToPixels(bounds);
    SetWindowPos(hwnd_, nullptr, rect.left, rect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32LaunchEditor::SetShape(std::span<const PixelRect> outline) {
    EnsureWindow();
    SetWindowShape(hwnd_, outline);
}

void Win32LaunchEditor::Show() {
    EnsureWindow();
    ShowWindow(hwnd_, SW_SHOW);
}

void Win32LaunchEditor::Hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

} // namespace brindlecot::win32
