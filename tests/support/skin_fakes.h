#pragma once

#include "ports/file_lookup.h"
#include "ports/picture.h"
#include "ports/picture_loader.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::test {

// A picture of one colour.
inline Picture SolidPicture(int width, int height, Colour colour) {
    return {width, height,
            std::vector<Pixel>(static_cast<std::size_t>(width) * height, PixelOf(colour))};
}

// Serves the pictures it was given by path, each load a new object as from
// a real file; any other path fails with the reason a missing file gives,
// or with the reason set for that path.
class FakePictureLoader final : public PictureLoader {
public:
    std::map<std::string, Picture, std::less<>> pictures;
    std::map<std::string, std::string, std::less<>> failures;
    std::vector<std::string> loads;
    // Called as each load begins, to look at what else holds then.
    std::function<void()> onLoad;

    LoadedPicture Load(std::string_view path) override {
        loads.emplace_back(path);
        if (onLoad) {
            onLoad();
        }
        if (const auto found = pictures.find(path); found != pictures.end()) {
            return {std::make_shared<const Picture>(found->second), {}};
        }
        if (const auto failure = failures.find(path); failure != failures.end()) {
            return {nullptr, failure->second};
        }
        return {nullptr, "The file does not exist."};
    }
};

// Knows the ordinary files it was told of; names relative to a folder are
// found as given.
class FakeFileLookup final : public FileLookup {
public:
    std::set<std::string, std::less<>> files;

    bool IsOrdinaryFile(std::string_view path) const override { return files.contains(path); }
    std::string Locate(std::string_view folder, std::string_view name) const override {
        return std::string(folder) + std::string(name);
    }
};

} // namespace brindlecot::test
