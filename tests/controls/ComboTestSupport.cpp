/*
 * Gives the combo tests a parent window that records notifications, the inner windows of a combo,
 * and drawing that can be checked by pixel. A test lets the combo notify a ParentWindow and then
 * counts codes in Notifications. For drawing, a Canvas starts out in one colour, DrawItemVia sends
 * the parent a WM_DRAWITEM with the canvas's context, and the pixel counters tell what was
 * painted.
 */
#include "tests/controls/ComboTestSupport.h"

namespace ComboTest {

ParentWindow::ParentWindow() : OWL::TWindow(static_cast<OWL::TWindow*>(nullptr), L"combo parent") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.X = 10;
    Attr.Y = 10;
    Attr.W = 400;
    Attr.H = 300;
}

size_t ParentWindow::CountOf(UINT code) const {
    size_t count = 0;
    for (const Notification& n : Notifications)
        count += n.code == code;
    return count;
}

LRESULT ParentWindow::EvCommand(UINT id, HWND control, UINT code) {
    LRESULT result = OWL::TWindow::EvCommand(id, control, code);
    // Recorded after the base call, so a notification raised while that call runs stands in the
    // list before this one.
    Notifications.push_back({id, code, control});
    return result;
}

namespace {
COMBOBOXINFO InfoOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    return info;
}
} // namespace

HWND ListOf(HWND combo) {
    return InfoOf(combo).hwndList;
}

HWND EditOf(HWND combo) {
    return InfoOf(combo).hwndItem;
}

RECT ItemRect(HWND list, int index) {
    RECT rect{};
    SendMessageW(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&rect));
    return rect;
}

LPARAM ItemPoint(HWND list, int index) {
    RECT rect = ItemRect(list, index);
    // For a rectangle (0, 16, 100, 32) the point is (50, 24), packed as a mouse message carries it
    // in lParam.
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

namespace {
HBITMAP ScreenBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    // Made from the screen's context to get its colour format; a fresh memory context would give a
    // monochrome bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
} // namespace

Canvas::Canvas(COLORREF fill) : bitmap_(ScreenBitmap(Width, Height), OWL::AutoDelete), fill_(fill) {
    dc_.SelectObject(bitmap_);
    dc_.FillSolidRect(OWL::TRect(0, 0, Width, Height), fill);
}

int Canvas::ChangedPixels(const RECT& rect) const {
    // The area less what still has the fill colour: 4000 pixels with 3900 untouched give 100.
    // Painting in the fill colour itself counts as no change.
    return (rect.right - rect.left) * (rect.bottom - rect.top) - PixelsOf(rect, fill_);
}

int Canvas::PixelsOf(const RECT& rect, COLORREF colour) const {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += Pixel(x, y) == colour;
    return count;
}

void DrawItemVia(HWND parent, HWND combo, int itemId, UINT state, const Canvas& canvas) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = UINT(GetDlgCtrlID(combo));
    item.itemID = UINT(itemId);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = combo;
    item.hDC = canvas.Dc();
    item.rcItem = {0, 0, 200, 20};
    SendMessageW(parent, WM_DRAWITEM, item.CtlID, LPARAM(&item));
}

void PumpMessages(DWORD milliseconds) {
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

} // namespace ComboTest
