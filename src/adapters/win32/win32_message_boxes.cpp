#include "adapters/win32/win32_message_boxes.h"

#include "adapters/win32/win32_text.h"

#include <string>

namespace brindlecot::win32 {

namespace {

UINT ButtonStyle(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return MB_OK;
    case Buttons::OkCancel:
        return MB_OKCANCEL;
    case Buttons::YesNo:
        return MB_YESNO;
    }
    return MB_OK;
}

UINT IconStyle(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None:
        return 0;
    case BoxIcon::Information:
        return MB_ICONINFORMATION;
    case BoxIcon::Exclamation:
        return MB_ICONEXCLAMATION;
    }
    return 0;
}

// Anything but the affirmative button, a box closed without a button or one
// that could not open, counts as Cancel or No.
Choice ChoiceOf(int pressed, Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Choice::Ok;
    case Buttons::OkCancel:
        return pressed == IDOK ? Choice::Ok : Choice::Cancel;
    case Buttons::YesNo:
        return pressed == IDYES ? Choice::Yes : Choice::No;
    }
    return Choice::Cancel;
}

} // namespace

Choice Win32MessageBoxes::Show(std::string_view text, Buttons buttons, BoxIcon icon,
                               std::string_view title) {
    const HWND owner = owner_ ? owner_() : nullptr;
    // Without an owner the box still keeps the thread's other windows from
    // input until it closes.
    const UINT modality = owner == nullptr ? MB_TASKMODAL : 0;
    const std::string ansiText = AnsiFromUtf8(text);
    const std::string ansiTitle = AnsiFromUtf8(title);
    const int pressed = MessageBoxA(owner, ansiText.c_str(), ansiTitle.c_str(),
                                    ButtonStyle(buttons) | IconStyle(icon) | modality);
    return ChoiceOf(pressed, buttons);
}

void Win32Beeper::Beep() {
    MessageBeep(MB_OK);
}

} // namespace brindlecot::win32
