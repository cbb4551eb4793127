/*
 * Offers messages to window objects before they are dispatched. PreProcessMessageChain walks from
 * the message's window up through its parents, and the hook calls it for messages the thread
 * retrieves. A count of users installs and removes the hook, and a modal depth suspends it.
 */
#include "owl/MessageChain.h"
#include "owl/Window.h"

namespace OWL {

namespace {
// Each thread has its own copy, so Acquire and its matching Release must run on the same thread.
struct ThreadFilter {
    HHOOK hook = nullptr;
    int users = 0;
    int modalDepth = 0;
};
thread_local ThreadFilter filter;

HWND ParentInChain(HWND window) {
    // For a window that is not a child, GetParent can return its owner; the style test stops the
    // walk there.
    return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
}
} // namespace

bool PreProcessMessageChain(MSG& msg) {
    for (HWND window = msg.hwnd; window; window = ParentInChain(window)) {
        if (TWindow* object = TWindow::GetWindowPtr(window)) {
            try {
                if (object->PreProcessMsg(msg))
                    return true;
            } catch (...) {
                // An exception must not pass through the system's hook call, so the message counts
                // as not consumed.
                return false;
            }
        }
    }
    return false;
}

void TModelessFilter::Acquire() {
    if (filter.users++ == 0)
        filter.hook = SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId());
}

void TModelessFilter::Release() {
    if (filter.users > 0 && --filter.users == 0 && filter.hook) {
        UnhookWindowsHookEx(filter.hook);
        filter.hook = nullptr;
    }
}

TModelessFilter::TModalScope::TModalScope() {
    ++filter.modalDepth;
}
TModelessFilter::TModalScope::~TModalScope() {
    --filter.modalDepth;
}

LRESULT CALLBACK TModelessFilter::Hook(int code, WPARAM wParam, LPARAM lParam) {
    // A message merely peeked at comes round again when it is removed, so handling it then avoids
    // offering it twice.
    if (code == HC_ACTION && wParam == PM_REMOVE && filter.modalDepth == 0) {
        MSG& msg = *reinterpret_cast<MSG*>(lParam);
        if (msg.hwnd && PreProcessMessageChain(msg)) {
            msg.message = WM_NULL;
            msg.wParam = 0;
            msg.lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace OWL
