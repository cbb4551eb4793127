// Watches the windows of the calling thread as they are activated: each window that `wanted` picks is
// marked so that it is taken only once, and handed to `answer` once its own message loop has run once
// (a window can be activated before its controls are filled in).
#pragma once

#include <windows.h>

#include <functional>

class ActivationHook {
public:
    using Picker = bool (*)(HWND window);
    using Answer = std::function<void(HWND window)>;

    // `mark` names the window property that records a window already taken by this kind of watch.
    ActivationHook(const wchar_t* mark, Picker wanted, Answer answer);
    ~ActivationHook();
    ActivationHook(const ActivationHook&) = delete;
    ActivationHook& operator=(const ActivationHook&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK AnswerWhenShown(HWND window, UINT message, UINT_PTR timer, DWORD time);
    void Activated(HWND window);

    const wchar_t* mark_;
    Picker wanted_;
    Answer answer_;
};
