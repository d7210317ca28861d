#pragma once

#include "platform/launch_editor_view.h"
#include "support/fake_text_box.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brindlecot::test {

// The launch editor dialog. Its persistent image is drawn like a real one:
// the picture at the top-left corner over the plain background colour, as
// large as the window at 15 twips per pixel. `whileShown` plays the user's
// part while the dialog is modal.
class FakeLaunchEditorView final : public LaunchEditorView {
public:
    static constexpr int kTwipsPerPixel = 15;
    static constexpr Pixel kBackground = 0x00F0F0F0;

    FakeLaunchEditorView() { Redraw(); }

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
    PictureRef picture;
    std::vector<PixelRect> shape;
    std::vector<Opening> openings;
    std::function<void()> whileShown;
    bool open = false;
    int closes = 0;
    std::vector<TwipsRect> moves;

    TextBox& NameBox() override { return name; }
    TextBox& PathBox() override { return path; }
    void SetRemoveButton(RemoveButton state) override { remove = state; }
    void ShowModal(EditorOwner owner) override {
        openings.push_back({owner, name.Text(), path.Text(), remove, picture});
        open = true;
        if (whileShown) {
            whileShown();
        }
        open = false;
    }
    void Close() override {
        open = false;
        ++closes;
    }

    void SetPicture(PictureRef newPicture) override {
        picture = std::move(newPicture);
        Redraw();
    }
    PictureRef CurrentPicture() const override { return picture; }
    PixelView PersistentImage() const override { return image_.View(); }
    TwipsRect Bounds() const override { return bounds; }
    void Move(const TwipsRect& newBounds) override {
        bounds = newBounds;
        moves.push_back(newBounds);
        Redraw();
    }
    void SetShape(std::span<const PixelRect> outline) override {
        shape.assign(outline.begin(), outline.end());
    }
    void Show() override {}
    void Hide() override {}

private:
    void Redraw() {
        image_.width = bounds.width / kTwipsPerPixel;
        image_.height = bounds.height / kTwipsPerPixel;
        image_.pixels.assign(static_cast<std::size_t>(image_.width) * image_.height, kBackground);
        if (!picture || picture->Empty()) {
            return;
        }
        for (int y = 0; y < std::min(image_.height, picture->height); ++y) {
            for (int x = 0; x < std::min(image_.width, picture->width); ++x) {
                image_.pixels[static_cast<std::size_t>(y) * image_.width + x] =
                    picture->pixels[static_cast<std::size_t>(y) * picture->width + x];
            }
        }
    }

    Picture image_;
};

} // namespace brindlecot::test
