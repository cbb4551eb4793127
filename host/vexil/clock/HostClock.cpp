#include "host/vexil/clock/HostClock.h"
#include "host/vexil/Transcript.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The counters of virtual time start here, far from wrapping within a thirty-day run.
constexpr ULONGLONG VirtualTicksBase = 1000000;
constexpr ULONGLONG UnitsPerMillisecond = 10000;

// A hidden window has nothing to paint, nor have its children.
BOOL CALLBACK PaintWindowTree(HWND window, LPARAM) {
    if (IsWindowVisible(window))
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

// Paints every window of the calling thread that waits to be painted, as UpdateWindow does.
void PaintThreadWindows() {
    EnumThreadWindows(GetCurrentThreadId(), PaintWindowTree, 0);
}

ULONGLONG RealUtc() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (ULONGLONG(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

} // namespace

HostClock& HostClock::Instance() {
    static HostClock clock;
    return clock;
}

void HostClock::UseVirtualTime(ULONGLONG utc) {
    std::lock_guard guard(lock_);
    virtual_ = true;
    origin_ = utc;
    now_.store(utc, std::memory_order_release);
}

ULONGLONG HostClock::Now() {
    if (!virtual_)
        return RealUtc();
    return now_.load(std::memory_order_acquire);
}

ULONGLONG HostClock::Ticks() {
    if (!virtual_)
        return GetTickCount64();
    Pass(UnitsPerMillisecond);
    return PeekTicks();
}

ULONGLONG HostClock::PeekTicks() {
    if (!virtual_)
        return GetTickCount64();
    return VirtualTicksBase + (now_.load(std::memory_order_acquire) - origin_) / UnitsPerMillisecond;
}

ULONGLONG HostClock::Counter() {
    if (!virtual_) {
        LARGE_INTEGER counter, frequency;
        QueryPerformanceCounter(&counter);
        QueryPerformanceFrequency(&frequency);
        return ULONGLONG(double(counter.QuadPart) * double(UnitsPerSecond) / double(frequency.QuadPart));
    }
    std::lock_guard guard(lock_);
    const ULONGLONG now = now_.fetch_add(UnitsPerMillisecond, std::memory_order_acq_rel) + UnitsPerMillisecond;
    return VirtualTicksBase * UnitsPerMillisecond + (now - origin_);
}

void HostClock::Pass(ULONGLONG units) {
    std::lock_guard guard(lock_);
    if (virtual_)
        now_.fetch_add(units, std::memory_order_acq_rel);
}

void HostClock::Set(ULONGLONG utc) {
    std::lock_guard guard(lock_);
    if (virtual_)
        now_.store(utc, std::memory_order_release);
}

HostClock::AlarmId HostClock::At(ULONGLONG due, std::function<void()> action) {
    return Add(due, std::move(action), true);
}

HostClock::AlarmId HostClock::TimerAt(ULONGLONG due, std::function<void()> action) {
    return Add(due, std::move(action), false);
}

HostClock::AlarmId HostClock::Add(ULONGLONG due, std::function<void()> action, bool stirs) {
    std::lock_guard guard(lock_);
    AlarmId id = nextId_++;
    if (spare_) {
        spare_.key() = due;
        spare_.mapped() = Alarm{id, std::move(action), stirs};
        alarms_.insert(std::move(spare_));
    } else {
        alarms_.emplace(due, Alarm{id, std::move(action), stirs});
    }
    ArmRealTimer();
    return id;
}

void HostClock::Cancel(AlarmId id) {
    // The action goes once the lock is released, whatever its captures do when they go.
    std::function<void()> action;
    std::lock_guard guard(lock_);
    for (auto alarm = alarms_.begin(); alarm != alarms_.end(); ++alarm) {
        if (alarm->second.id == id) {
            action = Retire(alarm);
            break;
        }
    }
    ArmRealTimer();
}

bool HostClock::FireNext(ULONGLONG limit) {
    std::function<void()> action;
    {
        std::lock_guard guard(lock_);
        if (alarms_.empty() || alarms_.begin()->first > limit)
            return false;
        auto alarm = alarms_.begin();
        if (virtual_ && alarm->first > now_.load(std::memory_order_relaxed))
            now_.store(alarm->first, std::memory_order_release);
        if (alarm->second.stirs)
            Stir();
        action = Retire(alarm);
    }
    // Alarms also run from the thread timer's procedure, which nothing may leave by an exception.
    try {
        action();
    } catch (const std::exception& failure) {
        Transcript::Line(std::string("error: a scheduled action of the host failed: ") + failure.what());
    }
    return true;
}

std::function<void()> HostClock::Retire(Alarms::iterator alarm) {
    spare_ = alarms_.extract(alarm);
    return std::move(spare_.mapped().action);
}

// In real time one thread timer of the host stands for the earliest alarm, so alarms also run inside the
// modal loops of message boxes and dialogs.
void HostClock::ArmRealTimer() {
    if (virtual_)
        return;
    if (alarms_.empty()) {
        if (realTimer_)
            KillTimer(nullptr, realTimer_);
        realTimer_ = 0;
        return;
    }
    ULONGLONG due = alarms_.begin()->first, now = RealUtc();
    ULONGLONG delay = due > now ? (due - now + UnitsPerMillisecond - 1) / UnitsPerMillisecond : 0;
    UINT milliseconds = static_cast<UINT>(std::min<ULONGLONG>(delay, 0x7FFFFFFF));
    realTimer_ = SetTimer(nullptr, realTimer_, std::max<UINT>(milliseconds, USER_TIMER_MINIMUM), OnRealTimer);
}

void CALLBACK HostClock::OnRealTimer(HWND, UINT, UINT_PTR, DWORD) {
    HostClock& clock = Instance();
    while (clock.FireNext(RealUtc())) {
    }
    std::lock_guard guard(clock.lock_);
    clock.ArmRealTimer();
}

bool HostClock::PumpMessages(Painting painting) {
    stirred_ = false;
    if (!virtual_)
        return DispatchWaiting(0);
    // A paint comes only once nothing else waits, and the queue hands out one window's paint at a time,
    // each a round trip to Wine's server and through the thread's message hooks. In virtual time the
    // queue is asked for everything else first; then every window the work has left to paint is painted
    // at once, as UpdateWindow does; what that posts, and a paint it leaves, come through the queue.
    // Virtual seconds pass far faster than a screen shows them, so within a run the windows are painted
    // only once a frame of real time has passed since they last were: the seconds of one frame cost one
    // paint of what they changed, not one each.
    for (;;) {
        if (!DispatchWaiting(PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE))
            return false;
        if (painting == Painting::AtFrames && !FrameDue())
            return true;
        lastFrame_ = GetTickCount64();
        if (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT)
            PaintThreadWindows();
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            return true;
        if (!Dispatch(message))
            return false;
    }
}

bool HostClock::FrameDue() const {
    return GetTickCount64() - lastFrame_ >= FrameMilliseconds;
}

bool HostClock::DispatchWaiting(UINT kinds) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | kinds)) {
        if (!Dispatch(message))
            return false;
    }
    return true;
}

