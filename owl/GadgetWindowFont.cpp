#include "owl/GadgetWindowFont.h"

namespace OWL {

namespace {
LOGFONTW StatusFontDescription() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfStatusFont;
    LOGFONTW description{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    return description;
}
} // namespace

TGadgetWindowFont::TGadgetWindowFont() : TFont(StatusFontDescription()) {}

} // namespace OWL
