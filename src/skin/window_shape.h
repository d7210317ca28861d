#pragma once

namespace brindlecot {

class SkinnedWindow;

// Gives a window the outline of what it draws: every pixel of its persistent
// image that is not the key colour, within the window's size in the pixels
// of its screen.
void ShapeWindow(SkinnedWindow& window);

} // namespace brindlecot
