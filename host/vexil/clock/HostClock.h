// The host's clock: real time, or a virtual time that the host moves on itself, as fast as the work
// allows. Everything in the host that reads the time or waits for it goes through here; in virtual mode
// so do the extension's clock and timer calls (ClockImports.h).
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <mutex>

class HostClock {
public:
    using AlarmId = unsigned long long;
    static constexpr ULONGLONG UnitsPerSecond = 10000000; // FILETIME units

    // The process's clock; real until UseVirtualTime.
    static HostClock& Instance();

    bool IsVirtual() const { return virtual_; }
    // Switches to virtual time, starting at utc (FILETIME units), before anything is scheduled.
    void UseVirtualTime(ULONGLONG utc);

    // Coordinated universal time in FILETIME units (100 ns since 1601).
    ULONGLONG Now();
    // A monotonic millisecond counter. In virtual mode every reading moves the clock on by 1 ms, so that a
    // busy wait sees time pass.
    ULONGLONG Ticks();
    // The millisecond counter as it stands, without moving the clock.
    ULONGLONG PeekTicks();
    // A monotonic counter in FILETIME units (10 MHz), moved on like Ticks.
    ULONGLONG Counter();
    // Virtual mode: the clock moves on without running anything, as during a blocking wait.
    void Pass(ULONGLONG units);
    // Virtual mode: sets the clock to utc.
    void Set(ULONGLONG utc);

    // Runs action from the message loop once the clock has reached due (FILETIME units).
    AlarmId At(ULONGLONG due, std::function<void()> action);
    void Cancel(AlarmId id);

    // Runs the message loop for seconds of clock time (infinity: until WM_QUIT). In virtual mode the clock
    // jumps from one alarm to the next once the messages are handled. False when the loop met WM_QUIT.
    bool Run(double seconds);

private:
    HostClock() = default;

    struct Alarm {
        AlarmId id;
        std::function<void()> action;
    };

    bool PumpMessages();
    bool RunReal(double seconds);
    bool RunVirtual(double seconds);
    // Runs the earliest alarm when it is due by limit; false when none is.
    bool FireNext(ULONGLONG limit);
    void ArmRealTimer();
    static void CALLBACK OnRealTimer(HWND, UINT, UINT_PTR, DWORD);

    bool virtual_ = false;
    ULONGLONG now_ = 0;
    ULONGLONG origin_ = 0;
    std::recursive_mutex lock_;
    std::multimap<ULONGLONG, Alarm> alarms_;
    AlarmId nextId_ = 1;
    UINT_PTR realTimer_ = 0;
};
