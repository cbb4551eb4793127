// What the combo tests share: a parent window that records the notifications it gets, the list window of
// a combo, and a canvas to draw items on.
#pragma once

#include "owl/Bitmap.h"
#include "owl/MemoryDC.h"
#include "owl/Window.h"

#include <windows.h>

#include <vector>

namespace ComboTest {

struct Notification {
    UINT id;
    UINT code;
    HWND control;
};

// A popup window whose WM_COMMAND notifications are recorded, after the controls' own tables had them.
class ParentWindow : public OWL::TWindow {
public:
    ParentWindow();
    std::vector<Notification> Notifications;
    // The notifications of one code.
    size_t CountOf(UINT code) const;

protected:
    LRESULT EvCommand(UINT id, HWND control, UINT code) override;
};

HWND ListOf(HWND combo);
HWND EditOf(HWND combo);
// The item's rectangle in the list's client area, and a mouse message's point in its middle.
RECT ItemRect(HWND list, int index);
LPARAM ItemPoint(HWND list, int index);

// A 200 x 40 bitmap in a memory context, filled with one colour.
class Canvas {
public:
    explicit Canvas(COLORREF fill = RGB(1, 2, 3));
    HDC Dc() const { return dc_.GetHandle(); }
    COLORREF Pixel(int x, int y) const { return dc_.GetPixel(x, y); }
    // Pixels of a rectangle that differ from the fill colour.
    int ChangedPixels(const RECT& rect) const;
    // Pixels of a rectangle of one colour.
    int PixelsOf(const RECT& rect, COLORREF colour) const;
    static constexpr int Width = 200;
    static constexpr int Height = 40;

private:
    OWL::TBitmap bitmap_;
    OWL::TMemoryDC dc_;
    COLORREF fill_;
};

// Sends the parent the WM_DRAWITEM of an item of the combo, drawn on the canvas over (0, 0, 200, 20).
void DrawItemVia(HWND parent, HWND combo, int itemId, UINT state, const Canvas& canvas);

// Runs the thread's messages for the given time.
void PumpMessages(DWORD milliseconds);

} // namespace ComboTest
