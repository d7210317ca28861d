#pragma once

#include "ports/picture.h"

#include <span>

namespace brindlecot {

// A rectangle in twips. For a window: its left and top on the screen; for a
// control: relative to its window.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// A borderless window whose look is a picture: the console and the launch
// editor. It keeps a persistent image of its drawing, the picture at the
// top-left corner over the window's own background colour (never magenta),
// as large as the window.
class SkinnedWindow {
public:
    virtual ~SkinnedWindow() = default;

    // Shows this picture object (none: only the background). The persistent
    // image is redrawn before this returns.
    virtual void SetPicture(PictureRef picture) = 0;
    virtual PictureRef CurrentPicture() const = 0;
    // The persistent image as it is now; valid until the window next changes.
    virtual PixelView PersistentImage() const = 0;

    virtual TwipsRect Bounds() const = 0;
    virtual void Move(const TwipsRect& bounds) = 0;
    // The window's outline; pixels outside every rectangle are cut out.
    virtual void SetShape(std::span<const PixelRect> outline) = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace brindlecot
