/*
 * Joins the creating thread to a single-threaded COM apartment, and leaves it on destruction only
 * if joining succeeded.
 */
#include "adapters/win32/win32_com.h"

#include <objbase.h>

namespace brindlecot::win32 {

ComApartment::ComApartment() {
    const HRESULT result =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    joined_ = SUCCEEDED(result); // S_FALSE too: every success is counted
    // RPC_E_CHANGED_MODE: the thread already has another apartment, so COM works, but there is no
    // count to give back.
    usable_ = joined_ || result == RPC_E_CHANGED_MODE;
}

ComApartment::~ComApartment() {
    if (joined_) {
        CoUninitialize();
    }
}

} // namespace brindlecot::win32
