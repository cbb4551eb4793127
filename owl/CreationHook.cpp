/*
 * Uses a thread-local CBT hook to catch a window at the moment of its creation and pass its handle
 * to the binder. Hooks nest: each remembers the one outside it, and the innermost alone is served.
 */
#include "owl/CreationHook.h"

namespace OWL {

namespace {
thread_local TCreationHook* innermost;

// Windows the system makes for a thread on its own while another window is being created.
bool IsSystemHelperWindow(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return _wcsicmp(name, L"IME") == 0 || _wcsicmp(name, L"MSCTFIME UI") == 0;
}
} // namespace

TCreationHook::TCreationHook(TWindow* window, Binder bind)
    : window_(window), bind_(bind), hook_(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())),
      outer_(innermost) {
    innermost = this;
}

// Hooks must end in the reverse order of their start, as scoped objects do, or innermost would
// point to the wrong one.
TCreationHook::~TCreationHook() {
    innermost = outer_;
    if (hook_)
        UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK TCreationHook::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && innermost && innermost->window_ &&
        !IsSystemHelperWindow(reinterpret_cast<HWND>(wParam))) {
        TCreationHook* pending = innermost;
        TWindow* window = pending->window_;
        // Cleared before the call, so that windows created during it, or a dialog's controls after
        // it, are not bound to the same object.
        pending->window_ = nullptr;
        pending->bind_(window, reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace OWL
