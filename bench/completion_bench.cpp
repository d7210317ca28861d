#include "adapters/null/memory_settings_store.h"
#include "adapters/null/null_platform.h"
#include "commands/command_table.h"
#include "console/completion.h"
#include "console/console.h"
#include "controls/systray_icon.h"
#include "launch/launch_menu.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace brindlecot;

// A full launch list: 255 launches with names that share prefixes, as real
// lists of tools do.
class FullLaunchMenu final : public LaunchMenu {
public:
    FullLaunchMenu() {
        for (int i = 0; i < 255; ++i) {
            names_.push_back("tool" + std::to_string(i % 17) + "-" + std::to_string(i));
        }
    }
    int ItemCount() const override { return static_cast<int>(names_.size()); }
    void Load() override {}
    std::string Caption(int item) const override { return names_[static_cast<std::size_t>(item)]; }
    LaunchMenuItem Item(int item) const override { return {Caption(item), true, true}; }
    void NewLaunch(std::string_view, std::string_view, LaunchEditing) override {}

private:
    std::vector<std::string> names_;
};

struct Completion {
    Completion() { commands.LoadCommands(""); }
    FullLaunchMenu launches;
    CommandTable commands;
    CompletionList list{launches, commands};
};

// 2,000 installed applications, named as menus name them: capitalised, with
// families that share a first word ("GNOME Boxes", "LibreOffice Calc").
std::vector<Application> ManyApplications() {
    const char* const families[] = {"GNOME",
                                    "KDE",
                                    "LibreOffice",
                                    "Fixture",
                                    "Qt",
                                    "Xfce",
                                    "Wine",
                                    "Zed",
                                    "\xC3\x89"
                                    "diteur"};
    std::vector<Application> applications;
    for (int i = 0; i < 2000; ++i) {
        applications.push_back(
            {std::string(families[i % std::size(families)]) + " Tool " + std::to_string(i),
             "/usr/share/applications/tool" + std::to_string(i) + ".desktop"});
    }
    return applications;
}

void BM_CompletionRebuild255Launches(benchmark::State& state) {
    Completion completion;
    for (auto _ : state) {
        benchmark::DoNotOptimize(completion.list.CompleteCommand(""));
    }
}
BENCHMARK(BM_CompletionRebuild255Launches);

// What every keystroke costs: the lookup behind the Change handler, once
// for each text.
void LookUp(benchmark::State& state, CompletionList& list, std::span<const std::string> typed) {
    for (auto _ : state) {
        for (const std::string& text : typed) {
            benchmark::DoNotOptimize(list.CompleteCommand(text));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(typed.size()));
}

void BM_CompletionLookup(benchmark::State& state) {
    Completion completion;
    completion.list.CompleteCommand("");
    const std::string typed[] = {"!tool16-25", "@sh", "!zzz", "!"};
    LookUp(state, completion.list, typed);
}
BENCHMARK(BM_CompletionLookup);

// What a list of applications costs when it arrives, and what each later
// change of the launches costs with it.
void BM_ListApplications2000(benchmark::State& state) {
    Completion completion;
    const std::vector<Application> applications = ManyApplications();
    for (auto _ : state) {
        completion.list.ListApplications(applications);
    }
}
BENCHMARK(BM_ListApplications2000);

void BM_CompletionRebuild255Launches2000Applications(benchmark::State& state) {
    Completion completion;
    completion.list.ListApplications(ManyApplications());
    for (auto _ : state) {
        benchmark::DoNotOptimize(completion.list.CompleteCommand(""));
    }
}
BENCHMARK(BM_CompletionRebuild255Launches2000Applications);

// The lookup with applications listed: a launch by exact case, a built-in
// in other case, an application, and a text that begins no word, which
// tries every step.
void BM_CompletionLookup2000Applications(benchmark::State& state) {
    Completion completion;
    completion.list.ListApplications(ManyApplications());
    const std::string typed[] = {"!tool16-25", "@SH", "!libreoffice tool 1", "!zzz"};
    LookUp(state, completion.list, typed);
}
BENCHMARK(BM_CompletionLookup2000Applications);

// One keystroke as the console handles it: the box's Change event with 255
// launches stored, completing and selecting the tail; with 2,000
// applications listed, typing an application's name in small letters.
void ChangeHandler(benchmark::State& state, std::vector<Application> applications,
                   const char* typed) {
    using namespace brindlecot::null;
    Completion completion;
    completion.list.CompleteCommand("");
    if (!applications.empty()) {
        completion.list.ListApplications(std::move(applications));
    }
    MemorySettingsStore settings;
    NullShell shell;
    NullMessageBoxes messages;
    NullBeeper beeper;
    NullClock clock;
    NullEnvironment environment;
    NullConsoleView view;
    NullLogViewer log;
    NullFileDialogPort fileDialog;
    NullFileLookup files;
    NullUserFiles userFiles;
    NullTimer timer;
    NullNotifyIconShell notifyShell;
    CSystrayIcon tray(notifyShell);
    NullSkin skin;
    NullHelpPages help;
    Console console({settings, shell, messages, beeper, clock, environment, view, log, fileDialog,
                     files, userFiles, timer},
                    {completion.commands, completion.list, completion.launches, skin, tray, help});
    for (auto _ : state) {
        view.CommandBox().SetText(typed);
        console.Change();
        benchmark::DoNotOptimize(view.CommandBox().SelLength());
    }
}

void BM_ChangeHandler255Launches(benchmark::State& state) {
    ChangeHandler(state, {}, "!tool16-2");
}
BENCHMARK(BM_ChangeHandler255Launches);

void BM_ChangeHandler255Launches2000Applications(benchmark::State& state) {
    ChangeHandler(state, ManyApplications(), "!wine tool 19");
}
BENCHMARK(BM_ChangeHandler255Launches2000Applications);

} // namespace
