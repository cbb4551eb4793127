/*
 * Carries out the drawing calls on the wrapped handle and keeps track of what was selected into
 * it. Selections pass through Select, which saves the object it replaces, and Restore puts that
 * one back.
 */
#include "owl/DC.h"

namespace OWL {

// GDI does not delete a pen or brush that is still selected, so the context should end before the
// objects selected into it.
TDC::~TDC() {
    RestoreObjects();
}

void TDC::Select(HGDIOBJ object, HGDIOBJ& old) {
    if (!handle_ || !object)
        return;
    HGDIOBJ previous = ::SelectObject(handle_, object);
    // Only the first replaced object is kept: after selecting pen A and then pen B, one restore
    // brings back the pen from before A.
    if (!old)
        old = previous;
}

void TDC::SelectStock(HGDIOBJ object) {
    if (!object)
        return;
    switch (GetObjectType(object)) {
    case OBJ_PEN:
        Select(object, oldPen_);
        break;
    case OBJ_BRUSH:
        Select(object, oldBrush_);
        break;
    case OBJ_FONT:
        Select(object, oldFont_);
        break;
    // Other kinds, such as the stock palette, are ignored.
    default:
        break;
    }
}

void TDC::Restore(HGDIOBJ& old) {
    if (handle_ && old)
        ::SelectObject(handle_, old);
    // Null marks the slot as unused, so a second restore does nothing and the next selection saves
    // afresh.
    old = nullptr;
}

void TDC::RestoreObjects() {
    RestorePen();
    RestoreBrush();
    RestoreFont();
    RestoreBitmap();
}

TRect TDC::GetClipBox() const {
    TRect box;
    ::GetClipBox(handle_, &box);
    return box;
}

// Together with the viewport extent this gives the mapping's scale: a window extent of 100 and a
// viewport extent of 200 double the size.
TSize TDC::GetWindowExt() const {
    TSize extent;
    ::GetWindowExtEx(handle_, &extent);
    return extent;
}

TSize TDC::GetViewportExt() const {
    TSize extent;
    ::GetViewportExtEx(handle_, &extent);
    return extent;
}

TPoint TDC::SetViewportOrg(const TPoint& origin) {
    TPoint previous;
    ::SetViewportOrgEx(handle_, origin.x, origin.y, &previous);
    return previous;
}

bool TDC::FillSolidRect(const TRect& rect, TColor color) {
    TBrush brush(color);
    return FillRect(rect, brush);
}

// The source area has the destination's size, so nothing is scaled.
bool TDC::BitBlt(const TRect& destination, HDC source, const TPoint& sourceOrigin, DWORD rop) {
    return ::BitBlt(handle_, destination.left, destination.top, destination.Width(), destination.Height(),
                    source, sourceOrigin.x, sourceOrigin.y, rop) != 0;
}

// Scales when the two rectangles differ in size, and leaves out source pixels of the transparent
// colour.
bool TDC::TransparentBlt(const TRect& destination, HDC source, const TRect& sourceRect, TColor transparent) {
    return ::TransparentBlt(handle_, destination.left, destination.top, destination.Width(),
                            destination.Height(), source, sourceRect.left, sourceRect.top, sourceRect.Width(),
                            sourceRect.Height(), transparent) != 0;
}

} // namespace OWL
