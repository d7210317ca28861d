#include "adapters/win32/win32_console_window.h"
#include "adapters/win32/win32_mouse.h"
#include "adapters/win32/win32_window_proc.h"

#include "adapters/common/window_arithmetic.h"
#include "adapters/common/window_designs.h"
#include "adapters/win32/win32_accessibility.h"
#include "adapters/win32/win32_dpi.h"
#include "adapters/win32/win32_region.h"
#include "adapters/win32/win32_session.h"
#include "adapters/win32/win32_text.h"
#include "console/console.h"
#include "console/hand_over.h"
#include "launch/launch_menu.h"

#include <commctrl.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace brindlecot::win32 {
namespace {

constexpr UINT_PTR kBoxSubclassId = 1;
constexpr int kBoxId = 1;

RECT ScreenRect(HWND hwnd) {
    RECT rect{};
    if (IsIconic(hwnd)) {
        // A minimised window keeps its normal place here; tool windows get it
        // in screen coordinates.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(hwnd, &placement);
        return placement.rcNormalPosition;
    }
    GetWindowRect(hwnd, &rect);
    return rect;
}

std::vector<std::string> DroppedFiles(HDROP drop) {
    std::vector<std::string> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
        files.push_back(Utf8FromWide(name));
    }
    return files;
}

// Nothing shows the window's own icon while the console starts (it has no
// caption and no taskbar button; the tray is handed the icon directly), and
// under Wine giving it to the X server takes milliseconds: the window takes
// it once the message loop runs.
constexpr UINT kAttachIconMessage = WM_APP + 2;

// The console hears that the window was minimised or restored once the
// system is done with it: its answer may hide and show the window again.
constexpr UINT kStateChangedMessage = WM_APP + 3;

// A second start's request, taken and answered: acted on once its sender is
// free again.
constexpr UINT kHandedOverMessage = WM_APP + 4;

HICON IconOfSize(HINSTANCE instance, const wchar_t* name, int metric) {
    const int size = MetricForDpi(metric, SystemDpi());
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, size, size, 0));
}

DropModifiers HeldModifiers() {
    const bool held =
        GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    return held ? DropModifiers::Held : DropModifiers::None;
}

} // namespace

// The notification area and the window's caption show the small icon, the
// window switcher the big one; each drawn for its size where the icon file
// has it.
Win32ConsoleWindow::Icons::Icons(HINSTANCE instance, const wchar_t* name)
    : owned(name != nullptr),
      bigIcon(owned ? IconOfSize(instance, name, SM_CXICON) : LoadIconA(nullptr, IDI_APPLICATION)),
      smallIcon(owned ? IconOfSize(instance, name, SM_CXSMICON) : bigIcon) {}

Win32ConsoleWindow::Icons::~Icons() {
    if (owned) {
        DestroyIcon(bigIcon);
        DestroyIcon(smallIcon);
    }
}

Win32ConsoleWindow::Win32ConsoleWindow(HINSTANCE instance, const wchar_t* iconName)
    : instance_(instance), icons_(instance, iconName), boxBounds_(kCommandBoxDesignBounds) {
    RegisterOwnedWindowClass<Win32ConsoleWindow>(instance_, kConsoleClassName, CS_DBLCLKS, nullptr,
                                                 "console window");
    // A tool window has no taskbar button. It is sized once the screen it
    // opens on is known.
    CreateWindowExW(WS_EX_TOOLWINDOW, kConsoleClassName, WideFromUtf8(kConsoleCaption).c_str(),
                    WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr, nullptr, instance_, this);
    if (hwnd_ == nullptr) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot create the console window");
    }
    units_.SetWindowDpi(WindowDpi(hwnd_));
    PostMessageW(hwnd_, kAttachIconMessage, 0, 0);
    box_ = Win32TextBox(CreateCommandBox());
    boxBrush_.reset(CreateSolidBrush(boxBackColour_));
    ApplyFont();
    Move(kConsoleDesignBounds);
    Redraw();
}

Win32ConsoleWindow::~Win32ConsoleWindow() {
    console_ = nullptr;
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

// A screen reader names the box by the hidden label before it, and reads
// what Enter does from the box's annotation.
HWND Win32ConsoleWindow::CreateCommandBox() {
    const RECT bounds = units_.Inside().ToPixels(boxBounds_);
    CreateHiddenLabel(hwnd_, kCommandBoxName);
    HWND box = CreateWindowExW(
        WS_EX_ACCEPTFILES, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
        bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxId)), instance_, nullptr);
    if (box == nullptr) {
        const auto error = static_cast<int>(GetLastError());
        DestroyWindow(hwnd_);
        throw std::system_error(error, std::system_category(), "Cannot create the command box");
    }
    SetWindowSubclass(box, &BoxProc, kBoxSubclassId, reinterpret_cast<DWORD_PTR>(this));
    AnnotateControl(box, {.description = kCommandBoxDescription});
    return box;
}

