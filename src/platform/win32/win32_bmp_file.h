#pragma once

#include "platform/picture.h"

#include <string>

namespace brindlecot::win32 {

// An uncompressed BMP file (the usual skin picture) read by GDI alone, so
// that loading a skin needs neither COM nor the imaging component: under
// Wine those two bring four more libraries into the process before the
// console can show. Null when the file is no such BMP, its header does not
// match its size, or GDI refuses it: the imaging component then decides.
PictureRef LoadPlainBmp(const std::wstring& file, int maxSide);

} // namespace brindlecot::win32
