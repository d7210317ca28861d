/*
 * Makes the dialog font at a chosen size by copying the stock GUI font's description and replacing
 * only its height.
 */
#include "adapters/win32/win32_fonts.h"

#include "adapters/common/window_arithmetic.h"

namespace brindlecot::win32 {

OwnedFont DialogFont(double points, int dpi) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // When FontPixels gives no size, the stock font's own height stays.
    if (const auto pixels = FontPixels(points, dpi)) {
        font.lfHeight = -static_cast<LONG>(*pixels);
        font.lfWidth = 0;
    }
    return OwnedFont(CreateFontIndirectW(&font));
}

} // namespace brindlecot::win32
