// The Windows program: the console window and its desktop services wired to
// the core, then the message loop until the console closes.

#include "brindlecot_resources.h"
#include "commands/command_table.h"
#include "console/completion.h"
#include "console/console.h"
#include "platform/null/null_platform.h"
#include "platform/systray_icon.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_console_window.h"
#include "platform/win32/win32_environment.h"
#include "platform/win32/win32_file_dialog.h"
#include "platform/win32/win32_log_window.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_notify_icon.h"
#include "platform/win32/win32_registry_store.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text.h"
#include "skin/skin_control.h"
#include "skin/window_region.h"

#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <exception>
#include <memory>

namespace {

using namespace brindlecot;
using namespace brindlecot::null;

// Stands in until skin files are read: the console's design size, drawn as a
// plain panel with rounded corners cut out, and a darker collapsed look.
class InterimSkin final : public SkinControl {
public:
    explicit InterimSkin(win32::Win32ConsoleWindow& view) : view_(view) {}

    SkinLoad InitSkin() override {
        view_.Hide();
        const PixelView image = view_.PersistentImage();
        shown_ = Panel(image.width, image.height, 0xD8C8B0);
        hidden_ = Panel(image.width, image.height, 0x8A7A66);
        view_.SetCommandBoxBackColour(0xF0F8FF);
        setHide(false);
        view_.Show();
        return SkinLoad::Loaded;
    }
    void aboutSkin() override {}
    void setHide(bool bHide) override {
        view_.SetPicture(bHide ? hidden_ : shown_);
        view_.SetCommandBoxVisibility(bHide ? Visibility::Hidden : Visibility::Shown);
        const PixelView image = view_.PersistentImage();
        view_.SetShape(BuildWindowRegion(0, 0, image.width, image.height, kKeyColour, image));
    }
    PictureRef HiddenPicture() const override { return hidden_; }

private:
    static PictureRef Panel(int width, int height, Pixel face) {
        constexpr double kRadius = 8.0;
        auto panel = std::make_shared<Picture>();
        panel->width = width;
        panel->height = height;
        panel->pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double cx = std::clamp(x + 0.5, kRadius, width - kRadius);
                const double cy = std::clamp(y + 0.5, kRadius, height - kRadius);
                const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1 ||
                                  distance > kRadius - 1.5;
                panel->pixels[static_cast<std::size_t>(y) * width + x] = distance > kRadius
                                                                             ? PixelOf(kKeyColour)
                                                                         : edge ? 0x3A2E26
                                                                                : face;
            }
        }
        return panel;
    }

    win32::Win32ConsoleWindow& view_;
    PictureRef shown_;
    PictureRef hidden_;
};

// The Windows adapters; the null ones stand in for the launch list and the
// help pages until they have their own.
struct Win32Program {
    explicit Win32Program(HINSTANCE instance)
        : view(instance, LoadIconA(instance, MAKEINTRESOURCEA(BRINDLECOT_ICON))), log(instance) {
        view.Connect(console);
        view.ConnectLaunchMenu(launches);
    }

    win32::Win32RegistryStore settings;
    win32::Win32Shell shell;
    win32::Win32MessageBoxes messages;
    win32::Win32Beeper beeper;
    win32::Win32Clock clock;
    win32::Win32Environment environment;
    win32::Win32ConsoleWindow view;
    win32::Win32LogWindow log;
    win32::Win32FileDialogPort fileDialog;
    win32::Win32NotifyIconShell notifyShell;
    CSystrayIcon tray{notifyShell};
    InterimSkin skin{view};
    NullHelpPages help;
    CommandTable commands;
    // The list reads the menu only when it is rebuilt, after both exist.
    CompletionList completion{launches, commands};
    NullLaunchMenu launches{completion};
    Console console{{settings, shell, messages, beeper, clock, environment, view, log, fileDialog},
                    {commands, completion, launches, skin, tray, help}};
};

int RunMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        auto program = std::make_unique<Win32Program>(instance);
        program->console.Load();
        return RunMessageLoop();
    } catch (const std::exception& error) {
        // A start-up that cannot go on says why and ends with a failure code.
        MessageBoxW(nullptr, win32::WideFromUtf8(error.what()).c_str(), L"Brindlecot",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
