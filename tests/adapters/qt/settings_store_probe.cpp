// The Linux settings store in a process of its own, for tests that run it
// as another user, on a full disk, or kill it while it saves.
//
//   settings_store_probe FILE save SECTION KEY VALUE [read SECTION KEY]...
//       prints each save's outcome and each value read, one a line
//   settings_store_probe FILE rounds KEYS BYTES
//       saves KEYS values of BYTES characters ("<round>:" and filler) in
//       section "Soak", round after round, until it is killed

#include "adapters/qt/qt_settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Print(const brindlecot::StoreWrite& write) {
    if (!write.damagedCopy.empty()) {
        std::printf("copied to %s (%s)\n", write.damagedCopy.c_str(), write.damage.c_str());
    }
    std::printf("%s\n", write.Written() ? "written" : ("failed: " + write.failure).c_str());
}

[[noreturn]] void SaveRounds(brindlecot::qt::QtSettingsStore& store, int keys, int bytes) {
    for (long round = 1;; ++round) {
        const std::string head = std::to_string(round) + ":";
        const std::string value = head + std::string(static_cast<std::size_t>(bytes), 'x');
        for (int key = 0; key < keys; ++key) {
            store.SaveSetting("Soak", "Key" + std::to_string(key), value);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    brindlecot::qt::QtSettingsStore store(argv[1]);
    if (std::string(argv[2]) == "rounds" && argc == 5) {
        SaveRounds(store, std::atoi(argv[3]), std::atoi(argv[4]));
    }
    for (int i = 2; i < argc; ++i) {
        const std::string operation = argv[i];
        if (operation == "save" && i + 3 < argc) {
            Print(store.SaveSetting(argv[i + 1], argv[i + 2], argv[i + 3]));
            i += 3;
        } else if (operation == "read" && i + 2 < argc) {
            std::printf("%s\n", store.GetSetting(argv[i + 1], argv[i + 2], "<none>").c_str());
            i += 2;
        } else {
            return 2;
        }
    }
    return 0;
}
