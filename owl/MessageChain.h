// Pre-processing of queued messages by the window objects they are meant for.
#pragma once

#include <windows.h>

namespace OWL {

// Offers the message to PreProcessMsg of the window objects of its window and of that window's parents,
// up to the top-level window, in that order; true when one of them consumed it.
bool PreProcessMessageChain(MSG& msg);

// Modeless dialogs live inside a message loop that is not theirs (the host's). While one of them is open,
// a message hook of the thread offers every retrieved message to the chain first and turns a consumed
// one into WM_NULL. The layer's own modal loops pre-process their messages themselves.
class TModelessFilter {
public:
    static void Acquire();
    static void Release();

    // Brackets a modal loop of the layer: the hook stands aside meanwhile.
    class TModalScope {
    public:
        TModalScope();
        ~TModalScope();
        TModalScope(const TModalScope&) = delete;
        TModalScope& operator=(const TModalScope&) = delete;
    };

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
};

} // namespace OWL
