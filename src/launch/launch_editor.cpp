#include "launch/launch_editor.h"

#include "controls/file_common_dialog.h"
#include "launch/launch_list.h"
#include "ports/environment.h"
#include "ports/settings_store.h"
#include "skin/window_shape.h"

#include <string>
#include <utility>

namespace brindlecot {

LaunchEditor::LaunchEditor(LaunchEditorView& view, LaunchList& launches, SettingsStore& settings,
                           FileDialogPort& fileDialog, const Environment& environment,
                           std::function<PictureRef()> launchPicture)
    : view_(view), launches_(launches), settings_(settings), fileDialogPort_(fileDialog),
      environment_(environment), launchPicture_(std::move(launchPicture)) {}

LaunchEditor::~LaunchEditor() = default;

void LaunchEditor::Edit(std::uint8_t slot, RemoveButton remove, std::string_view sName,
                        std::string_view sPath, EditorOwner owner) {
    currLaunch_ = slot;
    LoadDialog();
    view_.SetRemoveButton(remove);
    view_.NameBox().SetText(sName);
    view_.PathBox().SetText(sPath);
    view_.ShowModal(owner);
}

// The skin may have changed since the last opening.
void LaunchEditor::LoadDialog() {
    view_.SetPicture(launchPicture_ ? launchPicture_() : nullptr);
    ShapeWindow(view_);
}

void LaunchEditor::ScaleChanged() {
    ShapeWindow(view_);
}

// Only emptiness is refused: a path of spaces is stored as it is.
void LaunchEditor::OkClick() {
    const std::string name = view_.NameBox().Text();
    const std::string path = view_.PathBox().Text();
    if (name.empty() || path.empty()) {
        return;
    }
    launches_.setLaunch(currLaunch_, path, name);
    view_.Close();
}

void LaunchEditor::CancelClick() {
    view_.Close();
}

// Removes the launch being edited, whatever the boxes hold, by moving every
// launch above it down one slot and deleting the last slot.
void LaunchEditor::RemoveClick() {
    if (currLaunch_ >= launches_.nextLaunch()) {
        return; // a new launch: nothing stored to remove
    }
    ShiftLaunchesDown();
    const std::string last = LaunchSection(launches_.nextLaunch() - 1);
    settings_.DeleteSetting(last, "Path");
    settings_.DeleteSetting(last, "Name");
    view_.Close();
}

// Names come from the menu, so a slot stored without one moves down as
// "Program".
void LaunchEditor::ShiftLaunchesDown() {
    const int count = launches_.nextLaunch();
    for (int slot = currLaunch_; slot <= count - 2; ++slot) {
        const std::string name = launches_.Caption(slot + 1);
        const std::string path = settings_.GetSetting(LaunchSection(slot + 1), "Path", "Program");
        const std::string section = LaunchSection(slot);
        settings_.SaveSetting(section, "Path", path);
        settings_.SaveSetting(section, "Name", name);
    }
}

void LaunchEditor::BrowseClick() {
    const char separator = environment_.PathSeparator();
    if (!fileDialog_) {
        fileDialog_ = std::make_unique<FileCommonDialog>(fileDialogPort_, separator);
    }
    fileDialog_->SetFilter("All files|*.*");
    fileDialog_->SetInitialDirectory(environment_.RootFolder());
    fileDialog_->SetWindowTitle("Launch Path");
    const auto chosen = ChosenPath(fileDialog_->GetFileOpenName(Selection::Single));
    if (!chosen) {
        return;
    }
    view_.PathBox().SetText("\"" + *chosen + "\"");
    if (!view_.NameBox().Text().empty()) {
        return;
    }
    // The file's name, from the box: after the last separator, less the
    // closing quote.
    const std::string path = view_.PathBox().Text();
    const auto last = path.rfind(separator);
    if (last == std::string::npos) {
        return;
    }
    const std::string_view name = std::string_view(path).substr(last + 1);
    view_.NameBox().SetText(name.substr(0, name.empty() ? 0 : name.size() - 1));
}

void LaunchEditor::MouseDown(MouseButton button, float x, float y) {
    drag_.Press(button, view_, x, y);
}

void LaunchEditor::MouseMove(float x, float y) {
    drag_.Move(view_, x, y);
}

void LaunchEditor::MouseUp() {
    drag_.Release();
}

} // namespace brindlecot
