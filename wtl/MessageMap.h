// Message maps: a class's ProcessWindowMessage written as a list of handlers.
//
//     BEGIN_MSG_MAP(CBalloon)
//         MESSAGE_HANDLER(WM_PAINT, OnPaint)
//     END_MSG_MAP()
//
// A handler is LRESULT OnX(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled); it may clear handled to
// let the message go on to the next handler or the default handling. Only map 0 has handlers.
#pragma once

#include <windows.h>

// Opens a public section, the function, the switch and case 0, and leaves them open, so
// END_MSG_MAP must follow in the same class. Members declared after the map stay public until
// another access label. The override requires a base class with a virtual method of this
// signature.
#define BEGIN_MSG_MAP(cls)                                                                                   \
public:                                                                                                      \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,          \
                              DWORD dwMsgMapID = 0) override {                                               \
        (void)hWnd;                                                                                          \
        BOOL bHandled = TRUE;                                                                                \
        (void)bHandled;                                                                                      \
        switch (dwMsgMapID) {                                                                                \
        case 0:

// Handlers are tried in the order they are listed. The flag is set to TRUE again before each call,
// because an earlier handler for the same message may have cleared it. If two handlers name
// WM_PAINT and the first clears handled, the second runs and overwrites lResult; if the first
// leaves it set, the function returns at once.
#define MESSAGE_HANDLER(msg, handler)                                                                        \
    if (uMsg == (msg)) {                                                                                     \
        bHandled = TRUE;                                                                                     \
        lResult = handler(uMsg, wParam, lParam, bHandled);                                                   \
        if (bHandled)                                                                                        \
            return TRUE;                                                                                     \
    }

// Both ends belong to the range. A single-message entry meant to take precedence over a range
// containing it has to be listed first.
#define MESSAGE_RANGE_HANDLER(first, last, handler)                                                          \
    if (uMsg >= (first) && uMsg <= (last)) {                                                                 \
        bHandled = TRUE;                                                                                     \
        lResult = handler(uMsg, wParam, lParam, bHandled);                                                   \
        if (bHandled)                                                                                        \
            return TRUE;                                                                                     \
    }

// Closes the switch and the function, but not the class. FALSE is returned for other map numbers,
// for messages without an entry and for those whose handlers all cleared handled, which tells the
// caller to go on to its default handling.
#define END_MSG_MAP()                                                                                        \
    break;                                                                                                   \
    default:                                                                                                 \
        break;                                                                                               \
        }                                                                                                    \
        return FALSE;                                                                                        \
        }
