// Window timers on the host's virtual clock, as the extension's redirected SetTimer and KillTimer see them:
// a due timer hands WM_TIMER to its window, or calls its timer procedure.
#pragma once

#include "host/vexil/clock/HostClock.h"

#include <map>
#include <utility>

class VirtualTimers {
public:
    static VirtualTimers& Instance();

    UINT_PTR Set(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
    BOOL Kill(HWND window, UINT_PTR id);

private:
    VirtualTimers() = default;

    struct Timer {
        UINT milliseconds;
        TIMERPROC procedure;
        HostClock::AlarmId alarm;
        // The window's procedure when the timer last came, and whether it could be called itself.
        LONG_PTR windowProcedure = 0;
        bool unicode = false;
    };
    using Key = std::pair<HWND, UINT_PTR>;

    void Arm(const Key& key, Timer& timer);
    void Fire(Key key);
    // Hands the timer's message to its window.
    void Deliver(HWND window, UINT_PTR id, Timer& timer);

    std::map<Key, Timer> timers_;
    UINT_PTR nextThreadTimer_ = 0x7F00;
};
