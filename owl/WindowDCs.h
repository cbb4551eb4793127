// The device contexts of a window and of the screen, released with the object.
#pragma once

#include "owl/DC.h"

namespace OWL {

// The screen's context.
class TScreenDC : public TDC {
public:
    TScreenDC() : TDC(GetDC(nullptr)) {}
    ~TScreenDC() override {
        RestoreObjects();
        if (GetHandle())
            ReleaseDC(nullptr, GetHandle());
    }
};

// A window's client area.
class TClientDC : public TDC {
public:
    explicit TClientDC(HWND window) : TDC(GetDC(window)), window_(window) {}
    ~TClientDC() override {
        RestoreObjects();
        if (GetHandle())
            ReleaseDC(window_, GetHandle());
    }

private:
    HWND window_;
};

// A whole window, frame included.
class TWindowDC : public TDC {
public:
    explicit TWindowDC(HWND window) : TDC(GetWindowDC(window)), window_(window) {}
    ~TWindowDC() override {
        RestoreObjects();
        if (GetHandle())
            ReleaseDC(window_, GetHandle());
    }

private:
    HWND window_;
};

// The context of a WM_PAINT, between BeginPaint and EndPaint.
class TPaintDC : public TDC {
public:
    explicit TPaintDC(HWND window) : TDC(nullptr), window_(window) { SetHandle(BeginPaint(window, &Ps)); }
    ~TPaintDC() override {
        RestoreObjects();
        EndPaint(window_, &Ps);
    }

    PAINTSTRUCT Ps{};

private:
    HWND window_;
};

} // namespace OWL
