#include "platform/win32/win32_bmp_file.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace brindlecot::win32 {
namespace {

struct Headers {
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
};

class OwnedFile {
public:
    explicit OwnedFile(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OwnedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;

    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// The two headers lie back to back in the file, without the padding the
// compiler puts between them in a struct.
bool ReadHeaders(const std::wstring& path, Headers& headers, std::int64_t& size) {
    const OwnedFile file(path);
    LARGE_INTEGER length{};
    unsigned char bytes[sizeof headers.file + sizeof headers.info] = {};
    DWORD read = 0;
    if (file.Get() == INVALID_HANDLE_VALUE || !GetFileSizeEx(file.Get(), &length) ||
        !ReadFile(file.Get(), bytes, sizeof bytes, &read, nullptr) || read != sizeof bytes) {
        return false;
    }
    std::memcpy(&headers.file, bytes, sizeof headers.file);
    std::memcpy(&headers.info, bytes + sizeof headers.file, sizeof headers.info);
    size = length.QuadPart;
    return true;
}

bool IsPaletteOrTrueColour(WORD bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// Only the layouts whose colours GDI copies unchanged into 32 bits: palette
// entries or three bytes per pixel. Bit fields and compressed rows are left
// to the imaging component, which scales them its own way, and so are 32-bit
// pixels: Wine's loader gave black for every pixel of such a file.
bool IsPlain(const Headers& headers, std::int64_t fileSize, int maxSide) {
    const BITMAPINFOHEADER& info = headers.info;
    if (headers.file.bfType != 0x4D42 || info.biSize < sizeof info || info.biPlanes != 1 ||
        info.biCompression != BI_RGB || !IsPaletteOrTrueColour(info.biBitCount)) {
        return false;
    }
    const std::int64_t width = info.biWidth;
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(info.biHeight));
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        return false;
    }
    const std::int64_t stride = (width * info.biBitCount + 31) / 32 * 4;
    return std::int64_t{headers.file.bfOffBits} + stride * height <= fileSize;
}

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// The bitmap's pixels as a top-down 32-bit DIB, which is Picture's layout.
PictureRef Pixels(HBITMAP bitmap, int width, int height) {
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), picture->pixels.data(),
                               &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) {
        return nullptr;
    }
    for (Pixel& pixel : picture->pixels) {
        pixel &= kColourBits;
    }
    return picture;
}

} // namespace

PictureRef LoadPlainBmp(const std::wstring& file, int maxSide) {
    Headers headers{};
    std::int64_t size = 0;
    if (!ReadHeaders(file, headers, size) || !IsPlain(headers, size, maxSide)) {
        return nullptr;
    }
    const OwnedBitmap bitmap(static_cast<HBITMAP>(LoadImageW(
        nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (bitmap == nullptr) {
        return nullptr;
    }
    try {
        return Pixels(
            bitmap.get(), static_cast<int>(headers.info.biWidth),
            static_cast<int>(std::llabs(static_cast<std::int64_t>(headers.info.biHeight))));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace brindlecot::win32
