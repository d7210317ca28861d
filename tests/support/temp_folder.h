#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace brindlecot::test {

// A UTF-8 path as a path of the file system: two compare equal whichever
// separators they were written with.
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    const auto* first = reinterpret_cast<const char8_t*>(utf8.data());
    return std::filesystem::path(std::u8string(first, first + utf8.size()));
}

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / ("brindlecot-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes a file (the name may hold UTF-8) and gives its path as UTF-8.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const auto file = PathOf(name);
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Utf8(file);
    }
    // A file's bytes; none when it cannot be read.
    std::optional<std::string> Read(std::string_view name) const {
        std::ifstream file(PathOf(name), std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    void Remove(std::string_view name) const { std::filesystem::remove(PathOf(name)); }
    // The folder's own UTF-8 path.
    std::string FolderText() const { return Utf8(path_); }
    // The UTF-8 path of a name in the folder, whether or not the file exists.
    std::string PathText(std::string_view name) const { return Utf8(PathOf(name)); }

private:
    std::filesystem::path PathOf(std::string_view name) const { return path_ / PathFromUtf8(name); }
    static std::string Utf8(const std::filesystem::path& file) {
        const std::u8string text = file.u8string();
        return std::string(text.begin(), text.end());
    }

    std::filesystem::path path_;
};

} // namespace brindlecot::test
