#pragma once

#include "ports/skinned_window.h"

namespace brindlecot {

enum class MouseButton { Left, Right, Middle };

// Moving a borderless window by dragging its background with the left
// button. Pointer positions are twips inside the window. A window the
// desktop places is handed to the desktop, which moves it until the
// release.
class WindowDrag {
public:
    // The left button starts a drag; the others do nothing.
    void Press(MouseButton button, SkinnedWindow& window, float x, float y);
    // While dragging, moves the window by as much as the pointer has moved on
    // the screen, so that the pressed point stays under the pointer.
    void Move(SkinnedWindow& window, float x, float y);
    // Any button's release ends the drag.
    void Release() { active_ = false; }
    bool Dragging() const { return active_; }

private:
    // Where the window and the pointer (on the screen) were at the press.
    bool active_ = false;
    float left_ = 0;
    float top_ = 0;
    float grabX_ = 0;
    float grabY_ = 0;
};

} // namespace brindlecot
