// A device context and the drawing calls the windows make on it.
#pragma once

#include "owl/Bitmap.h"
#include "owl/Brush.h"
#include "owl/Color.h"
#include "owl/Font.h"
#include "owl/Geometry.h"
#include "owl/Pen.h"

namespace OWL {

// Wraps a context handle and remembers the pen, brush, font and bitmap that were in it before the
// first change of each. It does not release or delete the handle; that is left to whoever obtained
// it.
class TDC {
public:
    // A context owned by someone else.
    explicit TDC(HDC handle) : handle_(handle) {}
    // Runs after a derived class's destructor, so a class that gives its handle back there must
    // call RestoreObjects first.
    virtual ~TDC();
    // A copy would hold the same saved objects and put them back a second time.
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    HDC GetHandle() const { return handle_; }
    operator HDC() const { return handle_; }

    // Selections are undone by the Restore calls, and all of them at destruction.
    void SelectObject(const TPen& pen) { Select(pen.GetHandle(), oldPen_); }
    void SelectObject(const TBrush& brush) { Select(brush.GetHandle(), oldBrush_); }
    void SelectObject(const TFont& font) { Select(font.GetHandle(), oldFont_); }
    void SelectObject(const TBitmap& bitmap) { Select(bitmap.GetHandle(), oldBitmap_); }
    void SelectStockObject(int index) { SelectStock(GetStockObject(index)); }
    void RestorePen() { Restore(oldPen_); }
    void RestoreBrush() { Restore(oldBrush_); }
    void RestoreFont() { Restore(oldFont_); }
    void RestoreBitmap() { Restore(oldBitmap_); }
    void RestoreObjects();

    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(handle_, index); }
    bool GetTextMetrics(TEXTMETRICW& metrics) const { return ::GetTextMetricsW(handle_, &metrics) != 0; }
    TRect GetClipBox() const;
    TSize GetWindowExt() const;
    TSize GetViewportExt() const;
    // Returns the previous origin, which the caller has to set back; RestoreObjects does not cover
    // it.
    TPoint SetViewportOrg(const TPoint& origin);

    // The colours and the background mode also return their previous value and are not undone by
    // RestoreObjects.
    TColor SetTextColor(TColor color) { return ::SetTextColor(handle_, color); }
    TColor SetBkColor(TColor color) { return ::SetBkColor(handle_, color); }
    int SetBkMode(int mode) { return ::SetBkMode(handle_, mode); }

    // The right and bottom edges are not filled: a rectangle from 0 to 10 covers pixels 0 to 9.
    bool FillRect(const TRect& rect, const TBrush& brush) { return ::FillRect(handle_, &rect, brush) != 0; }
    bool FillSolidRect(const TRect& rect, TColor color);
    bool MoveTo(int x, int y) { return ::MoveToEx(handle_, x, y, nullptr) != 0; }
    bool LineTo(int x, int y) { return ::LineTo(handle_, x, y) != 0; }
    // Returns the colour really set, which may be an approximation, or CLR_INVALID when the point
    // is outside the clipping region.
    TColor SetPixel(int x, int y, TColor color) { return ::SetPixel(handle_, x, y, color); }
    TColor GetPixel(int x, int y) const { return ::GetPixel(handle_, x, y); }
    // A count of -1 takes the text up to its terminating zero. With DT_CALCRECT, rect receives the
    // measured size and nothing is drawn.
    int DrawText(const wchar_t* text, int count, TRect& rect, UINT format) {
        return ::DrawTextW(handle_, text, count, &rect, format);
    }
    // With BF_ADJUST in flags, rect shrinks to the area inside the edge.
    bool DrawEdge(TRect& rect, UINT edge, UINT flags) { return ::DrawEdge(handle_, &rect, edge, flags) != 0; }

    bool BitBlt(const TRect& destination, HDC source, const TPoint& sourceOrigin, DWORD rop = SRCCOPY);
    bool TransparentBlt(const TRect& destination, HDC source, const TRect& sourceRect, TColor transparent);

private:
    void Select(HGDIOBJ object, HGDIOBJ& old);
    void SelectStock(HGDIOBJ object);
    void Restore(HGDIOBJ& old);

    HDC handle_;
    // Null here and in the next three means that nothing of that kind has been replaced.
    HGDIOBJ oldPen_ = nullptr;
    HGDIOBJ oldBrush_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;

protected:
    // The saved objects are not touched, so restore them before changing from one context to
    // another.
    void SetHandle(HDC handle) { handle_ = handle; }
};

} // namespace OWL
