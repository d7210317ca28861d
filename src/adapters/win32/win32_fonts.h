#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace brindlecot::win32 {

struct GdiDeleter {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;

// The system's dialog font (the face of DEFAULT_GUI_FONT) of `points` at
// `dpi`: the stock font itself is made for the system's resolution only.
OwnedFont DialogFont(double points, int dpi);

} // namespace brindlecot::win32
