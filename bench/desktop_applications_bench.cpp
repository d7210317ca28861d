// Gathering the applications of a generated folder of 2,000 desktop
// entries, each the size of a translated entry of a current desktop, from
// files the system has in its cache.

#include "adapters/common/desktop_applications.h"
#include "adapters/common/desktop_entry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace brindlecot;
namespace fs = std::filesystem;

// The number of files the folder holds; the label also divides the total size by it for the
// average entry size.
constexpr int kEntries = 2000;

// Forty languages, as a well translated application has them.
const char* const kLanguages[] = {
    "ar", "bg",    "ca", "cs", "da", "de", "el", "en_GB", "eo", "es", "et",    "eu",   "fa", "fi",
    "fr", "gl",    "he", "hr", "hu", "id", "it", "ja",    "ko", "lt", "lv",    "nb",   "nl", "pl",
    "pt", "pt_BR", "ro", "ru", "sk", "sl", "sr", "sv",    "tr", "uk", "zh_CN", "zh_TW"};

// Gives one plain line and then one line for each of the 40 languages, 41 in all;
// Translated("Name", "Tool 3") begins "Name=Tool 3" and then "Name[ar]=Tool 3 (ar)".
std::string Translated(const std::string& key, const std::string& value) {
    std::string lines = key + "=" + value + "\n";
    for (const char* language : kLanguages) {
        lines += key + "[" + language + "]=" + value + " (" + language + ")\n";
    }
    return lines;
}

// Now and then one that the menus leave out, or that asks for its program.
std::string EntryText(int i) {
    const std::string name = "Tool " + std::to_string(i);
    // Four translated keys here and one in the action section make 5 × 41 = 205 localised lines in
    // every entry.
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n" +
                       Translated("Name", name) +
                       Translated("GenericName", "Something useful to do with files") +
                       Translated("Comment", "Does something useful with the files you give it") +
                       Translated("Keywords", "tool;files;useful;") + "Exec=tool" +
                       std::to_string(i) + " --new-window %U\nIcon=tool\nTerminal=false\n" +
                       "Categories=Utility;GTK;\nMimeType=text/plain;image/png;\n" +
                       "StartupNotify=true\nActions=new-window;\n";
    // Entries 0, 10, 20 and so on, 200 of the 2,000, carry NoDisplay.
    if (i % 10 == 0) {
        text += "NoDisplay=true\n";
    }
    // The multiples of 7 from 0 to 1995, 286 entries, name only KDE while the session runs GNOME.
    if (i % 7 == 0) {
        text += "OnlyShowIn=KDE;\n";
    }
    // 400 entries name a program under /usr/bin that hasProgram checks; entry 0 carries all three
    // extra keys.
    if (i % 5 == 0) {
        text += "TryExec=/usr/bin/tool" + std::to_string(i) + "\n";
    }
    // The action group follows a blank line and has its own translated Name and Exec.
    text += "\n[Desktop Action new-window]\n" + Translated("Name", "New Window") +
            "Exec=tool --new-window\n";
    return text;
}

// A folder of the benchmark's own, removed at its end.
class EntryFolder {
public:
    // All files are written once, before any timing starts; the random number in the name keeps
    // two runs at once from sharing a folder.
    EntryFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("brindlecot-bench-" + std::to_string(random()));
        fs::create_directories(path_ / "applications");
        for (int i = 0; i < kEntries; ++i) {
            const std::string text = EntryText(i);
            bytes_ += text.size();
            const fs::path file =
                path_ / "applications" / ("tool" + std::to_string(i) + ".desktop");
            // A file that cannot be opened is left out.
            if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
                std::fwrite(text.data(), 1, text.size(), out);
                std::fclose(out);
            }
        }
    }
    // The error_code overload reports failure in `ignored` instead of throwing out of the
    // destructor.
    ~EntryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Copies are refused because each copy would remove the same folder.
    EntryFolder(const EntryFolder&) = delete;
    EntryFolder& operator=(const EntryFolder&) = delete;

    std::string Applications() const { return (path_ / "applications").string(); }
    std::size_t Bytes() const { return bytes_; }

private:
    fs::path path_;
    std::size_t bytes_ = 0;
};

// The folder is built before the loop, so each iteration times only reading and parsing the 2,000
// files.
void BM_GatherDesktopApplications2000(benchmark::State& state) {
    const EntryFolder folder;
    const std::vector<std::string> folders = {folder.Applications()};
    DesktopSession session;
    session.currentDesktops = {"GNOME"};
    session.locales = LocaleKeys("de_DE.UTF-8");
    // The error_code overload of exists gives false on an error instead of throwing.
    session.hasProgram = [](const std::string& program) {
        std::error_code error;
        return fs::exists(program, error);
    };
    std::size_t listed = 0;
    for (auto _ : state) {
        // `listed` keeps the count from the last iteration for the label.
        listed = GatherDesktopApplications(folders, session).applications.size();
    }
    state.SetLabel(std::to_string(listed) + " of " + std::to_string(kEntries) + " listed, " +
                   std::to_string(folder.Bytes() / kEntries) + " bytes each");
    // Bytes processed are the iterations times the folder's total size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder.Bytes()));
}
BENCHMARK(BM_GatherDesktopApplications2000)->Unit(benchmark::kMillisecond);

} // namespace
