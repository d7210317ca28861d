#include "adapters/win32/win32_picture_loader.h"

#include "adapters/common/bmp_decoder.h"
#include "adapters/common/picture_size.h"
#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <wincodec.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace brindlecot::win32 {

namespace {

using Microsoft::WRL::ComPtr;

LoadedPicture Failure(std::string error) {
    return {nullptr, std::move(error)};
}

// Why a path names no picture file, or empty when it names a file.
std::string FileProblem(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_INVALID_NAME
                   ? "file not found"
                   : SystemErrorText(error);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "a folder, not a picture";
    }
    return {};
}

std::string DecodeProblem(HRESULT result) {
    switch (result) {
    case WINCODEC_ERR_COMPONENTNOTFOUND:
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT:
    case WINCODEC_ERR_BADHEADER:
        return "not a picture";
    case E_OUTOFMEMORY:
        return "too large to load";
    case HRESULT_FROM_WIN32(ERROR_HANDLE_EOF):
        return "a damaged or unreadable picture";
    default:
        // Sharing violations, access denied and the like say it best
        // themselves; everything else is the decoder giving up on the data.
        return HRESULT_FACILITY(result) == FACILITY_WIN32
                   ? SystemErrorText(static_cast<DWORD>(HRESULT_CODE(result)))
                   : "a damaged or unreadable picture";
    }
}

// BGRX bytes read as little-endian words are 0xXXRRGGBB: the layout of
// Picture once the unused top byte is cleared.
LoadedPicture Pixels(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame, UINT width,
                     UINT height) {
    ComPtr<IWICFormatConverter> converter;
    HRESULT result = factory.CreateFormatConverter(&converter);
    if (SUCCEEDED(result)) {
        result = converter->Initialize(&frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                       nullptr, 0.0, WICBitmapPaletteTypeCustom);
    }
    if (FAILED(result)) {
        return Failure(DecodeProblem(result));
    }
    auto picture = std::make_shared<Picture>();
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->pixels.resize(static_cast<std::size_t>(width) * height);
    const UINT stride = width * sizeof(Pixel);
    result = converter->CopyPixels(nullptr, stride, stride * height,
                                   reinterpret_cast<BYTE*>(picture->pixels.data()));
    if (FAILED(result)) {
        return Failure(DecodeProblem(result));
    }
    for (Pixel& pixel : picture->pixels) {
        pixel &= kColourBits;
    }
    return {std::move(picture), {}};
}

// A BMP file that GDI leaves to the imaging component (bit fields, compressed
// rows, 32 bits) goes to its own BMP decoder, made directly for a file that
// starts as one does. Finding a decoder by the file's contents reads every
// decoder's registration first, which under Wine takes longer than all of a
// skin's pictures. Null when the file is no BMP or the decoder refuses it:
// the general way then answers as it always does.
ComPtr<IWICBitmapDecoder> BmpDecoder(IWICImagingFactory& factory, const std::wstring& file) {
    ComPtr<IWICStream> stream;
    char signature[2] = {};
    ULONG read = 0;
    if (FAILED(factory.CreateStream(&stream)) ||
        FAILED(stream->InitializeFromFilename(file.c_str(), GENERIC_READ)) ||
        FAILED(stream->Read(signature, sizeof signature, &read)) || read != sizeof signature ||
        signature[0] != 'B' || signature[1] != 'M' ||
        FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr))) {
        return nullptr;
    }
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(CoCreateInstance(CLSID_WICBmpDecoder, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&decoder))) ||
        FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand))) {
        return nullptr;
    }
    return decoder;
}

} // namespace

Win32PictureLoader::Win32PictureLoader() = default;

Win32PictureLoader::~Win32PictureLoader() {
    if (factory_ != nullptr) {
        factory_->Release();
    }
}

LoadedPicture Win32PictureLoader::Load(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return Failure("file not found");
    }
    const std::wstring file = WideFromUtf8(path);
    if (std::string problem = FileProblem(file); !problem.empty()) {
        return Failure(std::move(problem));
    }
    // The imaging component's decoders make room for all the pixels as soon
    // as they open a file, before they tell its size.
    if (std::string problem = ClaimedSizeProblem(path); !problem.empty()) {
        return Failure(std::move(problem));
    }
    if (PictureRef bmp = LoadPlainBmpFile(path)) {
        return {std::move(bmp), {}};
    }
    if (factory_ == nullptr) {
        if (!com_) {
            com_.emplace();
        }
        if (!com_->Usable() ||
            FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory_)))) {
            factory_ = nullptr;
            return Failure("the system's imaging component is not available");
        }
    }
    ComPtr<IWICBitmapDecoder> decoder = BmpDecoder(*factory_, file);
    HRESULT result = S_OK;
    if (decoder == nullptr) {
        result = factory_->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder);
    }
    ComPtr<IWICBitmapFrameDecode> frame;
    if (SUCCEEDED(result)) {
        result = decoder->GetFrame(0, &frame);
    }
    UINT width = 0;
    UINT height = 0;
    if (SUCCEEDED(result)) {
        result = frame->GetSize(&width, &height);
    }
    if (FAILED(result)) {
        return Failure(DecodeProblem(result));
    }
    if (std::string problem = PictureSizeProblem(width, height); !problem.empty()) {
        return Failure(std::move(problem));
    }
    try {
        return Pixels(*factory_, *frame.Get(), width, height);
    } catch (const std::bad_alloc&) {
        return Failure("too large to load");
    }
}

} // namespace brindlecot::win32
