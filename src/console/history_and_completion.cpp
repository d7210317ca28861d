#include "base/utf8.h"
#include "console/completion.h"
#include "console/console.h"
#include "ports/console_view.h"

#include <algorithm>
#include <string>
#include <utility>

namespace brindlecot {
namespace {

// The text without its last character (a whole UTF-8 sequence).
std::string WithoutLastCharacter(std::string text) {
    text.resize(text.empty() ? 0 : Utf8CharacterStart(text, text.size() - 1));
    return text;
}

} // namespace

void Console::KeyUp(Key key) {
    switch (key) {
    case Key::Enter:
        // A press that closed a message box or a dialog leaves its release
        // to the box: that release must not run the line again.
        if (std::exchange(enterPressed_, false)) {
            ExecuteCommand();
        }
        break;
    case Key::Up:
        if (state_.HistoryIndex < kHistorySize - 1 &&
            !state_.History[state_.HistoryIndex + 1].empty()) {
            ++state_.HistoryIndex;
            ShowHistoryEntry();
        }
        break;
    case Key::Down:
        if (state_.HistoryIndex == 0) {
            state_.HistoryIndex = -1;
            ports_.view.CommandBox().SetText("");
        } else if (state_.HistoryIndex > 0) {
            --state_.HistoryIndex;
            ShowHistoryEntry();
        }
        break;
    case Key::Backspace:
        break;
    }
}

void Console::ShowHistoryEntry() {
    TextBox& box = ports_.view.CommandBox();
    box.SetText(state_.History[state_.HistoryIndex]);
    box.Select(0, static_cast<int>(box.Text().size()));
}

// Held keys repeat their presses: a held Enter runs the line once, at its
// release.
void Console::KeyDown(Key key) {
    switch (key) {
    case Key::Enter:
        enterPressed_ = true;
        break;
    case Key::Backspace:
        TakeBackCompletion();
        break;
    case Key::Up:
    case Key::Down:
        break;
    }
}

// Backspace over a completed tail takes the tail and the last typed character
// back. The box then does its own Backspace, which only removes the tail that
// the Change handler has just completed again.
void Console::TakeBackCompletion() {
    TextBox& box = ports_.view.CommandBox();
    if (box.SelLength() <= 0 || box.SelStart() != completionStart_) {
        return;
    }
    const std::string text = box.Text();
    const auto typed = static_cast<std::size_t>(std::clamp(
        static_cast<int>(text.size()) - box.SelLength(), 0, static_cast<int>(text.size())));
    box.SetText(WithoutLastCharacter(text.substr(0, typed)));
}

void Console::Change() {
    TextBox& box = ports_.view.CommandBox();
    const std::string text = box.Text();
    const int typed = static_cast<int>(text.size());
    if (typed == 0) {
        return;
    }
    const std::string completed = parts_.completion.CompleteCommand(text);
    if (completed.empty()) {
        completionStart_ = -1;
        return;
    }
    // Setting the text raises Change again, and some boxes raise it even for
    // an unchanged text; the nested run finds the same word and so ends here.
    if (completed != text) {
        box.SetText(completed);
    }
    box.Select(typed, static_cast<int>(completed.size()) - typed);
    completionStart_ = static_cast<std::int16_t>(std::min(typed, 32767));
}

} // namespace brindlecot
