#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

// A single-line text box. Text is UTF-8 and positions are byte offsets into
// it; adapters convert. Like a real box, SetText raises the box's change
// notification before it returns (also while a change is being handled).
class TextBox {
public:
    virtual ~TextBox() = default;

    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void Select(int start, int length) = 0;
};

} // namespace brindlecot
