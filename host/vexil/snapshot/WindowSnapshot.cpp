#include "host/vexil/snapshot/WindowSnapshot.h"
#include "host/vexil/snapshot/PngFile.h"

#include <vector>

namespace {

bool OwnedBy(HWND window, HWND owner) {
    for (HWND up = GetWindow(window, GW_OWNER); up; up = GetWindow(up, GW_OWNER))
        if (up == owner)
            return true;
    return false;
}

// The window and, for a top-level one, the shown windows it owns that lie in front of it (a balloon, a
// popup), from the back to the front: what the screen shows of it.
std::vector<HWND> Layers(HWND window) {
    std::vector<HWND> layers;
    if (GetAncestor(window, GA_PARENT) == GetDesktopWindow()) {
        for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
            if (IsWindowVisible(above) && OwnedBy(above, window))
                layers.push_back(above);
    }
    layers.insert(layers.begin(), window);
    return layers;
}

// Draws what the window has painted (its frame and children) onto the canvas, whose top left corner is at
// origin on the screen; a window with a region of its own keeps its shape.
void DrawLayer(HDC canvas, POINT origin, HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const int x = rect.left - origin.x, y = rect.top - origin.y;
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    const bool shaped = GetWindowRgn(window, shape) != ERROR;
    if (shaped) {
        OffsetRgn(shape, x, y);
        SelectClipRgn(canvas, shape);
    }
    HDC source = GetWindowDC(window);
    BitBlt(canvas, x, y, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, SRCCOPY);
    ReleaseDC(window, source);
    SelectClipRgn(canvas, nullptr);
    DeleteObject(shape);
}

// The window's layers drawn over white, in the rectangle that holds them all.
bool ReadWindow(HWND window, Picture& pixels, std::string& error) {
    const std::vector<HWND> layers = Layers(window);
    RECT bounds{};
    for (HWND layer : layers) {
        RECT rect{};
        GetWindowRect(layer, &rect);
        UnionRect(&bounds, &bounds, &rect);
    }
    if (IsRectEmpty(&bounds)) {
        error = "the window has no area";
        return false;
    }
    pixels.width = bounds.right - bounds.left;
    pixels.height = bounds.bottom - bounds.top;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC canvas = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(canvas, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas || !bitmap) {
        if (canvas)
            DeleteDC(canvas);
        error = "no picture of the window's size can be made";
        return false;
    }
    HGDIOBJ old = SelectObject(canvas, bitmap);
    RECT all{0, 0, pixels.width, pixels.height};
    FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (HWND layer : layers)
        DrawLayer(canvas, POINT{bounds.left, bounds.top}, layer);
    GdiFlush();
    const BYTE* first = static_cast<const BYTE*>(bits);
    pixels.bgrx.assign(first, first + static_cast<size_t>(pixels.width) * pixels.height * 4);
    SelectObject(canvas, old);
    DeleteObject(bitmap);
    DeleteDC(canvas);
    return true;
}

} // namespace

bool SaveSnapshot(HWND window, const std::wstring& path, std::string& error) {
    Picture pixels;
    return ReadWindow(window, pixels, error) && WritePng(pixels, path, error);
}
