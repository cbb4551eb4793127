/*
 * Builds the GUI fonts from the system's default one; the two shared fonts are made on first use
 * and live until the program ends, so callers may keep the references.
 */
#include "controls/GuiFonts.h"

LOGFONTW GuiFontDescription(LONG weight, bool underline) {
    LOGFONTW gui = OWL::TDefaultGUIFont2().GetObject();
    LOGFONTW description{};
    description.lfHeight = gui.lfHeight;
    description.lfWeight = weight;
    description.lfUnderline = underline;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator.
    wcsncpy(description.lfFaceName, gui.lfFaceName, LF_FACESIZE - 1);
    return description;
}

const OWL::TFont& NormalGuiFont() {
    static const OWL::TFont font{OWL::TDefaultGUIFont2()};
    return font;
}

const OWL::TFont& UnderlinedGuiFont() {
    static const OWL::TFont font(GuiFontDescription(FW_NORMAL, true));
    return font;
}
