/*
 * Feeds queued steps to a thread timer, one per tick, until the queue is empty and the timer
 * removes itself. The pumping functions dispatch messages themselves, for tests without a modal
 * loop.
 */
#include "tests/controls/ModalSteps.h"

#include <deque>

namespace {
std::deque<std::function<void()>> pending;

void CALLBACK RunNext(HWND, UINT, UINT_PTR timer, DWORD) {
    if (pending.empty()) {
        KillTimer(nullptr, timer);
        return;
    }
    auto step = std::move(pending.front());
    // Removed before it runs: a step may open a dialog whose loop ticks again, and that tick must
    // find the next step.
    pending.pop_front();
    step();
}
} // namespace

void RunSteps(std::vector<std::function<void()>> steps) {
    pending.assign(steps.begin(), steps.end());
    SetTimer(nullptr, 0, 10, RunNext);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds)
            return false;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            Sleep(1);
        }
    }
    return true;
}

void PumpMessages(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}