void Win32ConsoleWindow::ConnectLaunchMenu(const LaunchMenu& menu,
                                           std::function<void(int item)> onChosen) {
    launchMenu_ = &menu;
    onLaunchChosen_ = std::move(onChosen);
}

LRESULT Win32ConsoleWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        image_.PaintWindow(hwnd_);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the persistent image covers the whole window
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) {
            OnSize();
        }
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED) {
            PostMessageW(hwnd_, kStateChangedMessage, 0, 0);
        }
        return 0;
    case kStateChangedMessage:
        if (console_ != nullptr) {
            console_->WindowStateChanged(State());
        }
        return 0;
    case WM_MOVE:
        if (console_ != nullptr) {
            console_->WindowMoved();
        }
        return 0;
    case WM_SETFOCUS:
        if (IsWindowVisible(box_.Handle())) {
            SetFocus(box_.Handle());
        }
        return 0;
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == box_.Handle() && HIWORD(wParam) == EN_CHANGE &&
            console_ != nullptr) {
            console_->Change();
        }
        return 0;
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(lParam) == box_.Handle()) {
            return OnBoxColours(reinterpret_cast<HDC>(wParam));
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing the mouse (another window took it) ends a drag as a release
        // would.
        if (console_ != nullptr) {
            console_->MouseUp();
        }
        return 0;
    case kTrayCallbackMessage:
        OnTray(lParam);
        return 0;
    case WM_HOTKEY:
        if (console_ != nullptr) {
            console_->HotkeyPressed();
        }
        return 0;
    case kHandedOverMessage:
        if (const auto request = ReadHandOverCode(wParam); request && console_ != nullptr) {
            console_->HandOver(*request);
        }
        return 0;
    case kAttachIconMessage:
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons_.bigIcon));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons_.smallIcon));
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_ENDSESSION:
        // The session ends and the process with it: the settings are saved
        // as when the console closes.
        if (wParam != FALSE && console_ != nullptr) {
            console_->Unload();
        }
        return 0;
    default:
        if (message == taskbarCreated_ && console_ != nullptr) {
            console_->TrayAreaCreated();
            return 0;
        }
        if (message == HandOverMessage()) {
            if (!ReadHandOverCode(wParam)) {
                return 0; // not a request: no answer
            }
            PostMessageW(hwnd_, kHandedOverMessage, wParam, 0);
            return kHandOverTaken;
        }
        if (OnMouse(message, lParam)) {
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Win32ConsoleWindow::OnSize() {
    const RECT bounds = ScreenRect(hwnd_);
    const PixelView view = image_.View();
    if (view.width != bounds.right - bounds.left || view.height != bounds.bottom - bounds.top) {
        Redraw();
    }
}

void Win32ConsoleWindow::Redraw() {
    const RECT bounds = ScreenRect(hwnd_);
    image_.Draw(picture_.get(), units_.WindowDpi(), bounds.right - bounds.left,
                bounds.bottom - bounds.top);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// On another screen the window keeps its size in twips, and so its picture's
// scale: a size the system suggests may be a pixel off it. It takes the
// place suggested, which keeps it under the pointer of a user dragging it
// across.
void Win32ConsoleWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    const TwipsRect size = Bounds();
    units_.SetWindowDpi(dpi);
    const RECT scaled = units_.ToPixels(size);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, scaled.right - scaled.left,
                 scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
    MoveCommandBox(boxBounds_);
    ApplyFont();
    Redraw();
    if (console_ != nullptr) {
        console_->ScaleChanged();
    }
}

bool Win32ConsoleWindow::OnMouse(UINT message, LPARAM lParam) {
    if (console_ == nullptr) {
        return false;
    }
    if (message == WM_LBUTTONDBLCLK) {
        console_->DblClick();
        return true;
    }
    return ForwardMouse(hwnd_, units_.Screen(), message, lParam, *console_);
}

void Win32ConsoleWindow::OnTray(LPARAM lParam) {
    if (console_ == nullptr) {
        return;
    }
    switch (LOWORD(lParam)) {
    case WM_LBUTTONDOWN:
        console_->TrayEvent(TrayMouse::LeftDown);
        break;
    case WM_LBUTTONDBLCLK:
        console_->TrayEvent(TrayMouse::LeftDoubleClick);
        break;
    case WM_RBUTTONDOWN:
        console_->TrayEvent(TrayMouse::RightDown);
        break;
    default:
        break;
    }
}

// The console's end is the program's end: its shutdown runs, the window goes
// and the message loop stops.
void Win32ConsoleWindow::OnClose() {
    if (console_ != nullptr) {
        console_->Unload();
    }
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
    PostQuitMessage(0);
}

LRESULT CALLBACK Win32ConsoleWindow::BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<Win32ConsoleWindow*>(self)->OnBoxMessage(hwnd, message, wParam, lParam);
}

