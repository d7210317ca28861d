#pragma once

#include "platform/text_box.h"

namespace brindlecot {

// A rectangle in twips, relative to its window.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class ZOrder { TopMost, NotTopMost };

// The console window as the core sees it.
class ConsoleView {
public:
    virtual ~ConsoleView() = default;

    virtual TextBox& CommandBox() = 0;
    virtual TwipsRect CommandBoxBounds() const = 0;
    virtual void Minimize() = 0;
    virtual void Hide() = 0;
    // Closes the console; the program's shutdown runs before this returns.
    virtual void Close() = 0;
    virtual void SetZOrder(ZOrder order) = 0;
    // Pops up the launch menu with its top-left corner at (x, y) twips in
    // console coordinates; returns when the menu has closed.
    virtual void PopUpLaunchMenu(int x, int y) = 0;
};

} // namespace brindlecot
