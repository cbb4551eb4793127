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
    // The action names its timer in 16 bytes, which std::function holds without allocating.
    timer.alarm = clock.TimerAt(clock.Now() + ULONGLONG(timer.milliseconds) * 10000,
                                [window = key.first, id = key.second] { Instance().Fire({window, id}); });
}

void VirtualTimers::Fire(Key key) {
    auto found = timers_.find(key);
    if (found == timers_.end())
        return;
    auto [window, id] = key;
    Timer& timer = found->second;
    TIMERPROC procedure = timer.procedure;
    if (procedure && window && !IsWindow(window)) {
        timers_.erase(found);
        return;
    }
    Arm(key, timer);
    // The loop handles every waiting message before it moves the clock on, so the timer's message is the
    // next one: it is handed to its window at once, as a message loop would. Only a thread timer's
    // message goes through the queue.
    if (procedure)
        procedure(window, WM_TIMER, id, static_cast<DWORD>(HostClock::Instance().PeekTicks()));
    else if (window)
        Deliver(window, id, timer);
    else if (PostThreadMessageW(GetCurrentThreadId(), WM_TIMER, id, 0))
        HostClock::Instance().Stir();
}

// Dispatching a message goes through Wine's system side and back for every second, so the procedure of a
// Unicode window is called itself, with what DispatchMessageW would hand it. It is looked up each time, as
// the window may have been subclassed meanwhile; only for another procedure is the window asked again
// whether it is a Unicode one.
void VirtualTimers::Deliver(HWND window, UINT_PTR id, Timer& timer) {
    const LONG_PTR procedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
    if (!procedure && !IsWindow(window)) {
        // A window that is gone ends its timer, as destroying a window kills its timers.
        Kill(window, id);
        return;
    }
    if (procedure != timer.windowProcedure) {
        timer.windowProcedure = procedure;
        timer.unicode = procedure && IsWindowUnicode(window);
    }
    // The timer may be gone once its window's work is done.
    if (timer.unicode) {
        reinterpret_cast<WNDPROC>(procedure)(window, WM_TIMER, id, 0);
    } else {
        const MSG message{window, WM_TIMER, id, 0, static_cast<DWORD>(HostClock::Instance().PeekTicks()), {}};
        DispatchMessageW(&message);
    }
}
