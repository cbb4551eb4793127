#include "host/vexil/clock/VirtualTimers.h"

VirtualTimers& VirtualTimers::Instance() {
    static VirtualTimers timers;
    return timers;
}

UINT_PTR VirtualTimers::Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    if (window && !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A timer without a window keeps its id only when it names one of them; otherwise it gets a new one.
    if (!window && !timers_.count({nullptr, id}))
        id = nextThreadTimer_++;
    milliseconds = std::min<UINT>(std::max<UINT>(milliseconds, USER_TIMER_MINIMUM), USER_TIMER_MAXIMUM);
    Key key{window, id};
    auto existing = timers_.find(key);
    if (existing != timers_.end())
        HostClock::Instance().Cancel(existing->second.alarm);
    Timer& timer = timers_[key];
    timer = Timer{milliseconds, procedure, 0};
    Arm(key, timer);
    return id ? id : 1;
}

BOOL VirtualTimers::Kill(HWND window, UINT_PTR id) {
    auto timer = timers_.find({window, id});
    if (timer == timers_.end())
        return FALSE;
    HostClock::Instance().Cancel(timer->second.alarm);
    timers_.erase(timer);
    return TRUE;
}

void VirtualTimers::Arm(const Key& key, Timer& timer) {
    HostClock& clock = HostClock::Instance();
    timer.alarm =
        clock.TimerAt(clock.Now() + ULONGLONG(timer.milliseconds) * 10000, [this, key] { Fire(key); });
}

void VirtualTimers::Fire(Key key) {
    auto found = timers_.find(key);
    if (found == timers_.end())
        return;
    auto [window, id] = key;
    TIMERPROC procedure = found->second.procedure;
    if (procedure && window && !IsWindow(window)) {
        timers_.erase(found);
        return;
    }
    Arm(key, found->second);
    // The loop handles every waiting message before it moves the clock on, so the timer's message is the
    // next one: it is handed to its window at once, as a message loop would. Only a thread timer's
    // message goes through the queue.
    MSG message{window, WM_TIMER, id, 0, static_cast<DWORD>(HostClock::Instance().PeekTicks()), {}};
    if (procedure) {
        procedure(window, WM_TIMER, id, message.time);
    } else if (window) {
        // A window that is gone ends its timer, as destroying a window kills its timers. Dispatching to it
        // fails with ERROR_INVALID_WINDOW_HANDLE, so the window is looked up only then (a window's own
        // work may leave that error too), not before every second's message.
        SetLastError(ERROR_SUCCESS);
        if (!DispatchMessageW(&message) && GetLastError() == ERROR_INVALID_WINDOW_HANDLE && !IsWindow(window))
            Kill(window, id);
    } else if (PostThreadMessageW(GetCurrentThreadId(), WM_TIMER, id, 0)) {
        HostClock::Instance().Stir();
    }
}
