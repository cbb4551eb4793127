/*
 * Reads font descriptions from a handle or from the system's metrics, for fonts to be built from.
 */
#include "owl/Font.h"

namespace OWL {

LOGFONTW TFont::GetObject() const {
    LOGFONTW description{};
    // Without a handle the result stays all zero.
    if (GetHandle())
        ::GetObjectW(GetHandle(), sizeof description, &description);
    return description;
}

LOGFONTW TFont::SystemFontDescription(LOGFONTW NONCLIENTMETRICSW::*font) {
    NONCLIENTMETRICSW metrics{};
    // The system call checks this size, so it must be set first.
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.*font;
    LOGFONTW description{};
    ::GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    return description;
}

TDefaultGUIFont2::TDefaultGUIFont2() : TFont(SystemFontDescription(&NONCLIENTMETRICSW::lfMessageFont)) {}

} // namespace OWL
