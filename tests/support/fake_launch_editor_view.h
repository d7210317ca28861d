/*
 * Fakes the launch editor dialog. ShowModal takes a snapshot of the owner, both boxes, the remove
 * state and the picture into `openings`, then runs whileShown, so a test can play the user while
 * the dialog is modal. The window members work like FakeConsoleView's: Move records each new
 * bounds, SetShape copies the outline, and PersistentImage draws the picture over kBackground at
 * `bounds` and `pixelsPerInch`. Show and Hide do nothing.
 */
#pragma once

#include "adapters/common/window_designs.h"
#include "ports/launch_editor_view.h"
#include "support/fake_text_box.h"
#include "support/persistent_image.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brindlecot::test {

// The launch editor dialog, recording what it is told. Its persistent image
// is drawn like a real one (see DrawPersistentImage). `whileShown` plays the
// user's part while the dialog is modal.
class FakeLaunchEditorView final : public LaunchEditorView {
public:
    // A lighter background than the console's grey, drawn wherever the picture does not reach.
    static constexpr Colour kBackground = 0xF0F0F0;

    // The dialog as the user first sees it.
    struct Opening {
        EditorOwner owner;
        std::string name;
        std::string path;
        RemoveButton remove;
        PictureRef picture;
    };

    FakeTextBox name;
    FakeTextBox path;
    RemoveButton remove = RemoveButton::Enabled;
    TwipsRect bounds{1500, 1500, kLaunchEditorWidth, kLaunchEditorHeight};
    int pixelsPerInch = kDesignDpi;
    PictureRef picture;
    std::vector<PixelRect> shape;
    std::vector<Opening> openings;
    std::function<void()> whileShown;
    int closes = 0;
    std::vector<TwipsRect> moves;
    WindowPlacing placedBy = WindowPlacing::Program;
    int pointerMoves = 0; // desktop moves asked for

    TextBox& NameBox() override { return name; }
    TextBox& PathBox() override { return path; }
    void SetRemoveButton(RemoveButton state) override { remove = state; }
    void ShowModal(EditorOwner owner) override {
        // The snapshot is taken before whileShown, so `openings` keeps what the user first saw
        // even after the hook edits the boxes.
        openings.push_back({owner, name.Text(), path.Text(), remove, picture});
        if (whileShown) {
            whileShown();
        }
    }
    // Closing only counts; it does not cut whileShown short.
    void Close() override { ++closes; }

    void SetPicture(PictureRef newPicture) override { picture = std::move(newPicture); }
    PictureRef CurrentPicture() const override { return picture; }
    // image_ is mutable so this const method can draw into it.
    PixelView PersistentImage() const override {
        return DrawPersistentImage(picture, bounds, pixelsPerInch, kBackground, image_);
    }
    int PixelsPerInch() const override { return pixelsPerInch; }
    TwipsRect Bounds() const override { return bounds; }
    void Move(const TwipsRect& newBounds) override {
        bounds = newBounds;
        moves.push_back(newBounds);
    }
    WindowPlacing PlacedBy() const override { return placedBy; }
    void MoveWithPointer() override { ++pointerMoves; }
    // The span does not own its rectangles, so they are copied into `shape`.
    void SetShape(std::span<const PixelRect> outline) override {
        shape.assign(outline.begin(), outline.end());
    }
    void Show() override {}
    void Hide() override {}

private:
    mutable std::vector<Pixel> image_;
};

} // namespace brindlecot::test
