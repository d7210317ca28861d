#pragma once

#include "adapters/common/window_designs.h"
#include "adapters/qt/qt_desktop_windows.h"
#include "ports/launch_editor_view.h"

#include <QPointer>

class QEventLoop;
class QWidget;

namespace brindlecot {
class LaunchEditor;
} // namespace brindlecot

namespace brindlecot::qt {

// The launch editor: a frameless, skinned tool window in front of the console
// window, shown application-modal. Its buttons, its background's mouse and
// its closing go to the LaunchEditor. Enter presses the focused button,
// otherwise OK; Esc is Cancel. The window and its controls are made on first
// use, so that a program that never edits a launch never pays for them.
class QtLaunchEditor final : public LaunchEditorView {
public:
    using Control = EditorControl;

    // `owner` (the console window, or none) is what the dialog opens over
    // whichever EditorOwner is asked; it and `windows` must outlive the
    // editor.
    QtLaunchEditor(QWidget* owner, const DesktopWindows& windows);
    ~QtLaunchEditor() override;
    QtLaunchEditor(const QtLaunchEditor&) = delete;
    QtLaunchEditor& operator=(const QtLaunchEditor&) = delete;

    // Events go to this editor from now on.
    void Connect(LaunchEditor& editor);

    QWidget* Window() const;
    QWidget* ControlWidget(Control control) const;
    bool IsModal() const { return modal_; }

    // LaunchEditorView
    TextBox& NameBox() override;
    TextBox& PathBox() override;
    void SetRemoveButton(RemoveButton state) override;
    void ShowModal(EditorOwner owner) override;
    void Close() override;

    // SkinnedWindow
    void SetPicture(PictureRef picture) override;
    PictureRef CurrentPicture() const override;
    PixelView PersistentImage() const override;
    int PixelsPerInch() const override;
    TwipsRect Bounds() const override;
    void Move(const TwipsRect& bounds) override;
    WindowPlacing PlacedBy() const override;
    void MoveWithPointer() override;
    void SetShape(std::span<const PixelRect> outline) override;
    void Show() override;
    void Hide() override;

private:
    class Dialog;

    Dialog& Made() const;
    void CentreOverOwner();
    void OnButton(Control button);

    QPointer<QWidget> owner_;
    const DesktopWindows& windows_;
    mutable QPointer<Dialog> dialog_; // made on first use
    LaunchEditor* editor_ = nullptr;
    bool modal_ = false;
    QEventLoop* loop_ = nullptr;
};

} // namespace brindlecot::qt
