#include "controls/GuiFonts.h"

namespace {
LOGFONTW UnderlinedDescription() {
    LOGFONTW gui = OWL::TDefaultGUIFont2().GetObject();
    LOGFONTW description{};
    description.lfHeight = gui.lfHeight;
    description.lfWeight = FW_NORMAL;
    description.lfUnderline = TRUE;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    wcsncpy(description.lfFaceName, gui.lfFaceName, LF_FACESIZE - 1);
    return description;
}
} // namespace

const OWL::TFont& NormalGuiFont() {
    static const OWL::TFont font{OWL::TDefaultGUIFont2()};
    return font;
}

const OWL::TFont& UnderlinedGuiFont() {
    static const OWL::TFont font(UnderlinedDescription());
    return font;
}
