/*
 * Makes dialog fonts from a point size, a weight and a face name. Both makers take the caller's
 * device context or borrow the screen's for the call, convert the points to its logical units,
 * fill in a common description and replace the font the caller holds. The default size follows the
 * language of the application object.
 */
#include "controls/DialogFont.h"
#include "owl/Application.h"

#include <cwchar>

namespace {

// The description both font makers start from.
LOGFONTW DialogFontDescription(HDC dc, int points, bool bold, bool trueTypeOnly, const wchar_t* faceName) {
    LOGFONTW description{};
    // A positive height makes GDI match the height of the character cell, internal leading
    // included.
    description.lfHeight = PointsToLogical(dc, points);
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = (trueTypeOnly || GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY)
                                     ? OUT_TT_ONLY_PRECIS
                                     : OUT_DEFAULT_PRECIS;
    description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // The description starts out zeroed and at most 31 characters are copied, so the name stays
    // terminated.
    wcsncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);
    return description;
}

// The screen's context when none is given.
class ContextOrScreen {
public:
    // A context from GetDC has to go back through ReleaseDC; the flag keeps the caller's own
    // context from being released with it.
    explicit ContextOrScreen(HDC dc) : dc_(dc ? dc : GetDC(nullptr)), own_(!dc) {}
    ~ContextOrScreen() {
        if (own_ && dc_)
            ReleaseDC(nullptr, dc_);
    }
    ContextOrScreen(const ContextOrScreen&) = delete;
    ContextOrScreen& operator=(const ContextOrScreen&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
    bool own_;
};

} // namespace

int DialogFontPointSizeFor(LANGID langId) {
    // The low ten bits of a language identifier are the primary language, so 0x0404 and 0x0804
    // both give LANG_CHINESE, 0x04.
    LANGID primary = langId & 0x3FF;
    return primary == LANG_CHINESE || primary == LANG_JAPANESE ? 12 : 10;
}

int DialogFontPointSize() {
    OWL::TApplication* application = OWL::TApplication::Current();
    return application ? DialogFontPointSizeFor(application->GetLangId()) : 10;
}

const wchar_t* DialogFontFaceName() {
    return L"MS Shell Dlg 2";
}

int PointsToLogical(HDC dc, int points) {
    // At 96 dots per inch 10 points become 13 pixels and 12 points 16. In the default MM_TEXT
    // mapping both extents are 1, so the scaling below changes nothing.
    int pixels = MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    SIZE window{}, viewport{};
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    return MulDiv(pixels, window.cx, viewport.cx);
}

int PointsToLogical(const OWL::TDC& dc, int points) {
    return PointsToLogical(dc.GetHandle(), points);
}

void MakeDialogFont(std::unique_ptr<OWL::TFont>& font, HDC dc, bool bold, bool underline) {
    ContextOrScreen context(dc);
    LOGFONTW description =
        DialogFontDescription(context, DialogFontPointSize(), bold, false, DialogFontFaceName());
    description.lfUnderline = underline;
    // The font object held before is destroyed here, so nobody may go on using a pointer to it.
    font = std::make_unique<OWL::TFont>(description);
}

void MakeFont(std::unique_ptr<OWL::TFont>& font, HDC dc, bool bold, bool trueTypeOnly,
              const wchar_t* faceName, int points) {
    ContextOrScreen context(dc);
    font = std::make_unique<OWL::TFont>(
        DialogFontDescription(context, points ? points : DialogFontPointSize(), bold, trueTypeOnly,
                              faceName ? faceName : DialogFontFaceName()));
}

OWL::TSize GetFontCharSize(const OWL::TFont& font) {
    ContextOrScreen screen(nullptr);
    if (!static_cast<HDC>(screen))
        return {};
    HGDIOBJ old = SelectObject(screen, font.GetHandle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    // The former font is selected again before the borrowed context is released, so the measured
    // font does not stay selected in it.
    SelectObject(screen, old);
    return {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
}
