#pragma once

#include "controls/window_drag.h"
#include "ports/launch_editor_view.h"
#include "ports/picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace brindlecot {

class Environment;
class FileCommonDialog;
class FileDialogPort;
class LaunchList;
class SettingsStore;

// The launch editor's logic: the modal dialog in which the user names a
// launch, gives its command line or browses for it, or removes it. It writes
// to the settings store itself; the launch list reloads after it closes.
class LaunchEditor {
public:
    // `launchPicture` gives the skin's picture for the dialog (none while no
    // skin has given one).
    LaunchEditor(LaunchEditorView& view, LaunchList& launches, SettingsStore& settings,
                 FileDialogPort& fileDialog, const Environment& environment,
                 std::function<PictureRef()> launchPicture);
    ~LaunchEditor();
    LaunchEditor(const LaunchEditor&) = delete;
    LaunchEditor& operator=(const LaunchEditor&) = delete;

    // Dresses the dialog afresh from the skin, fills it and shows it modally
    // for launch slot `slot`; returns when it has closed.
    void Edit(std::uint8_t slot, RemoveButton remove, std::string_view sName,
              std::string_view sPath, EditorOwner owner);
    // The slot being edited.
    std::uint8_t currLaunch() const { return currLaunch_; }

    // The dialog's events.
    void OkClick();
    void CancelClick();
    void RemoveClick();
    void BrowseClick();
    void MouseDown(MouseButton button, float x, float y);
    void MouseMove(float x, float y);
    void MouseUp();
    // The dialog is drawn at another resolution now: its outline follows.
    void ScaleChanged();

private:
    void LoadDialog();
    void ShiftLaunchesDown();

    LaunchEditorView& view_;
    LaunchList& launches_;
    SettingsStore& settings_;
    FileDialogPort& fileDialogPort_;
    const Environment& environment_;
    std::function<PictureRef()> launchPicture_;
    std::uint8_t currLaunch_ = 0;
    WindowDrag drag_;                              // by the background
    std::unique_ptr<FileCommonDialog> fileDialog_; // made on first use
};

} // namespace brindlecot
