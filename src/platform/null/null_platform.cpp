/*
 * Gives the null ports their few behaviours that need code. Settings live in a map keyed by
 * section and key, so they last only as long as the object. Message boxes decline every question,
 * and the text box keeps its selection inside its text.
 */
#include "platform/null/null_platform.h"

#include <algorithm>

namespace brindlecot::null {

std::string NullSettingsStore::GetSetting(std::string_view section, std::string_view key,
                                          std::string_view def) const {
    // A missing pair gives def, copied.
    const auto found = values_.find({std::string(section), std::string(key)});
    return found == values_.end() ? std::string(def) : found->second;
}

void NullSettingsStore::SaveSetting(std::string_view section, std::string_view key,
                                    std::string_view value) {
    values_[{std::string(section), std::string(key)}] = std::string(value);
}

void NullSettingsStore::DeleteSetting(std::string_view section, std::string_view key) {
    values_.erase({std::string(section), std::string(key)});
}

Choice NullMessageBoxes::Show(std::string_view, Buttons buttons, BoxIcon, std::string_view) {
    // Nobody can answer, so every question is declined.
    switch (buttons) {
    case Buttons::Ok:
        return Choice::Ok;
    case Buttons::OkCancel:
        return Choice::Cancel;
    case Buttons::YesNo:
        return Choice::No;
    }
    // Reached only for a value outside the listed buttons.
    return Choice::Cancel;
}

Version NullEnvironment::ProgramVersion() const {
    return {BRINDLECOT_VERSION_MAJOR, BRINDLECOT_VERSION_MINOR, BRINDLECOT_VERSION_REVISION};
}

void NullTextBox::SetText(std::string_view text) {
    text_ = text;
    // The caret goes after the last character; example: "abc" gives start 3, length 0.
    selStart_ = static_cast<int>(text_.size());
    selLength_ = 0;
}

void NullTextBox::Select(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    // Example: on a five-byte text, Select(3, 10) gives start 3, length 2; Select(-2, 1) gives 0,
    // 1.
    selLength_ = std::clamp(length, 0, size - selStart_);
}

} // namespace brindlecot::null
