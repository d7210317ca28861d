#pragma once

#include "ports/picture.h"

#include <cstdint>
#include <span>

namespace brindlecot {

inline constexpr int kTwipsPerInch = 1440;

// Skins and the windows' designs are drawn for 96 pixels per inch, where a
// pixel is 15 twips. A window on a screen of another resolution shows them
// scaled by its pixels per inch / 96.
inline constexpr int kDesignDpi = 96;
inline constexpr int kTwipsPerDesignPixel = kTwipsPerInch / kDesignDpi;

// The screen pixel on which an edge `twips` from the origin falls at `dpi`
// pixels per inch: the nearest, a half up. Window systems place the edges of
// the rectangles they scale so, and a window, its controls, its picture and
// its outline all take their edges from here, so they meet to the pixel.
constexpr std::int64_t PixelEdge(std::int64_t twips, int dpi) {
    const std::int64_t scaled = twips * dpi + kTwipsPerInch / 2;
    return scaled >= 0 ? scaled / kTwipsPerInch : -((kTwipsPerInch - 1 - scaled) / kTwipsPerInch);
}

// A rectangle in twips. For a window: its left and top on the screen; for a
// control: relative to its window.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// Who decides where a window is. On most desktops the program does: it
// moves its windows and reads their places. Some (Wayland's) keep that to
// themselves: they take no place from a program, tell it none, and move a
// window only when asked to follow the pointer.
enum class WindowPlacing { Program, Desktop };

// A borderless window whose look is a picture: the console and the launch
// editor. It keeps a persistent image of its drawing, the picture scaled to
// the window's resolution (DrawPicture) at the top-left corner over the
// window's own background colour (never magenta), as large as the window.
class SkinnedWindow {
public:
    virtual ~SkinnedWindow() = default;

    // Shows this picture object (none: only the background). The persistent
    // image is redrawn before this returns.
    virtual void SetPicture(PictureRef picture) = 0;
    virtual PictureRef CurrentPicture() const = 0;
    // The persistent image as it is now, in the screen's own pixels: the
    // picture scaled to the window's resolution. Valid until the window next
    // changes.
    virtual PixelView PersistentImage() const = 0;
    // The screen pixels per inch the window is drawn at: 96 at 100 %, the
    // resolution of the screen the window is on otherwise.
    virtual int PixelsPerInch() const = 0;

    // Where the desktop places the window, Bounds' left and top are only
    // what the program last asked for, and Move's place is not taken.
    virtual TwipsRect Bounds() const = 0;
    virtual void Move(const TwipsRect& bounds) = 0;
    virtual WindowPlacing PlacedBy() const = 0;
    // Asks the desktop to move the window with the pointer until the button
    // that is down comes up; only for a window the desktop places.
    virtual void MoveWithPointer() = 0;
    // The window's outline; pixels outside every rectangle are cut out.
    virtual void SetShape(std::span<const PixelRect> outline) = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace brindlecot
