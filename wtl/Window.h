// A window handle with the calls made on it.
#pragma once

#include <windows.h>

namespace ATL {

// Does not own the window: there is no destructor, copies share the handle, and a window destroyed
// elsewhere leaves m_hWnd with its old value.
class CWindow {
public:
    // Deliberately not explicit in effect: a plain HWND converts to a CWindow, and the operator
    // below converts it back.
    CWindow(HWND handle = nullptr) : m_hWnd(handle) {}

    HWND m_hWnd;

    operator HWND() const { return m_hWnd; }
    // Also asks Windows, since a handle that is not null may belong to a window already gone.
    bool IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    BOOL DestroyWindow() {
        BOOL done = ::DestroyWindow(m_hWnd);
        // The handle is dropped only on success; DestroyWindow fails, for example, when called
        // from a thread that did not create the window.
        if (done)
            m_hWnd = nullptr;
        return done;
    }

    BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) {
        return ::MoveWindow(m_hWnd, x, y, w, h, repaint);
    }
    BOOL SetWindowPos(HWND after, int x, int y, int w, int h, UINT flags) {
        return ::SetWindowPos(m_hWnd, after, x, y, w, h, flags);
    }
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL ScreenToClient(POINT* point) const { return ::ScreenToClient(m_hWnd, point); }
    BOOL ClientToScreen(POINT* point) const { return ::ClientToScreen(m_hWnd, point); }

    BOOL SetWindowText(const wchar_t* text) { return ::SetWindowTextW(m_hWnd, text); }
    int GetWindowText(wchar_t* text, int count) const { return ::GetWindowTextW(m_hWnd, text, count); }
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

    // A DC from here or from GetWindowDC has to be given back with ReleaseDC.
    HDC GetDC() { return ::GetDC(m_hWnd); }
    HDC GetWindowDC() { return ::GetWindowDC(m_hWnd); }
    int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }
    // After a successful call the system owns the region, so the caller must neither use nor
    // delete it.
    int SetWindowRgn(HRGN region, BOOL redraw = FALSE) { return ::SetWindowRgn(m_hWnd, region, redraw); }

    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC procedure = nullptr) {
        return ::SetTimer(m_hWnd, id, milliseconds, procedure);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    HWND SetCapture() { return ::SetCapture(m_hWnd); }

    // Waits for the window procedure's answer, whereas PostMessage only queues the message, so
    // pointers posted there must outlive the call.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, msg, wParam, lParam);
    }
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, msg, wParam, lParam);
    }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
};

} // namespace ATL
