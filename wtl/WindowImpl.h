// A window class of the layer's own: the class is registered on first use, the window procedure reaches
// the object's message map, and OnFinalMessage follows the window's last message.
//
// The object is found through the window's extra bytes. No exception leaves the window procedure: a
// message whose handler throws gets the default handling.
#pragma once

#include "wtl/MessageMap.h"
#include "wtl/WinTraits.h"
#include "wtl/Window.h"

namespace ATL {

// A window class: name, class styles and background brush; the arrow cursor.
class CWndClassInfo {
public:
    CWndClassInfo(const wchar_t* name, UINT style, HBRUSH background)
        : name_(name), style_(style), background_(background) {}
    // Registers the class for the module once, and with the module object when there is one; 0 when it
    // cannot be registered.
    ATOM Register(WNDPROC startProcedure);
    // Unregisters the class unless windows of it still exist; the next Register registers it anew.
    void Unregister(HINSTANCE instance);
    const wchar_t* GetName() const { return name_; }

private:
    const wchar_t* name_;
    UINT style_;
    HBRUSH background_;
    ATOM atom_ = 0;
};

#define DECLARE_WND_CLASS_EX(name, style, background)                                                        \
    static ::ATL::CWndClassInfo& GetWndClassInfo() {                                                         \
        static ::ATL::CWndClassInfo info(name, style,                                                        \
                                         reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background) + 1));    \
        return info;                                                                                         \
    }

class CWindowImplRoot : public CWindow {
public:
    virtual BOOL ProcessWindowMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD mapId = 0) = 0;
    // A window that outlives its object gets the default handling from then on.
    virtual ~CWindowImplRoot();
    virtual WNDPROC GetWindowProc();
    // After the window's last message; the object may delete itself here.
    virtual void OnFinalMessage(HWND) {}

    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
        return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }

protected:
    // Creates a window of the class for this object.
    HWND CreateOfClass(CWndClassInfo& windowClass, HWND parent, const RECT& rect, const wchar_t* name,
                       DWORD style, DWORD exStyle, HMENU menuOrId, void* param);

private:
    static LRESULT CALLBACK StartWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT msg, WPARAM wParam, LPARAM lParam);
};

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplRoot {
public:
    DECLARE_WND_CLASS_EX(nullptr, 0, COLOR_WINDOW)

    HWND Create(HWND parent, const RECT& rect = RECT{}, const wchar_t* windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UINT id = 0, void* param = nullptr) {
        style = TWinTraits::GetWndStyle(style);
        HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
        return CreateOfClass(T::GetWndClassInfo(), parent, rect, windowName, style,
                             TWinTraits::GetWndExStyle(exStyle), menuOrId, param);
    }
};

} // namespace ATL
