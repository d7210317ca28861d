// First: the identifiers the accessibility header declares are defined
// here, once for the program.
#include <initguid.h>

#include "adapters/win32/win32_accessibility.h"

#include "adapters/win32/win32_text.h"

#include <string>

namespace brindlecot::win32 {
namespace {

// Sets one text on the control's client object; an empty text sets nothing and reports false, so
// the system's own value stays.
bool Annotate(IAccPropServices& services, HWND control, const MSAAPROPID& property,
              std::string_view text) {
    if (text.empty()) {
        return false;
    }
    return SUCCEEDED(services.SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, property,
                                             WideFromUtf8(text).c_str()));
}

} // namespace

bool AnnotateControl(IAccPropServices& services, HWND control, const AccessibleTexts& texts) {
    // Both are tried even when the name fails, so a description alone still reaches the reader.
    const bool named = Annotate(services, control, PROPID_ACC_NAME, texts.name);
    const bool described = Annotate(services, control, PROPID_ACC_DESCRIPTION, texts.description);
    return named || described;
}

bool AnnotateControl(HWND control, const AccessibleTexts& texts) {
    IAccPropServices* services = nullptr;
    // If the in-process service cannot be created, nothing is annotated; otherwise it is released
    // once the texts are set.
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return false;
    }
    const bool annotated = AnnotateControl(*services, control, texts);
    services->Release();
    return annotated;
}

HWND CreateHiddenLabel(HWND parent, std::string_view name) {
    // With no WS_VISIBLE and zero size, the label is never drawn but still comes before the next
    // child created.
    return CreateWindowExW(0, L"STATIC", WideFromUtf8(name).c_str(), WS_CHILD | SS_LEFT, 0, 0, 0, 0,
                           parent, nullptr, nullptr, nullptr);
}

} // namespace brindlecot::win32
