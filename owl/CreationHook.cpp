#include "owl/CreationHook.h"

namespace OWL {

namespace {
thread_local TCreationHook* innermost;
}

TCreationHook::TCreationHook(TWindow* window, Binder bind)
    : window_(window), bind_(bind), hook_(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())),
      outer_(innermost) {
    innermost = this;
}

TCreationHook::~TCreationHook() {
    innermost = outer_;
    if (hook_)
        UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK TCreationHook::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && innermost && innermost->window_) {
        TCreationHook* pending = innermost;
        TWindow* window = pending->window_;
        pending->window_ = nullptr;
        pending->bind_(window, reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace OWL