// The box's keys reach the console before the box's own handling. Any of
// them may close the console, and the box with it.
LRESULT Win32ConsoleWindow::OnBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (console_ != nullptr && (wParam == VK_BACK || wParam == VK_RETURN)) {
            console_->KeyDown(wParam == VK_BACK ? Key::Backspace : Key::Enter);
        }
        break;
    case WM_KEYUP:
        if (console_ != nullptr) {
            switch (wParam) {
            case VK_RETURN:
                console_->KeyUp(Key::Enter);
                break;
            case VK_UP:
                console_->KeyUp(Key::Up);
                break;
            case VK_DOWN:
                console_->KeyUp(Key::Down);
                break;
            default:
                break;
            }
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == L'\n') {
            return 0; // a single-line box would beep at Enter and Ctrl+Enter
        }
        break;
    case WM_DROPFILES:
        OnFilesDropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, &BoxProc, kBoxSubclassId);
        break;
    default:
        break;
    }
    if (!IsWindow(box)) {
        return 0;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

void Win32ConsoleWindow::OnFilesDropped(HDROP drop) {
    const std::vector<std::string> files = DroppedFiles(drop);
    DragFinish(drop);
    if (console_ != nullptr) {
        console_->FilesDropped(files, HeldModifiers());
    }
}

LRESULT Win32ConsoleWindow::OnBoxColours(HDC dc) {
    SetTextColor(dc, boxTextColour_);
    SetBkColor(dc, boxBackColour_);
    return reinterpret_cast<LRESULT>(boxBrush_.get());
}

void Win32ConsoleWindow::SetPicture(PictureRef picture) {
    picture_ = std::move(picture);
    Redraw();
}

TwipsRect Win32ConsoleWindow::Bounds() const {
    return units_.ToTwips(ScreenRect(hwnd_));
}

void Win32ConsoleWindow::Move(const TwipsRect& bounds) {
    const RECT rect = units_.ToPixels(bounds);
    const RECT now = ScreenRect(hwnd_);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (rect.right - rect.left == now.right - now.left &&
        rect.bottom - rect.top == now.bottom - now.top) {
        flags |= SWP_NOSIZE;
    }
    SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, flags);
}

void Win32ConsoleWindow::SetShape(std::span<const PixelRect> outline) {
    SetWindowShape(hwnd_, outline);
}

