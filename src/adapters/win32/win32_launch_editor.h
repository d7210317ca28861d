#pragma once

#include "adapters/win32/win32_com.h"
#include "adapters/win32/win32_fonts.h"
#include "adapters/win32/win32_persistent_image.h"
#include "adapters/win32/win32_screen_units.h"
#include "adapters/win32/win32_text_box.h"
#include "ports/launch_editor_view.h"

#include <windows.h>

namespace brindlecot {
class LaunchEditor;
} // namespace brindlecot

namespace brindlecot::win32 {

// The launch editor: a borderless, skinned pop-up owned by the console
// window, without a taskbar button. Its buttons, its background's mouse and
// its closing go to the LaunchEditor. While shown modally the console is
// disabled and a dialog loop of its own handles Tab, access keys, Enter (OK)
// and Esc (Cancel).
class Win32LaunchEditor final : public LaunchEditorView {
public:
    // The controls' identifiers; OK and Cancel are the system's own, so that
    // Enter and Esc press them.
    enum ControlId : int {
        kNameLabel = 100,
        kNameBox,
        kPathLabel,
        kPathBox,
        kBrowseButton,
        kOkButton = IDOK,
        kCancelButton = IDCANCEL,
        kRemoveButton = 107,
    };

    // The dialog is made hidden when the core first dresses or fills it, not
    // here: most runs never open it, and its nine windows would delay the
    // console's start. `owner` (the console window) must outlive it, and is
    // what the dialog opens over whichever EditorOwner is asked.
    Win32LaunchEditor(HINSTANCE instance, HWND owner);
    ~Win32LaunchEditor() override;
    Win32LaunchEditor(const Win32LaunchEditor&) = delete;
    Win32LaunchEditor& operator=(const Win32LaunchEditor&) = delete;

    // Events go to this editor from now on.
    void Connect(LaunchEditor& editor) { editor_ = &editor; }

    // None until the dialog is first wanted.
    HWND Window() const { return hwnd_; }
    HWND Control(ControlId id) const { return GetDlgItem(hwnd_, id); }
    bool IsModal() const { return modal_; }

    // LaunchEditorView
    TextBox& NameBox() override;
    TextBox& PathBox() override;
    void SetRemoveButton(RemoveButton state) override;
    void ShowModal(EditorOwner owner) override;
    void Close() override;

    // SkinnedWindow
    void SetPicture(PictureRef picture) override;
    PictureRef CurrentPicture() const override { return picture_; }
    PixelView PersistentImage() const override { return image_.View(); }
    int PixelsPerInch() const override { return units_.WindowDpi(); }
    TwipsRect Bounds() const override;
    void Move(const TwipsRect& bounds) override;
    // Windows lets a program place its windows: the core drags them itself.
    WindowPlacing PlacedBy() const override { return WindowPlacing::Program; }
    void MoveWithPointer() override {}
    void SetShape(std::span<const PixelRect> outline) override;
    void Show() override;
    void Hide() override;

private:
    template <class Owner>
    friend LRESULT CALLBACK RouteToOwner(HWND, UINT, WPARAM, LPARAM);
    void Attach(HWND hwnd) { hwnd_ = hwnd; }
    void Detach() {
        hwnd_ = nullptr;
        modal_ = false;
    }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void EnsureWindow();
    bool CreateControls();
    HWND CreateControl(const wchar_t* className, const wchar_t* caption, DWORD style, ControlId id);
    void Layout();
    void Redraw();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void CentreOverOwner();
    void RunModalLoop();
    void OnNextControl(WPARAM wParam, LPARAM lParam);
    void OnCommand(int id);
    bool OnMouse(UINT message, LPARAM lParam);
    LRESULT OnLabelColours(HWND label, HDC dc);

    HINSTANCE instance_;
    HWND owner_;
    ComApartment com_; // for the service that tells screen readers of the browse button
    WindowUnits units_;
    OwnedFont font_; // the controls', at the window's resolution
    HWND hwnd_ = nullptr;
    Win32TextBox name_{nullptr};
    Win32TextBox path_{nullptr};
    LaunchEditor* editor_ = nullptr;
    bool modal_ = false;

    Win32PersistentImage image_;
    PictureRef picture_;
};

} // namespace brindlecot::win32
