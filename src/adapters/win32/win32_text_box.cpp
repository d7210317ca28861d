/*
 * Presents an EDIT control's text and selection as UTF-8 byte offsets. Each getter reads the
 * control's whole text, then turns the UTF-16 positions from EM_GETSEL into byte counts by
 * converting the prefix before them. Select clamps byte offsets to the text and converts them back
 * to UTF-16 units for EM_SETSEL.
 */
#include "adapters/win32/win32_text_box.h"

#include "adapters/win32/win32_text.h"
#include "base/utf8.h"

#include <algorithm>

namespace brindlecot::win32 {
namespace {

// The UTF-16 position of a byte offset; an offset inside a character counts
// as the start of that character.
int UnitsBefore(const std::string& text, int bytes) {
    const std::size_t end = Utf8CharacterStart(text, static_cast<std::size_t>(std::max(bytes, 0)));
    return static_cast<int>(WideFromUtf8(std::string_view(text).substr(0, end)).size());
}

// Units past the end are clamped to the text's length. Example: L"é!" with 2 units gives 3 bytes.
int BytesBefore(const std::wstring& text, DWORD units) {
    const std::size_t end = std::min<std::size_t>(units, text.size());
    return static_cast<int>(Utf8FromWide(std::wstring_view(text).substr(0, end)).size());
}

} // namespace

std::wstring Win32TextBox::WideText() const {
    // The extra unit leaves room for the NUL that GetWindowTextW writes; the resize then drops it,
    // and any shortfall.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Win32TextBox::Text() const {
    return Utf8FromWide(WideText());
}

void Win32TextBox::SetText(std::string_view text) {
    SetWindowTextW(edit_, WideFromUtf8(text).c_str());
}

int Win32TextBox::SelStart() const {
    DWORD start = 0;
    // With lParam 0, only the start is asked for.
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return BytesBefore(WideText(), start);
}

int Win32TextBox::SelLength() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const std::wstring text = WideText();
    // Both offsets come from one read of the text, so the start and end agree.
    return BytesBefore(text, end) - BytesBefore(text, start);
}

void Win32TextBox::Select(int start, int length) {
    const std::string text = Text();
    const int size = static_cast<int>(text.size());
    const int first = std::clamp(start, 0, size);
    // The length is clamped to what remains after the start: start 3 and length 10 in a 5-byte
    // text select bytes 3 to 5.
    const int last = first + std::clamp(length, 0, size - first);
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(UnitsBefore(text, first)),
                 static_cast<LPARAM>(UnitsBefore(text, last)));
}

} // namespace brindlecot::win32