// Drawn at once, as the window shows, not after what the program does next
// (at start-up, the tray icon).
void Win32ConsoleWindow::Show() {
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

void Win32ConsoleWindow::Hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

TwipsRect Win32ConsoleWindow::CommandBoxBounds() const {
    RECT rect{};
    GetWindowRect(box_.Handle(), &rect);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
    return units_.Inside().ToTwips(rect);
}

void Win32ConsoleWindow::MoveCommandBox(const TwipsRect& bounds) {
    boxBounds_ = bounds;
    const RECT rect = units_.Inside().ToPixels(bounds);
    MoveWindow(box_.Handle(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               TRUE);
}

void Win32ConsoleWindow::SetCommandBoxVisibility(Visibility visibility) {
    ShowWindow(box_.Handle(), visibility == Visibility::Shown ? SW_SHOW : SW_HIDE);
    // Keys typed into the restored console go to the box again.
    if (visibility == Visibility::Shown && GetFocus() == hwnd_) {
        SetFocus(box_.Handle());
    }
}

void Win32ConsoleWindow::SetCommandBoxBackColour(Colour colour) {
    boxBackColour_ = colour & 0xFFFFFF;
    boxBrush_.reset(CreateSolidBrush(boxBackColour_));
    InvalidateRect(box_.Handle(), nullptr, TRUE);
}

void Win32ConsoleWindow::SetCommandBoxTextColour(Colour colour) {
    boxTextColour_ = colour & 0xFFFFFF;
    InvalidateRect(box_.Handle(), nullptr, TRUE);
}

void Win32ConsoleWindow::SetCommandBoxFont(const BoxFont& font) {
    fontName_ = font.name;
    fontPoints_ = font.points.value_or(fontPoints_);
    fontBold_ = font.bold;
    ApplyFont();
}

// Points at the resolution of the window's screen; no size (or a nonsense
// one) leaves the height to the font mapper.
void Win32ConsoleWindow::ApplyFont() {
    LOGFONTW font{};
    if (const auto pixels = FontPixels(fontPoints_, units_.WindowDpi())) {
        font.lfHeight = -static_cast<LONG>(*pixels);
    }
    font.lfWeight = fontBold_ ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = WideFromUtf8(fontName_).substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    OwnedFont created(CreateFontIndirectW(&font));
    if (created == nullptr) {
        return;
    }
    SendMessageW(box_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(created.get()), TRUE);
    font_ = std::move(created); // the box no longer uses the old one
}

WindowState Win32ConsoleWindow::State() const {
    return IsIconic(hwnd_) ? WindowState::Minimized : WindowState::Normal;
}

void Win32ConsoleWindow::Minimize() {
    ShowWindow(hwnd_, SW_MINIMIZE);
}

void Win32ConsoleWindow::Restore() {
    ShowWindow(hwnd_, SW_RESTORE);
}

// A window that had the keyboard before gets it back.
void Win32ConsoleWindow::SetTaskbarEntry(TaskbarEntry entry) {
    const bool visible = IsWindowVisible(hwnd_) != FALSE;
    const bool active = GetActiveWindow() == hwnd_;
    if (visible) {
        ShowWindow(hwnd_, SW_HIDE);
    }
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & ~(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
    style |= entry == TaskbarEntry::Shown ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, style);
    if (visible) {
        ShowWindow(hwnd_, active ? SW_SHOW : SW_SHOWNA);
    }
}

void Win32ConsoleWindow::Focus() {
    SetForegroundWindow(hwnd_);
    SetFocus(IsWindowVisible(box_.Handle()) ? box_.Handle() : hwnd_);
}

bool Win32ConsoleWindow::IsActive() const {
    return GetForegroundWindow() == hwnd_ && IsWindowVisible(hwnd_) && !IsIconic(hwnd_);
}

// A modal window keeps its owner, or every window of the thread, disabled.
bool Win32ConsoleWindow::HasModalWindow() const {
    return !IsWindowEnabled(hwnd_);
}

// The console's own pop-up last active, else the thread's enabled window
// that a box without owner is.
void Win32ConsoleWindow::ActivateModalWindow() {
    HWND modal = GetLastActivePopup(hwnd_);
    if (modal == hwnd_ || !IsWindowEnabled(modal)) {
        struct Search {
            HWND console;
            HWND found;
        } search{hwnd_, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM data) -> BOOL {
                auto& search = *reinterpret_cast<Search*>(data);
                if (hwnd != search.console && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
                    search.found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        modal = search.found;
    }
    if (modal == nullptr) {
        return;
    }
    if (IsIconic(modal)) {
        ShowWindow(modal, SW_RESTORE);
    }
    SetForegroundWindow(modal);
}

void Win32ConsoleWindow::Close() {
    if (hwnd_ != nullptr) {
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    }
}

// Every other top-level window this module made on this thread: the log
// viewer, the launch editor. Each closes as if the user closed it.
void Win32ConsoleWindow::CloseOtherWindows() {
    struct Search {
        HWND console;
        HINSTANCE instance;
        std::vector<HWND> found;
    } search{hwnd_, instance_, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            const auto instance =
                reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE));
            if (hwnd != search.console && instance == search.instance) {
                search.found.push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found) {
        if (IsWindow(window)) {
            SendMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}

void Win32ConsoleWindow::SetZOrder(ZOrder order) {
    SetWindowPos(hwnd_, order == ZOrder::TopMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Item i of the menu has the command i + 1 (0 means nothing was chosen).
// The menu shows the model's items as they are: hidden ones are left out,
// disabled ones greyed.
void Win32ConsoleWindow::PopUpLaunchMenu(int x, int y) {
    if (launchMenu_ == nullptr) {
        return;
    }
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        return;
    }
    const int count = launchMenu_->ItemCount();
    for (int index = 0; index < count; ++index) {
        const LaunchMenuItem item = launchMenu_->Item(index);
        if (!item.visible) {
            continue;
        }
        const std::wstring caption = WideFromUtf8(MenuCaption(item.caption));
        AppendMenuW(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED),
                    static_cast<UINT_PTR>(index) + 1, caption.c_str());
    }
    POINT point{units_.Inside().ToPixelsX(x), units_.Inside().ToPixelsY(y)};
    ClientToScreen(hwnd_, &point);
    // The menu closes when the user clicks elsewhere only if its owner is
    // the foreground window.
    SetForegroundWindow(hwnd_);
    const int chosen = static_cast<int>(TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, point.x, point.y, 0, hwnd_, nullptr));
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (chosen > 0 && onLaunchChosen_) {
        onLaunchChosen_(chosen - 1);
    }
}

} // namespace brindlecot::win32
