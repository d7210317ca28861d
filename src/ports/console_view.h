#pragma once

#include "ports/picture.h"
#include "ports/skinned_window.h"
#include "ports/text_box.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlecot {

enum class ZOrder { TopMost, NotTopMost };
enum class WindowState { Normal, Minimized };
enum class Visibility { Hidden, Shown };
// Whether the window has a taskbar button and a place in the window
// switcher: the console has them only while minimised without its icon to
// come back by.
enum class TaskbarEntry { None, Shown };

// The command box's font. A name no installed font matches is handed over
// as it is; without a size the box keeps the size it has.
struct BoxFont {
    std::string name;
    std::optional<double> points;
    bool bold = false;
};

// The console window as the core sees it: a skinned window holding the
// command box.
class ConsoleView : public SkinnedWindow {
public:
    virtual TextBox& CommandBox() = 0;
    virtual TwipsRect CommandBoxBounds() const = 0;
    virtual void MoveCommandBox(const TwipsRect& bounds) = 0;
    virtual void SetCommandBoxVisibility(Visibility visibility) = 0;
    virtual void SetCommandBoxBackColour(Colour colour) = 0;
    virtual void SetCommandBoxTextColour(Colour colour) = 0;
    // Resolving a font is the costliest step of loading a skin: the name,
    // size and boldness come in one call.
    virtual void SetCommandBoxFont(const BoxFont& font) = 0;

    // A console hidden into the notification area counts as minimised: it
    // is not where the user can see it.
    virtual WindowState State() const = 0;
    virtual void Minimize() = 0;
    // Shows the window in its normal state.
    virtual void Restore() = 0;
    virtual void SetTaskbarEntry(TaskbarEntry entry) = 0;
    virtual void Focus() = 0;
    // Whether the console is the window the user works in: shown, not
    // minimised, and the keyboard's input goes to it.
    virtual bool IsActive() const = 0;
    // Whether a window of the program keeps the console from input until it
    // closes (a message box, the launch editor, a file dialog), and bringing
    // that window to the front, activated.
    virtual bool HasModalWindow() const = 0;
    virtual void ActivateModalWindow() = 0;
    // Closes the console; the program's shutdown runs before this returns.
    virtual void Close() = 0;
    // Closes every other window the program has open.
    virtual void CloseOtherWindows() = 0;
    virtual void SetZOrder(ZOrder order) = 0;
    // Pops up the launch menu with its top-left corner at (x, y) twips in
    // console coordinates; returns when the menu has closed.
    virtual void PopUpLaunchMenu(int x, int y) = 0;

    // What the notification-area icon needs: the window that receives its
    // events, the icon it shows and the message that carries its events.
    virtual std::uintptr_t Handle() const = 0;
    virtual std::uintptr_t IconHandle() const = 0;
    virtual std::uint32_t TrayCallbackMessage() const = 0;
};

} // namespace brindlecot
