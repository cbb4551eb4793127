#include "owl/Font.h"

namespace OWL {

LOGFONTW TFont::GetObject() const {
    LOGFONTW description{};
    if (GetHandle())
        ::GetObjectW(GetHandle(), sizeof description, &description);
    return description;
}

namespace {
LOGFONTW MessageFontDescription() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfMessageFont;
    LOGFONTW description{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    return description;
}
} // namespace

TDefaultGUIFont2::TDefaultGUIFont2() : TFont(MessageFontDescription()) {}

} // namespace OWL
