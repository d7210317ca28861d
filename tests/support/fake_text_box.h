#pragma once

#include "ports/text_box.h"

#include <algorithm>
#include <functional>
#include <string>

namespace brindlecot::test {

// A single-line box that behaves like a real one: setting the text raises
// Change before SetText returns (nested too), and typing replaces the
// selection. By default it raises Change even for an unchanged text, the
// harsher of the two behaviours a platform may have.
class FakeTextBox final : public TextBox {
public:
    std::function<void()> onChange;
    bool raiseChangeForSameText = true;

    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override {
        const bool same = text == text_;
        text_ = text;
        selStart_ = 0; // a real box puts the caret at the start of a new text
        selLength_ = 0;
        if (!same || raiseChangeForSameText) {
            RaiseChange();
        }
    }
    int SelStart() const override { return selStart_; }
    int SelLength() const override { return selLength_; }
    void Select(int start, int length) override {
        const int size = static_cast<int>(text_.size());
        selStart_ = std::clamp(start, 0, size);
        selLength_ = std::clamp(length, 0, size - selStart_);
    }

    // What the user does: each key replaces the selection.
    void Type(std::string_view keys) {
        for (const char key : keys) {
            text_.replace(selStart_, selLength_, 1, key);
            selStart_ += 1;
            selLength_ = 0;
            RaiseChange();
        }
    }
    // The box's own Backspace, after its KeyDown handler has run.
    void DefaultBackspace() {
        if (selLength_ > 0) {
            text_.erase(selStart_, selLength_);
        } else if (selStart_ > 0) {
            text_.erase(--selStart_, 1);
        } else {
            return;
        }
        selLength_ = 0;
        RaiseChange();
    }
    std::string SelectedText() const { return text_.substr(selStart_, selLength_); }

private:
    void RaiseChange() {
        if (onChange) {
            onChange();
        }
    }

    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
};

} // namespace brindlecot::test
