#pragma once

#include "ports/picture.h"

#include <optional>
#include <string>
#include <string_view>

// Arithmetic every front end does the same way when it places and dresses
// its windows.
namespace brindlecot {

// The largest font the command box takes, in pixels; a skin may ask for any
// size, but the systems' text drawing fails far beyond this.
inline constexpr double kLargestFontPixels = 16384.0;

// A font of `points` at `pixelsPerInch`, as a whole pixel height (the
// nearest, a half to the even neighbour, at most kLargestFontPixels). None
// for a size that gives no pixel (zero, negative, not a number): the box
// then keeps the size it has.
std::optional<int> FontPixels(double points, int pixelsPerInch);

// Where a window of `width` x `height` pixels goes to sit over the middle of
// `over` (its owner, or the screen's work area when it has none), moved the
// least that keeps it inside `screen`: the small console may sit in a
// corner. A window larger than the screen goes to the screen's top-left
// corner. Gives the window's new place.
PixelRect CentredOver(const PixelRect& over, int width, int height, const PixelRect& screen);

// A launch name as a menu item's caption: menus take "&" for an access key,
// so each is doubled and shows as typed.
std::string MenuCaption(std::string_view name);

} // namespace brindlecot
