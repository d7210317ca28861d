#pragma once

namespace brindlecot {

class Environment;
class SkinnedWindow;

// Gives a window the outline of what it draws: every pixel of its persistent
// image that is not the key colour, within the window's size in pixels.
void ShapeWindow(SkinnedWindow& window, const Environment& environment);

} // namespace brindlecot
