#pragma once

#include "adapters/win32/win32_com.h"
#include "ports/picture_loader.h"

#include <optional>
#include <string_view>

struct IWICImagingFactory;

namespace brindlecot::win32 {

// Pictures through the Windows Imaging Component: the first frame of any
// format it decodes (BMP, GIF, PNG, JPEG, ICO, TIFF...), converted to 32-bit
// BGR without a palette, so every colour stays exact. Uncompressed BMP files
// are read by the core instead, and COM starts only for the first other picture.
class Win32PictureLoader final : public PictureLoader {
public:
    Win32PictureLoader();
    ~Win32PictureLoader() override;
    Win32PictureLoader(const Win32PictureLoader&) = delete;
    Win32PictureLoader& operator=(const Win32PictureLoader&) = delete;

    LoadedPicture Load(std::string_view path) override;

private:
    std::optional<ComApartment> com_;       // before the factory, gone after it
    IWICImagingFactory* factory_ = nullptr; // made on first use
};

} // namespace brindlecot::win32
