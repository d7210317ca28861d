#include "console/console.h"
#include "launch/launch_menu.h"
#include "ports/console_view.h"
#include "ports/tray_icon.h"
#include "skin/skin_control.h"
#include "skin/window_shape.h"

namespace brindlecot {

void Console::MouseDown(MouseButton button, float x, float y) {
    drag_.Press(button, ports_.view, x, y);
}

void Console::MouseMove(float x, float y) {
    drag_.Move(ports_.view, x, y);
}

// The drag's end is the move's end.
void Console::MouseUp() {
    if (drag_.Dragging()) {
        drag_.Release();
        SaveSoon();
    }
}

void Console::DblClick() {
    CollapseToggle();
}

void Console::TrayEvent(TrayMouse event) {
    const bool normal = ports_.view.State() == WindowState::Normal;
    switch (event) {
    case TrayMouse::LeftDown:
        if (normal) {
            ports_.view.Focus();
        }
        break;
    case TrayMouse::LeftDoubleClick:
        if (normal) {
            Minimize();
        } else {
            RestoreWindow();
        }
        break;
    case TrayMouse::RightDown:
        CollapseToggle();
        break;
    case TrayMouse::LeftClick:
        // The only click such an area reports must bring the console back.
        if (normal) {
            ports_.view.Focus();
        } else {
            RestoreWindow();
        }
        break;
    }
}

void Console::TrayAreaCreated() {
    parts_.tray.NotificationAreaCreated();
}

void Console::WindowStateChanged(WindowState state) {
    if (state == WindowState::Normal) {
        SetTaskbarEntry(TaskbarEntry::None);
    }
}

void Console::ScaleChanged() {
    ShapeWindow(ports_.view);
}

void Console::RestoreWindow() {
    ports_.view.Restore();
    SetTaskbarEntry(TaskbarEntry::None);
}

// Only a change reaches the window: some systems must hide and show it
// again to move its taskbar button.
void Console::SetTaskbarEntry(TaskbarEntry entry) {
    if (entry != taskbarEntry_) {
        taskbarEntry_ = entry;
        ports_.view.SetTaskbarEntry(entry);
    }
}

// The console's look tells its state: collapsed while it shows the very
// picture of the collapsed look.
void Console::CollapseToggle() {
    parts_.skin.setHide(!Collapsed());
}

bool Console::Collapsed() const {
    return ports_.view.CurrentPicture() == parts_.skin.HiddenPicture();
}

// A drop with Shift, Ctrl or Alt held puts the quoted path into the box;
// a plain drop offers it as a new launch. Only the first file counts.
void Console::FilesDropped(std::span<const std::string> files, DropModifiers modifiers) {
    const bool onTop = state_.OnTop;
    if (!files.empty()) {
        const std::string quoted = "\"" + files.front() + "\"";
        if (modifiers == DropModifiers::Held) {
            ports_.view.CommandBox().SetText(quoted);
        } else {
            state_.OnTop = false;
            ApplyOnTop();
            parts_.launches.NewLaunch("", quoted, LaunchEditing::ShowEditor);
        }
    }
    SetOnTop(onTop);
}

} // namespace brindlecot
