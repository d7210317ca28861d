/*
 * Keeps a window's picture in a DIB section. Draw resizes the section when needed and renders the
 * picture over Background into its pixels, View exposes those pixels, and Paint and PaintWindow
 * blit an area of them through a memory DC. Resize frees the old bitmap before making a new one,
 * so bits_, width_ and height_ are either all set or all zero.
 */
#include "adapters/win32/win32_persistent_image.h"

#include "skin/scaled_picture.h"

namespace brindlecot::win32 {

Win32PersistentImage::~Win32PersistentImage() {
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
}

Pixel Win32PersistentImage::Background() {
    const Pixel face = PixelOf(GetSysColor(COLOR_BTNFACE));
    const Pixel key = PixelOf(kKeyColour);
    // When the button face equals the key colour, subtracting 0x010000 moves it off the key, so
    // the background never reads as transparent.
    return face == key ? key - 0x010000 : face;
}

void Win32PersistentImage::Resize(int width, int height) {
    // An unchanged size with live pixels needs no work; an unchanged size of zero is already the
    // empty image.
    if (width == width_ && height == height_ && (bits_ != nullptr || width <= 0 || height <= 0)) {
        return;
    }
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
    bitmap_ = nullptr;
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
    if (width <= 0 || height <= 0) {
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // A refused creation leaves bits_ and the size at zero, so Draw and View treat the image as
    // empty.
    if (bitmap_ == nullptr || bits == nullptr) {
        return;
    }
    bits_ = static_cast<Pixel*>(bits);
    width_ = width;
    height_ = height;
}

void Win32PersistentImage::Draw(const Picture* picture, int dpi, int width, int height) {
    Resize(width, height);
    if (bits_ == nullptr) {
        return;
    }
    GdiFlush(); // a blit GDI still has queued must not see half a picture
    DrawPicture(picture, dpi, Background(), {bits_, width_, height_, width_});
}

PixelView Win32PersistentImage::View() const {
    if (bits_ == nullptr) {
        return {};
    }
    return {bits_, width_, height_, width_};
}

void Win32PersistentImage::Paint(HDC target, const RECT& area) const {
    if (bitmap_ == nullptr) {
        return;
    }
    HDC source = CreateCompatibleDC(target);
    if (source == nullptr) {
        return;
    }
    const HGDIOBJ old = SelectObject(source, bitmap_);
    // Source and target use the same coordinates because the image is as large as the window.
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source,
           area.left, area.top, SRCCOPY);
    // The DC's first object goes back before DeleteDC, so the bitmap is not left selected into a
    // deleted DC.
    SelectObject(source, old);
    DeleteDC(source);
}

void Win32PersistentImage::PaintWindow(HWND window) const {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    Paint(dc, paint.rcPaint);
    EndPaint(window, &paint);
}

} // namespace brindlecot::win32
