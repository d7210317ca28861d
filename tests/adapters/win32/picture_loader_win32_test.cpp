// Pictures written by the test byte by byte, or by the system's own
// encoders, loaded back through the imaging component.

#include "adapters/win32/win32_com.h"
#include "adapters/win32/win32_picture_loader.h"
#include "adapters/win32/win32_text.h"

#include "support/temp_folder.h"

#include <windows.h>

#include <wincodec.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

using Microsoft::WRL::ComPtr;
using namespace std::string_literals;

// A small picture's pixels, rows from the top, 0x00RRGGBB.
struct Sample {
    // One entry per pixel, width times height of them, found at index y * width + x, as PixelRows
    // reads them.
    int width;
    int height;
    std::vector<Pixel> pixels;
};

// Odd width, so that rows need padding; magenta, the key colour, must stay
// exact.
const Sample kSample{3, 2, {0xFF00FF, 0x000000, 0xFFFFFF, 0x123456, 0xFE00FF, 0x00FF00}};

// Writes the low size bytes of value, lowest byte first, as BMP and icon files store numbers; for
// example 0x12345678 with size 2 gives 0x78 then 0x56, and the higher bytes are dropped.
void Append(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Writes the 40-byte header that describes the image, one field per Append in the format's fixed
// order; a negative height goes in as its two's complement, so -2 is stored as 0xFFFFFFFE and
// reads back as -2.
void AppendInfoHeader(std::string& bytes, int width, int height, int bitsPerPixel,
                      std::uint32_t paletteSize = 0) {
    Append(bytes, 40, 4);
    Append(bytes, static_cast<std::uint32_t>(width), 4);
    Append(bytes, static_cast<std::uint32_t>(height), 4); // negative: rows from the top
    Append(bytes, 1, 2);
    Append(bytes, static_cast<std::uint32_t>(bitsPerPixel), 2);
    Append(bytes, 0, 4); // BI_RGB
    Append(bytes, 0, 4);
    Append(bytes, 2835, 4);
    Append(bytes, 2835, 4);
    // Colours in the palette: zero at 24 and 32 bits, where there is none, and the palette's
    // length at 8 bits; the count of important colours after it stays zero.
    Append(bytes, paletteSize, 4);
    Append(bytes, 0, 4);
}

// Pixel rows of a BMP or icon image: bottom row first unless top-down, each
// row padded to four bytes.
std::string PixelRows(const Sample& sample, int bitsPerPixel, bool topDown,
                      const std::vector<Pixel>& palette = {}) {
    std::string rows;
    for (int i = 0; i < sample.height; ++i) {
        // Bottom-up files store the last row first: with a height of 2, i = 0 takes row 1.
        const int y = topDown ? i : sample.height - 1 - i;
        const std::size_t start = rows.size();
        for (int x = 0; x < sample.width; ++x) {
            const Pixel pixel = sample.pixels[static_cast<std::size_t>(y * sample.width + x)];
            // An 8-bit row holds palette indices, one for each palette entry equal to the pixel;
            // Bmp's palette is the sample itself, so each of kSample's six distinct colours
            // matches once.
            if (bitsPerPixel == 8) {
                for (std::size_t index = 0; index < palette.size(); ++index) {
                    if (palette[index] == pixel) {
                        rows.push_back(static_cast<char>(index));
                    }
                }
            } else {
                // Lowest byte first, 0x00RRGGBB comes out as blue, green, red, the order BMP
                // pixels use; 32 bits add a fully opaque 0xFF alpha byte, which the loaded pixels
                // are expected not to carry.
                Append(rows, pixel | (bitsPerPixel == 32 ? 0xFF000000u : 0u), bitsPerPixel / 8);
            }
        }
        // Rows end on a four-byte boundary: kSample's 3 pixels take 9 bytes at 24 bits, padded to
        // 12, and 3 at 8 bits, padded to 4; 12 bytes at 32 bits stay as they are.
        while ((rows.size() - start) % 4 != 0) {
            rows.push_back('\0');
        }
    }
    return rows;
}

std::string Bmp(const Sample& sample, int bitsPerPixel, bool topDown = false) {
    std::vector<Pixel> palette;
    if (bitsPerPixel == 8) {
        palette = sample.pixels;
    }
    std::string info;
    AppendInfoHeader(info, sample.width, topDown ? -sample.height : sample.height, bitsPerPixel,
                     static_cast<std::uint32_t>(palette.size()));
    // Each palette entry takes four bytes, blue, green, red and a zero, which is what Append gives
    // for 0x00RRGGBB.
    for (const Pixel colour : palette) {
        Append(info, colour, 4);
    }
    const std::string rows = PixelRows(sample, bitsPerPixel, topDown, palette);
    std::string bytes = "BM";
    // File size, four reserved bytes, then where the pixels start: for a 24-bit kSample the header
    // is 40 bytes and the rows 24, giving 78 and 54; at 8 bits the 24-byte palette makes it 86 and
    // 78.
    Append(bytes, static_cast<std::uint32_t>(14 + info.size() + rows.size()), 4);
    Append(bytes, 0, 4);
    Append(bytes, static_cast<std::uint32_t>(14 + info.size()), 4);
    return bytes + info + rows;
}

// One 32-bit image with an opaque mask.
std::string Icon(const Sample& sample) {
    // An icon's image is the info header with a doubled height and no file header of its own, the
    // colour rows, then the mask.
    std::string image;
    AppendInfoHeader(image, sample.width, 2 * sample.height, 32); // colour rows and mask rows
    image += PixelRows(sample, 32, false);
    // The mask has one bit per pixel in rows padded to four bytes, so 3 pixels take 4 bytes a row;
    // all bits zero leave every pixel opaque.
    image += std::string(static_cast<std::size_t>(4 * sample.height), '\0');
    std::string bytes;
    Append(bytes, 0, 2);
    Append(bytes, 1, 2); // an icon
    Append(bytes, 1, 2); // one image
    bytes.push_back(static_cast<char>(sample.width));
    bytes.push_back(static_cast<char>(sample.height));
    Append(bytes, 0, 2);
    Append(bytes, 1, 2);
    Append(bytes, 32, 2);
    Append(bytes, static_cast<std::uint32_t>(image.size()), 4);
    // The image starts after the 6-byte directory header and the one 16-byte entry, at 22.
    Append(bytes, 22, 4);
    return bytes + image;
}

class PictureLoaderTest : public ::testing::Test {
protected:
    // Writes the sample with the system's encoder for a container format.
    std::string Encode(const GUID& container, const std::string& name,
                       const Sample& sample = kSample) const {
        ComPtr<IWICImagingFactory> factory;
        ComPtr<IWICStream> stream;
        ComPtr<IWICBitmapEncoder> encoder;
        ComPtr<IWICBitmapFrameEncode> frame;
        ComPtr<IPropertyBag2> options;
        const std::string path = folder_.PathText(name);
        // Top-down 24-bit rows are blue, green, red with padding, the layout of
        // GUID_WICPixelFormat24bppBGR, so they go to WritePixels as they are, with a stride of 12
        // for kSample.
        const std::string bgr = PixelRows(sample, 24, true);
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        const auto stride = static_cast<UINT>(bgr.size() / static_cast<std::size_t>(sample.height));
        // Each step runs only if every one before it succeeded; SetPixelFormat may answer with
        // another format, and the check after it stops the write then, and the frame is committed
        // before the encoder, as the imaging component requires.
        const bool written =
            SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_PPV_ARGS(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(
                stream->InitializeFromFilename(win32::WideFromUtf8(path).c_str(), GENERIC_WRITE)) &&
            SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) &&
            SUCCEEDED(frame->Initialize(options.Get())) &&
            SUCCEEDED(frame->SetSize(sample.width, sample.height)) &&
            SUCCEEDED(frame->SetPixelFormat(&format)) &&
            IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
            SUCCEEDED(frame->WritePixels(sample.height, stride, static_cast<UINT>(bgr.size()),
                                         reinterpret_cast<BYTE*>(const_cast<char*>(bgr.data())))) &&
            SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
        // An empty path means some step failed; callers assert on that before loading.
        return written ? path : std::string();
    }

    win32::ComApartment com_;
    test::TempFolder folder_;
    win32::Win32PictureLoader loader_;
};

// Six ways of storing kSample: bottom-up 24 bits, top-down 32 bits, an 8-bit palette, an icon, a
// PNG from the system encoder and a file whose name holds non-ASCII UTF-8.
TEST_F(PictureLoaderTest, EveryPixelOfALosslessPictureIsExact) {
    const struct {
        const char* name;
        std::string path;
    } rows[] = {
        {"24-bit BMP", folder_.Write("24.bmp", Bmp(kSample, 24))},
        {"32-bit top-down BMP", folder_.Write("32.bmp", Bmp(kSample, 32, true))},
        {"8-bit BMP", folder_.Write("8.bmp", Bmp(kSample, 8))},
        {"icon", folder_.Write("icon.ico", Icon(kSample))},
        {"PNG", Encode(GUID_ContainerFormatPng, "sample.png")},
        {"named in UTF-8", folder_.Write("caf\xC3\xA9 \xE2\x98\x95.bmp", Bmp(kSample, 24))},
    };
    for (const auto& row : rows) {
        ASSERT_FALSE(row.path.empty()) << row.name << " could not be written";
        const LoadedPicture loaded = loader_.Load(row.path);
        ASSERT_TRUE(loaded.picture) << row.name << ": " << loaded.error;
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.picture->width, kSample.width) << row.name;
        EXPECT_EQ(loaded.picture->height, kSample.height) << row.name;
        EXPECT_EQ(loaded.picture->pixels, kSample.pixels) << row.name;
    }
}

