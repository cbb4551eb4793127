#include "host/boxes/ActivationHook.h"

#include <algorithm>
#include <vector>

namespace {

// One system hook a thread serves every watch of that thread.
struct ThreadWatches {
    HHOOK hook = nullptr;
    std::vector<ActivationHook*> watches;
};
thread_local ThreadWatches threadWatches;

bool IsWatching(const ActivationHook* watch) {
    const auto& watches = threadWatches.watches;
    return std::find(watches.begin(), watches.end(), watch) != watches.end();
}

} // namespace

ActivationHook::ActivationHook(const wchar_t* mark, Picker wanted, Answer answer)
    : mark_(mark), wanted_(wanted), answer_(std::move(answer)) {
    if (threadWatches.watches.empty())
        threadWatches.hook = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    threadWatches.watches.push_back(this);
}

ActivationHook::~ActivationHook() {
    auto& watches = threadWatches.watches;
    watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
    if (watches.empty() && threadWatches.hook) {
        UnhookWindowsHookEx(threadWatches.hook);
        threadWatches.hook = nullptr;
    }
}

LRESULT CALLBACK ActivationHook::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        // The newest watch first, so that it takes a window that two watches want.
        const auto& watches = threadWatches.watches;
        for (auto watch = watches.rbegin(); watch != watches.rend(); ++watch)
            (*watch)->Activated(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ActivationHook::Activated(HWND window) {
    // The pickers turn most windows down by their class alone, within the process; the mark costs a round
    // trip to the window system, so it is read only for a window the watch wants.
    if (!wanted_(window) || GetPropW(window, mark_))
        return;
    SetPropW(window, mark_, reinterpret_cast<HANDLE>(1));
    // The timer's id names the watch, so that a watch ended in the meantime answers nothing.
    SetTimer(window, reinterpret_cast<UINT_PTR>(this), 0, AnswerWhenShown);
}

void CALLBACK ActivationHook::AnswerWhenShown(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    auto* watch = reinterpret_cast<ActivationHook*>(timer);
    if (IsWatching(watch) && watch->answer_)
        watch->answer_(window);
}
