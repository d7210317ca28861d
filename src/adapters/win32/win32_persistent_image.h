#pragma once

#include "ports/picture.h"

#include <windows.h>

namespace brindlecot::win32 {

// What a skinned window shows, kept in memory: a top-down 32-bit DIB section
// as large as the window, holding the picture scaled to the window's
// resolution at the top-left corner over the window's background colour.
// Painting blits it; the shape builder reads its pixels where they lie.
class Win32PersistentImage {
public:
    Win32PersistentImage() = default;
    ~Win32PersistentImage();
    Win32PersistentImage(const Win32PersistentImage&) = delete;
    Win32PersistentImage& operator=(const Win32PersistentImage&) = delete;

    // Makes the image this size and redraws the picture (none: only the
    // background) at `dpi`. A size the system cannot hold leaves the image
    // empty.
    void Draw(const Picture* picture, int dpi, int width, int height);
    PixelView View() const;
    void Paint(HDC target, const RECT& area) const;
    // Answers the window's WM_PAINT from the image.
    void PaintWindow(HWND window) const;

    // The system's colour for window backgrounds, or a neighbour of it should
    // the user have chosen the key colour for it.
    static Pixel Background();

private:
    void Resize(int width, int height);

    HBITMAP bitmap_ = nullptr;
    Pixel* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace brindlecot::win32
