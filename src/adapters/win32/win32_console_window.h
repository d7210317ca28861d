#pragma once

#include "adapters/win32/win32_com.h"
#include "adapters/win32/win32_fonts.h"
#include "adapters/win32/win32_persistent_image.h"
#include "adapters/win32/win32_screen_units.h"
#include "adapters/win32/win32_text_box.h"
#include "ports/console_view.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace brindlecot {
class Console;
class LaunchMenu;
} // namespace brindlecot

namespace brindlecot::win32 {

// The console window's class, by which a second start finds it.
inline constexpr wchar_t kConsoleClassName[] = L"BrindlecotConsole";

// The message the notification-area icon sends the console.
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;

// The console window: a borderless pop-up without a taskbar button (unless
// the console asks for one) that shows its persistent image and holds the
// command box (a borderless EDIT). It forwards the window's and the box's
// events to the console.
class Win32ConsoleWindow final : public ConsoleView {
public:
    // Creates the window hidden, at its design size for the screen it is
    // on. `iconName` names the icon among the instance's resources (none:
    // the system's application icon).
    Win32ConsoleWindow(HINSTANCE instance, const wchar_t* iconName);
    ~Win32ConsoleWindow() override;
    Win32ConsoleWindow(const Win32ConsoleWindow&) = delete;
    Win32ConsoleWindow& operator=(const Win32ConsoleWindow&) = delete;

    // Events go to this console from now on.
    void Connect(Console& console) { console_ = &console; }
    // The launch menu whose captions the pop-up menu shows, and what choosing
    // item i does.
    void ConnectLaunchMenu(const LaunchMenu& menu, std::function<void(int item)> onChosen = {});

    HWND Window() const { return hwnd_; }
    HWND CommandBoxWindow() const { return box_.Handle(); }

    // SkinnedWindow
    void SetPicture(PictureRef picture) override;
    PictureRef CurrentPicture() const override { return picture_; }
    PixelView PersistentImage() const override { return image_.View(); }
    int PixelsPerInch() const override { return units_.WindowDpi(); }
    TwipsRect Bounds() const override;
    void Move(const TwipsRect& bounds) override;
    // Windows lets a program place its windows: the core drags them itself.
    WindowPlacing PlacedBy() const override { return WindowPlacing::Program; }
    void MoveWithPointer() override {}
    void SetShape(std::span<const PixelRect> outline) override;
    void Show() override;
    void Hide() override;

    // ConsoleView
    TextBox& CommandBox() override { return box_; }
    TwipsRect CommandBoxBounds() const override;
    void MoveCommandBox(const TwipsRect& bounds) override;
    void SetCommandBoxVisibility(Visibility visibility) override;
    void SetCommandBoxBackColour(Colour colour) override;
    void SetCommandBoxTextColour(Colour colour) override;
    void SetCommandBoxFont(const BoxFont& font) override;
    WindowState State() const override;
    void Minimize() override;
    void Restore() override;
    // Swaps the tool window's style for an application window's, or back;
    // the taskbar notices only a window that is shown after the change.
    void SetTaskbarEntry(TaskbarEntry entry) override;
    void Focus() override;
    bool IsActive() const override;
    bool HasModalWindow() const override;
    void ActivateModalWindow() override;
    void Close() override;
    void CloseOtherWindows() override;
    void SetZOrder(ZOrder order) override;
    void PopUpLaunchMenu(int x, int y) override;
    std::uintptr_t Handle() const override { return reinterpret_cast<std::uintptr_t>(hwnd_); }
    // The small icon, at the size the notification area shows it.
    std::uintptr_t IconHandle() const override {
        return reinterpret_cast<std::uintptr_t>(icons_.smallIcon);
    }
    std::uint32_t TrayCallbackMessage() const override { return kTrayCallbackMessage; }

private:
    using OwnedBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDeleter>;

    template <class Owner>
    friend LRESULT CALLBACK RouteToOwner(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND hwnd) { hwnd_ = hwnd; }
    void Detach() { hwnd_ = nullptr; }
    static LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

    HWND CreateCommandBox();
    void OnSize();
    void Redraw();
    void OnDpiChanged(int dpi, const RECT& suggested);
    bool OnMouse(UINT message, LPARAM lParam);
    void OnTray(LPARAM lParam);
    void OnClose();
    void OnFilesDropped(HDROP drop);
    LRESULT OnBoxColours(HDC dc);
    void ApplyFont();

    // The window's icons, loaded at the sizes of the system's resolution;
    // the system's own (shared) when the program names none.
    struct Icons {
        Icons(HINSTANCE instance, const wchar_t* name);
        ~Icons();
        Icons(const Icons&) = delete;
        Icons& operator=(const Icons&) = delete;

        bool owned;
        HICON bigIcon;
        HICON smallIcon;
    };

    HINSTANCE instance_;
    Icons icons_;
    ComApartment com_; // for the service that tells screen readers of the box
    // Broadcast by the shell when it has made its taskbar and notification
    // area anew.
    UINT taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    WindowUnits units_;
    HWND hwnd_ = nullptr;
    Win32TextBox box_{nullptr};
    Console* console_ = nullptr;
    const LaunchMenu* launchMenu_ = nullptr;
    std::function<void(int)> onLaunchChosen_;

    Win32PersistentImage image_;
    PictureRef picture_;

    TwipsRect boxBounds_; // as the console last placed the box
    Colour boxBackColour_ = 0xFFFFFF;
    Colour boxTextColour_ = 0x000000;
    OwnedBrush boxBrush_;
    std::string fontName_ = "MS Sans Serif";
    double fontPoints_ = 8.0;
    bool fontBold_ = false;
    OwnedFont font_;
};

} // namespace brindlecot::win32
