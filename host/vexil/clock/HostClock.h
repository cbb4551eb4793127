// The host's clock: real time, or a virtual time that the host moves on itself, as fast as the work
// allows. Everything in the host that reads the time or waits for it goes through here; in virtual mode
// so do the extension's clock and timer calls (ClockImports.h).
#pragma once

#include <windows.h>

#include <atomic>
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

    // Runs action from the message loop once the clock has reached due (FILETIME units); the messages it
    // causes are handled before the clock moves on.
    AlarmId At(ULONGLONG due, std::function<void()> action);
    // The same for a window timer, whose delivery hands its message to the window itself. In virtual mode
    // the loop looks at the queue after it only when the delivery has stirred it (Stir), so that a
    // one-second timer costs what its window's own work costs.
    AlarmId TimerAt(ULONGLONG due, std::function<void()> action);
    void Cancel(AlarmId id);
    // Virtual mode: messages have been posted, or the host has done work whose messages may be waiting;
    // the loop handles them before the clock moves on.
    void Stir() { stirred_.store(true, std::memory_order_relaxed); }

    // Virtual mode: within a run the windows are painted at most once in this many milliseconds of real
    // time, as often as a screen shows them, and at the run's end.
    static constexpr ULONGLONG FrameMilliseconds = 40;

    // Runs the message loop for seconds of clock time (infinity: until WM_QUIT). In virtual mode the clock
    // jumps from one alarm to the next once the messages are handled. False when the loop met WM_QUIT.
    bool Run(double seconds);
    // Run without looking at the queue first and last: in virtual mode the queue is looked at only after
    // work that stirred it, so a caller that moves the clock on second by second pays for no round trips
    // to Wine's server in the seconds when nothing happens. In real time the same as Run.
    bool Advance(double seconds);

private:
    HostClock() = default;

    struct Alarm {
        AlarmId id;
        std::function<void()> action;
        bool stirs; // the queue is looked at after it
    };
    using Alarms = std::multimap<ULONGLONG, Alarm>;

    AlarmId Add(ULONGLONG due, std::function<void()> action, bool stirs);
    // Virtual mode: whether the windows are painted each time, or only when a frame is due.
    enum class Painting { All, AtFrames };
    // Handles the waiting messages; false when one was WM_QUIT (posted again for the loops outside).
    bool PumpMessages(Painting painting);
    // A frame of real time has passed since the windows were last painted.
    bool FrameDue() const;
    // Handles the waiting messages of the kinds (PM_QS_..., 0 for all) until none is left.
    bool DispatchWaiting(UINT kinds);
    bool Dispatch(const MSG& message);
    bool RunReal(double seconds);
    // Runs the earliest alarm when it is due by limit; false when none is.
    bool FireNext(ULONGLONG limit);
    // Takes an alarm that is done off the list and hands back its action. Its node is kept for the next
    // alarm, so that a timer set again every second allocates nothing.
    std::function<void()> Retire(Alarms::iterator alarm);
    void ArmRealTimer();
    static void CALLBACK OnRealTimer(HWND, UINT, UINT_PTR, DWORD);

    bool virtual_ = false;
    std::atomic<bool> stirred_{false};
    // Changed under the lock; read without it, as the module reads the clock many times a second.
    std::atomic<ULONGLONG> now_{0};
    ULONGLONG origin_ = 0;
    // Not recursive: nothing that runs under it takes it again.
    std::mutex lock_;
    Alarms alarms_;
    Alarms::node_type spare_;
    AlarmId nextId_ = 1;
    UINT_PTR realTimer_ = 0;
    ULONGLONG lastFrame_ = 0; // real milliseconds (GetTickCount64)
};
