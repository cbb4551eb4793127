// A GDI font.
#pragma once

#include "owl/GdiObject.h"

namespace OWL {

class TFont : public TGdiObject<HFONT> {
public:
    explicit TFont(const LOGFONTW& description) : TGdiObject(CreateFontIndirectW(&description)) {}
    TFont(HFONT handle, TAutoDelete autoDelete) : TGdiObject(handle, autoDelete) {}
    // A new font with the description of another.
    TFont(const TFont& other) : TFont(other.GetObject()) {}
    TFont(TFont&&) noexcept = default;

    LOGFONTW GetObject() const;
    int GetHeight() const { return GetObject().lfHeight; }

protected:
    // One of the fonts of the system's non-client metrics; the stock GUI font's description when they
    // are not available.
    static LOGFONTW SystemFontDescription(LOGFONTW NONCLIENTMETRICSW::*font);
};

// The font of dialogs and message texts as the system's non-client metrics give it; the stock GUI font
// when they are not available.
class TDefaultGUIFont2 : public TFont {
public:
    TDefaultGUIFont2();
};

} // namespace OWL
