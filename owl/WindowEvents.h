// Response-table entries of window messages, each calling the handler of its conventional name with the
// message's parameters unpacked.
#pragma once

#include "owl/Geometry.h"
#include "owl/ResponseTable.h"

// The casts to short keep the sign of coordinates left of or above the origin, as on a second
// monitor or during mouse capture. For lParam 0xFFF60014 the point is (20, -10); without them y
// would be 65526.
#define OWL_POINT_OF(lParam)                                                                                 \
    ::OWL::TPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))

// void EvPaint(): the window's paint handling, which calls Paint.
#define EV_WM_PAINT OWL_RESPONSE_ENTRY(WM_PAINT, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvPaint))
// bool EvInitDialog(HWND focus)
#define EV_WM_INITDIALOG                                                                                     \
    OWL_RESPONSE_ENTRY(                                                                                      \
        WM_INITDIALOG, 0, 0,                                                                                 \
        ::OWL::detail::Call(self_, &TThisClass::EvInitDialog, reinterpret_cast<HWND>(wParam)))
// void EvClose()
#define EV_WM_CLOSE OWL_RESPONSE_ENTRY(WM_CLOSE, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvClose))
// void EvDestroy()
#define EV_WM_DESTROY OWL_RESPONSE_ENTRY(WM_DESTROY, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvDestroy))
// void EvTimer(UINT timerId)
#define EV_WM_TIMER                                                                                          \
    OWL_RESPONSE_ENTRY(WM_TIMER, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvTimer, UINT(wParam)))
// void EvWindowPosChanged(const WINDOWPOS&)
#define EV_WM_WINDOWPOSCHANGED                                                                               \
    OWL_RESPONSE_ENTRY(WM_WINDOWPOSCHANGED, 0, 0,                                                            \
                       ::OWL::detail::Call(self_, &TThisClass::EvWindowPosChanged,                           \
                                           *reinterpret_cast<const WINDOWPOS*>(lParam)))
// void EvSysCommand(UINT command, const TPoint& point)
#define EV_WM_SYSCOMMAND                                                                                     \
    OWL_RESPONSE_ENTRY(                                                                                      \
        WM_SYSCOMMAND, 0, 0,                                                                                 \
        ::OWL::detail::Call(self_, &TThisClass::EvSysCommand, UINT(wParam), OWL_POINT_OF(lParam)))
// void EvEnterSizeMove(), void EvExitSizeMove()
#define EV_WM_ENTERSIZEMOVE                                                                                  \
    OWL_RESPONSE_ENTRY(WM_ENTERSIZEMOVE, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvEnterSizeMove))
// Comes once when the modal loop of moving or sizing ends, so work put off since EvEnterSizeMove
// can be done here.
#define EV_WM_EXITSIZEMOVE                                                                                   \
    OWL_RESPONSE_ENTRY(WM_EXITSIZEMOVE, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvExitSizeMove))
// void EvSysColorChange()
#define EV_WM_SYSCOLORCHANGE                                                                                 \
    OWL_RESPONSE_ENTRY(WM_SYSCOLORCHANGE, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvSysColorChange))
// Mouse messages: void Ev...(UINT modifierKeys, const TPoint& point)
#define OWL_MOUSE_ENTRY(msg, method)                                                                         \
    OWL_RESPONSE_ENTRY(msg, 0, 0,                                                                            \
                       ::OWL::detail::Call(self_, &TThisClass::method, UINT(wParam), OWL_POINT_OF(lParam)))
// The system may send this without a real movement, so a handler that reacts to motion has to
// compare the point with the last one.
#define EV_WM_MOUSEMOVE OWL_MOUSE_ENTRY(WM_MOUSEMOVE, EvMouseMove)
// The keys include the pressed button itself: with Shift held the value is 5, MK_LBUTTON (1) and
// MK_SHIFT (4), so test single bits.
#define EV_WM_LBUTTONDOWN OWL_MOUSE_ENTRY(WM_LBUTTONDOWN, EvLButtonDown)
// If the button is released outside the window, this arrives only when the window has captured the
// mouse.
#define EV_WM_LBUTTONUP OWL_MOUSE_ENTRY(WM_LBUTTONUP, EvLButtonUp)
// Sent only to windows whose class has CS_DBLCLKS, which TWindow::GetWindowClass sets. It replaces
// the second EvLButtonDown: the order is down, up, double click, up.
#define EV_WM_LBUTTONDBLCLK OWL_MOUSE_ENTRY(WM_LBUTTONDBLCLK, EvLButtonDblClk)
// Handling the press does not suppress the context menu, which default processing asks for when
// the button is released.
#define EV_WM_RBUTTONDOWN OWL_MOUSE_ENTRY(WM_RBUTTONDOWN, EvRButtonDown)
// The point is in client coordinates, and MK_MBUTTON is set among the keys.
#define EV_WM_MBUTTONDOWN OWL_MOUSE_ENTRY(WM_MBUTTONDOWN, EvMButtonDown)
// void EvMouseLeave()
#define EV_WM_MOUSELEAVE                                                                                     \
    OWL_RESPONSE_ENTRY(WM_MOUSELEAVE, 0, 0, ::OWL::detail::Call(self_, &TThisClass::EvMouseLeave))
// Keys: void Ev...(UINT key, UINT repeatCount, UINT flags)
#define OWL_KEY_ENTRY(msg, method)                                                                           \
    OWL_RESPONSE_ENTRY(msg, 0, 0,                                                                            \
                       ::OWL::detail::Call(self_, &TThisClass::method, UINT(wParam), UINT(LOWORD(lParam)),   \
                                           UINT(HIWORD(lParam))))
// The key is a virtual-key code, not a character. An lParam of 0x40000003 gives repeat count 3 and
// flags 0x4000, which mark a key that was already down. Keys pressed with Alt come as
// WM_SYSKEYDOWN and do not reach this entry.
#define EV_WM_KEYDOWN OWL_KEY_ENTRY(WM_KEYDOWN, EvKeyDown)
// The repeat count is 1 for a release, and the two top bits of the flags are set: releasing a key
// with scan code 0x1E gives lParam 0xC01E0001, hence flags 0xC01E.
#define EV_WM_KEYUP OWL_KEY_ENTRY(WM_KEYUP, EvKeyUp)
