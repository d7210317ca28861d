#pragma once

#include "ports/text_box.h"

#include <windows.h>

namespace brindlecot::win32 {

// The core's view of an EDIT control. The control counts UTF-16 units; the
// core counts bytes of UTF-8: positions are converted both ways. Setting the
// text makes the control send EN_CHANGE to its parent before returning.
class Win32TextBox final : public TextBox {
public:
    explicit Win32TextBox(HWND edit) : edit_(edit) {}

    HWND Handle() const { return edit_; }

    std::string Text() const override;
    void SetText(std::string_view text) override;
    int SelStart() const override;
    int SelLength() const override;
    void Select(int start, int length) override;

private:
    std::wstring WideText() const;

    HWND edit_;
};

} // namespace brindlecot::win32
