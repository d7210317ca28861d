/*
 * Drags a window by keeping the pressed point under the pointer. Press records the window's corner
 * and the pointer's screen position, which is its position inside the window plus that corner.
 * Move recomputes the screen position from the window's current corner and moves the window by the
 * difference.
 */
#include "controls/window_drag.h"

#include <cmath>

namespace brindlecot {

void WindowDrag::Press(MouseButton button, SkinnedWindow& window, float x, float y) {
    if (button != MouseButton::Left) {
        return;
    }
    if (window.PlacedBy() == WindowPlacing::Desktop) {
        window.MoveWithPointer();
        return;
    }
    const TwipsRect bounds = window.Bounds();
    active_ = true;
    left_ = static_cast<float>(bounds.left);
    top_ = static_cast<float>(bounds.top);
    // Example: with left 1500 and x 300, the pointer is at 1800 on the screen.
    grabX_ = x + left_;
    grabY_ = y + top_;
}

// Left first, then top, each from the window's position as it is then.
void WindowDrag::Move(SkinnedWindow& window, float x, float y) {
    if (!active_) {
        return;
    }
    TwipsRect bounds = window.Bounds();
    bounds.left =
        static_cast<int>(std::nearbyint(left_ + (x + static_cast<float>(bounds.left)) - grabX_));
    window.Move(bounds);
    // Read again because the window may not land exactly where Move asked.
    bounds = window.Bounds();
    bounds.top =
        static_cast<int>(std::nearbyint(top_ + (y + static_cast<float>(bounds.top)) - grabY_));
    window.Move(bounds);
}

} // namespace brindlecot