// JPEG keeps a plain colour within a few steps of each channel.
TEST_F(PictureLoaderTest, ALossyPictureLoadsCloseToItsColours) {
    constexpr Pixel kColour = 0x3366CC;
    const Sample plain{8, 8, std::vector<Pixel>(64, kColour)};
    const std::string path = Encode(GUID_ContainerFormatJpeg, "plain.jpg", plain);
    ASSERT_FALSE(path.empty());
    const LoadedPicture loaded = loader_.Load(path);
    ASSERT_TRUE(loaded.picture) << loaded.error;
    ASSERT_EQ(loaded.picture->pixels.size(), plain.pixels.size());
    for (const Pixel pixel : loaded.picture->pixels) {
        EXPECT_EQ(pixel & ~kColourBits, 0u);
        for (const int shift : {0, 8, 16}) {
            const int channel = static_cast<int>((pixel >> shift) & 0xFF);
            const int expected = static_cast<int>((kColour >> shift) & 0xFF);
            // A channel may be off by at most 4: blue 0xCC, that is 204, accepts 200 to 208.
            EXPECT_LE(std::abs(channel - expected), 4) << std::hex << pixel;
        }
    }
}

TEST_F(PictureLoaderTest, WhatIsNoPictureGivesAReason) {
    std::string huge = Bmp(kSample, 24);
    // The width starts at byte 18, after the 14-byte file header and the info header's 4-byte
    // size, and the height follows it, so these 8 bytes replace both.
    huge.replace(18, 8, "\x20\x4E\x00\x00\x20\x4E\x00\x00"s); // 20000 x 20000, data of 3 x 2
    std::string truncated = Bmp(kSample, 24);
    // A 24-bit kSample row is 12 bytes, so this drops the last stored row, the picture's top one,
    // while the header still claims 78 bytes.
    truncated.resize(truncated.size() - 12);
    const struct {
        const char* name;
        std::string path;
        std::string error;
    } rows[] = {
        {"missing", folder_.PathText("missing.bmp"), "file not found"},
        {"missing folder", folder_.PathText("no\\such.bmp"), "file not found"},
        {"a folder", folder_.FolderText(), "a folder, not a picture"},
        {"text", folder_.Write("text.bmp", "This is not a picture.\r\n"), "not a picture"},
        {"text that starts as a BMP does", folder_.Write("bm.bmp", "BM, but no picture.\r\n"),
         "a damaged or unreadable picture"},
        {"empty", folder_.Write("empty.png", ""), "not a picture"},
        {"NUL in the path", folder_.Write("24.bmp", Bmp(kSample, 24)) + "\0.txt"s,
         "file not found"},
        {"huge", folder_.Write("huge.bmp", huge),
         "too large (20000 x 20000 pixels; at most 16384 a side and 33554432 in all)"},
        // Headers that claim far more than the few bytes behind them hold.
        {"lying PNG",
         folder_.Write("lying.png", "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\xEA\x60\0\0\xEA\x60"
                                    "\x08\x02\0\0\0\0\0\0\0"s),
         "too large (60000 x 60000 pixels; at most 16384 a side and 33554432 in all)"},
        {"lying GIF",
         folder_.Write("lying.gif", "GIF89a\x10\0\x10\0\0\0\0,\0\0\0\0\xFF\xFF\xFF\xFF\0"
                                    "\x02\x02\x4C\x01\0;"s),
         "too large (65535 x 65535 pixels; at most 16384 a side and 33554432 in all)"},
        {"lying JPEG",
         folder_.Write("lying.jpg",
                       "\xFF\xD8\xFF\xC0\0\x0B\x08\xFF\xFF\xFF\xFF\x01\x01\x11\0\xFF\xD9"s),
         "too large (65535 x 65535 pixels; at most 16384 a side and 33554432 in all)"},
        {"text named as a GIF", folder_.Write("text.gif", "GIF? No.\r\n"), "not a picture"},
    };
    // Each case must give no picture and exactly its reason; the NUL case names a real file up to
    // the NUL, so its "file not found" requires the whole string to be taken as the path.
    for (const auto& row : rows) {
        const LoadedPicture loaded = loader_.Load(row.path);
        EXPECT_FALSE(loaded.picture) << row.name;
        EXPECT_EQ(loaded.error, row.error) << row.name;
    }
    // The contents decide, not the name.
    const std::string png = Encode(GUID_ContainerFormatPng, "really-a-png.gif");
    ASSERT_FALSE(png.empty());
    const LoadedPicture renamed = loader_.Load(png);
    ASSERT_TRUE(renamed.picture) << renamed.error;
    EXPECT_EQ(renamed.picture->pixels, kSample.pixels);
    // A cut-off picture may load with what is there, but never crashes.
    const LoadedPicture cut = loader_.Load(folder_.Write("cut.bmp", truncated));
    // Exactly one of the two holds: a picture with no error, or no picture with an error.
    EXPECT_NE(cut.picture == nullptr, cut.error.empty());
    if (!cut.picture) {
        EXPECT_EQ(cut.error, "a damaged or unreadable picture");
    }
}

} // namespace
} // namespace brindlecot
