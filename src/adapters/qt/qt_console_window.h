#pragma once

#include "adapters/qt/qt_desktop_windows.h"
#include "adapters/qt/qt_text_box.h"
#include "ports/console_view.h"

#include <QIcon>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace brindlecot {
class Console;
class LaunchMenu;
} // namespace brindlecot

namespace brindlecot::qt {

class QtSkinnedWindow;

// The console window: a frameless tool window (no taskbar entry, unless the
// console asks for one) that shows its persistent image and holds the
// command box. It forwards the window's
// and the box's events to the console. Closing it, by Close() or by the
// window system, runs the console's shutdown and ends the event loop.
class QtConsoleWindow final : public ConsoleView {
public:
    // Creates the window hidden, at its design size; `icon` is the program's
    // icon, for the window and the notification area. `windows` (which must
    // outlive it) are the window system's ways.
    QtConsoleWindow(const QIcon& icon, const DesktopWindows& windows);
    ~QtConsoleWindow() override;
    QtConsoleWindow(const QtConsoleWindow&) = delete;
    QtConsoleWindow& operator=(const QtConsoleWindow&) = delete;

    // Events go to this console from now on.
    void Connect(Console& console);
    // The launch menu whose items the pop-up menu shows, and what choosing
    // item i does.
    void ConnectLaunchMenu(const LaunchMenu& menu, std::function<void(int item)> onChosen = {});

    // While `run` runs, the console and its modal windows come forward as
    // the request asks, not as Qt would ask for them.
    void ActivateFor(const Activation& activation, const std::function<void()>& run);

    QWidget* Window() const;
    QtCommandBox* CommandBoxWidget() const { return boxEdit_; }
    // Whether the console has closed: its shutdown has run.
    bool Closed() const { return unloaded_; }

    // SkinnedWindow
    void SetPicture(PictureRef picture) override;
    PictureRef CurrentPicture() const override;
    PixelView PersistentImage() const override;
    int PixelsPerInch() const override;
    TwipsRect Bounds() const override;
    void Move(const TwipsRect& bounds) override;
    WindowPlacing PlacedBy() const override;
    void MoveWithPointer() override;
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
    // A normal window's type gives a taskbar button and a place in the
    // window switcher; a tool window's takes them away.
    void SetTaskbarEntry(TaskbarEntry entry) override;
    void Focus() override;
    bool IsActive() const override;
    bool HasModalWindow() const override;
    void ActivateModalWindow() override;
    void Close() override;
    void CloseOtherWindows() override;
    void SetZOrder(ZOrder order) override;
    void PopUpLaunchMenu(int x, int y) override;
    std::uintptr_t Handle() const override;
    std::uintptr_t IconHandle() const override;
    std::uint32_t TrayCallbackMessage() const override { return 0; }

private:
    class Widget;

    void OnClose();
    void Unload();
    void OnDoubleClick();
    void OnStateChange();
    void OnMove();
    void ApplyFlags(Qt::WindowFlags flags);
    void ApplyColours();
    void ApplyFont();

    QIcon icon_;
    const DesktopWindows& windows_;
    QPointer<Widget> window_;
    QtCommandBox* boxEdit_ = nullptr;
    QtTextBox box_;
    Console* console_ = nullptr;
    bool unloaded_ = false;
    std::optional<Activation> activation_; // while ActivateFor runs
    const LaunchMenu* launchMenu_ = nullptr;
    std::function<void(int)> onLaunchChosen_;

    Colour boxBackColour_ = 0xFFFFFF;
    Colour boxTextColour_ = 0x000000;
    std::string fontName_;
    double fontPoints_ = 0;
    bool fontBold_ = false;
};

} // namespace brindlecot::qt
