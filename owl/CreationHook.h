// Binds a window object to its window as the system creates it, before the window's first message.
#pragma once

#include <windows.h>

namespace OWL {

class TWindow;

// While it lives, the next window created on this thread is handed to bind, once.
class TCreationHook {
public:
    using Binder = void (*)(TWindow* window, HWND handle);
    TCreationHook(TWindow* window, Binder bind);
    ~TCreationHook();
    TCreationHook(const TCreationHook&) = delete;
    TCreationHook& operator=(const TCreationHook&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    TWindow* window_;
    Binder bind_;
    HHOOK hook_;
    TCreationHook* outer_;
};

} // namespace OWL