bool HostClock::Dispatch(const MSG& message) {
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

bool HostClock::Run(double seconds) {
    if (!virtual_)
        return RunReal(seconds);
    // What the caller did before the run may have left messages, and the run ends with the queue handled.
    Stir();
    return Advance(seconds) && PumpMessages(Painting::All);
}

bool HostClock::RunReal(double seconds) {
    bool forever = std::isinf(seconds);
    ULONGLONG end = forever ? 0 : GetTickCount64() + ULONGLONG(seconds * 1000);
    for (;;) {
        if (!PumpMessages(Painting::All))
            return false;
        ULONGLONG now = GetTickCount64();
        if (!forever && now >= end)
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, forever ? INFINITE : static_cast<DWORD>(end - now),
                                  QS_ALLINPUT);
    }
}

bool HostClock::Advance(double seconds) {
    if (!virtual_)
        return RunReal(seconds);
    bool forever = std::isinf(seconds);
    ULONGLONG end =
        forever ? std::numeric_limits<ULONGLONG>::max() : Now() + ULONGLONG(seconds * UnitsPerSecond);
    for (;;) {
        // Looking at the queue costs a round trip to Wine's server, so it is skipped after a timer whose
        // window's work has posted nothing, until a frame is due: what such work left to paint waits no
        // longer than that.
        if ((stirred_ || FrameDue()) && !PumpMessages(Painting::AtFrames))
            return false;
        if (FireNext(end))
            continue;
        if (!forever) {
            Set(std::max(end, Now()));
            return true;
        }
        // Nothing is scheduled: only input can change anything now.
        if (!PumpMessages(Painting::All))
            return false;
        WaitMessage();
        Stir();
    }
}
