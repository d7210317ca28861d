// Fuzzes loading a whole skin: the skin file's text, with its numbers and
// picture names, over the core's own reading of the picture it names.
//
// Input layout: the skin file's text, a NUL, then the bytes of the picture
// file that every picture name finds.

#include "adapters/common/bmp_decoder.h"
#include "adapters/common/picture_size.h"
#include "adapters/null/memory_settings_store.h"
#include "skin/skin.h"
#include "skin/skin_numbers.h"

#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/skin_fakes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace brindlecot;

constexpr double kTwipsPerPixel = 15;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool IsFullPath(std::string_view name) {
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return name.starts_with('/') || name.starts_with('\\') || drive;
}

// The picture as the loaders first read it: the size its header claims,
// then the plain BMP decoder. Only names the skin lets through come here.
class DecodingPictureLoader final : public PictureLoader {
public:
    DecodingPictureLoader(std::string_view folder, std::span<const std::uint8_t> bytes)
        : folder_(folder), bytes_(bytes) {}

    LoadedPicture Load(std::string_view path) override {
        Check(path.starts_with(folder_) && !IsFullPath(path.substr(folder_.size())));
        if (const auto size = ClaimedPictureSize(bytes_);
            size && size->width > 0 && size->height > 0 &&
            !PictureSizeProblem(size->width, size->height).empty()) {
            return {nullptr, "too large"};
        }
        std::optional<Picture> picture = DecodePlainBmp(bytes_, kSkinPictureBounds);
        if (!picture) {
            return {nullptr, "not a picture"};
        }
        Check(picture->pixels.size() ==
              static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height));
        return {std::make_shared<const Picture>(std::move(*picture)), {}};
    }

private:
    std::string folder_;
    std::span<const std::uint8_t> bytes_;
};

// A folder of its own for the skin file, made once per run.
const std::string& SkinFolder() {
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() / "skin_load_fuzz-XXXXXX");
        Check(mkdtemp(path.data()) != nullptr);
        return path + '/';
    }();
    return folder;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    Check(std::fclose(file) == 0);
}

// The outline lies within the window, less the scan's extra column and
// rows beyond its right and bottom edges.
void CheckShape(const test::FakeConsoleView& view) {
    const auto width = static_cast<std::int64_t>(view.bounds.width / kTwipsPerPixel + 0.5);
    const auto height = static_cast<std::int64_t>(view.bounds.height / kTwipsPerPixel + 0.5);
    for (const PixelRect& rect : view.shape) {
        Check(rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom);
        Check(rect.right <= width + 1 && rect.bottom <= height + 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string& folder = SkinFolder();
    WriteFile(folder + "skin.ini", input.substr(0, split));

    MemorySettingsStore settings;
    settings.SaveSetting("Skin", "Dir", folder);
    settings.SaveSetting("Skin", "Name", "skin.ini");
    test::FakeConsoleView view;
    view.imageExtent = test::FakeConsoleView::ImageExtent::Picture;
    test::FakeMessageBoxes messages;
    test::FakeEnvironment environment;
    environment.separator = '/';
    DecodingPictureLoader pictures(folder,
                                   std::span(data, size).subspan(std::min(split + 1, size)));
    test::FakeFileLookup files;
    files.files.insert(folder + "skin.ini");
    test::FakeFileDialogPort dialog;
    Skin skin(settings, view, messages, environment, pictures, files, dialog);

    Check(skin.InitSkin(Placement::OnScreen) == SkinLoad::Loaded);
    Check(view.visible && dialog.calls.empty());
    Check(view.bounds.width >= 0 && view.bounds.width <= kMaxSkinPixels * kTwipsPerPixel);
    Check(view.bounds.height >= 0 && view.bounds.height <= kMaxSkinPixels * kTwipsPerPixel);
    Check(view.boxBounds.width >= 0 && view.boxBounds.height >= 0);
    CheckShape(view);
    skin.setHide(true);
    Check(view.CurrentPicture() == skin.HiddenPicture());
    CheckShape(view);
    skin.setHide(false);
    skin.aboutSkin();
    Check(messages.shown.back().title == "About Skin");
    return 0;
}
