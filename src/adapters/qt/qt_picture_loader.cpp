#include "adapters/qt/qt_picture_loader.h"

#include "adapters/common/bmp_decoder.h"
#include "adapters/common/picture_size.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace brindlecot::qt {

namespace {

// Megabytes that the largest picture accepted takes in the widest format
// Qt decodes into (64 bits a pixel, for 16-bit channels).
constexpr int kAllocationLimitMb = static_cast<int>(kSkinPictureBounds.maxPixels * 8 >> 20);

LoadedPicture Failure(std::string error) {
    return {nullptr, std::move(error)};
}

// Why a path names no picture file, or empty when it names a file.
std::string FileProblem(const QFileInfo& file) {
    if (!file.exists()) {
        return "file not found";
    }
    if (file.isDir()) {
        return "a folder, not a picture";
    }
    // Reading a pipe or a device could wait for ever.
    if (!file.isFile()) {
        return "not a file";
    }
    if (!file.isReadable()) {
        return "the file cannot be read (permission denied)";
    }
    return {};
}

std::string DecodeProblem(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError:
        return "not a picture";
    case QImageReader::FileNotFoundError:
        return "file not found";
    case QImageReader::DeviceError:
        return "the file cannot be read";
    default:
        return "a damaged or unreadable picture";
    }
}

// Format_RGB32 rows are 0xFFRRGGBB words: Picture's layout once the unused
// top byte is cleared.
PictureRef PixelsOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32, Qt::AvoidDither);
    auto picture = std::make_shared<Picture>();
    picture->width = rgb.width();
    picture->height = rgb.height();
    picture->pixels.resize(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(rgb.constScanLine(y));
        Pixel* out = picture->pixels.data() + static_cast<std::size_t>(y) * rgb.width();
        for (int x = 0; x < rgb.width(); ++x) {
            out[x] = row[x] & kColourBits;
        }
    }
    return picture;
}

} // namespace

QtPictureLoader::QtPictureLoader() {
    if (QImageReader::allocationLimit() < kAllocationLimitMb) {
        QImageReader::setAllocationLimit(kAllocationLimitMb);
    }
}

LoadedPicture QtPictureLoader::Load(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return Failure("file not found");
    }
    const QString file = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    if (std::string problem = FileProblem(QFileInfo(file)); !problem.empty()) {
        return Failure(std::move(problem));
    }
    if (std::string problem = ClaimedSizeProblem(path); !problem.empty()) {
        return Failure(std::move(problem));
    }
    // Plain BMP files, the usual skin pictures, are read by the core: the
    // image reader would load every image format plugin first.
    if (PictureRef bmp = LoadPlainBmpFile(path)) {
        return {std::move(bmp), {}};
    }
    QImageReader reader(file);
    reader.setAutoTransform(false);
    if (!reader.canRead()) {
        return Failure(DecodeProblem(reader));
    }
    // Not every format tells its size before decoding.
    if (const QSize size = reader.size(); size.isValid()) {
        if (std::string problem = PictureSizeProblem(size.width(), size.height());
            !problem.empty()) {
            return Failure(std::move(problem));
        }
    }
    try {
        const QImage image = reader.read();
        if (image.isNull()) {
            return Failure(DecodeProblem(reader));
        }
        return {PixelsOf(image), {}};
    } catch (const std::bad_alloc&) {
        return Failure("too large to load");
    }
}

} // namespace brindlecot::qt
