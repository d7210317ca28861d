/*
 * Gives the null front end's message boxes, program version and text box the little behaviour they
 * have.
 */
#include "adapters/null/null_platform.h"

#include <algorithm>

namespace brindlecot::null {

Choice NullMessageBoxes::Show(std::string_view text, Buttons buttons, BoxIcon, std::string_view) {
    if (echo_ != nullptr) {
        *echo_ << text << '\n';
    }
    // Nobody can answer, so every question is declined.
    switch (buttons) {
    case Buttons::Ok:
        return Choice::Ok;
    case Buttons::OkCancel:
        return Choice::Cancel;
    case Buttons::YesNo:
        return Choice::No;
    }
    // Any value outside the three button sets also gets Cancel.
    return Choice::Cancel;
}

Version NullEnvironment::ProgramVersion() const {
    return {BRINDLECOT_VERSION_MAJOR, BRINDLECOT_VERSION_MINOR, BRINDLECOT_VERSION_REVISION};
}

void NullTextBox::SetText(std::string_view text) {
    text_ = text;
    // The caret goes to the end with nothing selected: "abc" gives start 3.
    selStart_ = static_cast<int>(text_.size());
    selLength_ = 0;
}

void NullTextBox::Select(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    // The length is cut to what lies after the start: with 5 characters, Select(3, 10) gives start
    // 3, length 2.
    selLength_ = std::clamp(length, 0, size - selStart_);
}

} // namespace brindlecot::null
