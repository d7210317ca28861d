#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string_view>

namespace brindlecot::win32 {

// What a screen reader is told of a control whose own text does not say it:
// its name, what it is for, or both (an empty text is left to the system).
struct AccessibleTexts {
    std::string_view name{};
    std::string_view description{};
};

// Asks the system's Dynamic Annotation service (IAccPropServices) to tell
// the texts for the control. The thread must be in a COM apartment. False
// where no text was taken: the service is missing, or cannot take them, as
// under Wine.
bool AnnotateControl(HWND control, const AccessibleTexts& texts);
bool AnnotateControl(IAccPropServices& services, HWND control, const AccessibleTexts& texts);

// A label that is never shown, for a control made right after it: Windows
// names a box by the static text just before it in the tab order, hidden or
// not. Null if the system refuses it.
HWND CreateHiddenLabel(HWND parent, std::string_view name);

} // namespace brindlecot::win32
