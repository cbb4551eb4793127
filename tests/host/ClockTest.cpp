// The host clock in virtual time: the extension's clock and timer calls, redirected through its imports,
// see the virtual clock, and an hour of sampling with a one-second timer runs in well under a second.
#include "host/vexil/clock/ClockImports.h"
#include "host/vexil/clock/ClockText.h"
#include "host/vexil/clock/HostClock.h"
#include "tests/host/DocumentFixture.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

class Probe {
public:
    Probe() : module_(LoadLibraryW(BinPath(L"clock_probe.dll").c_str())) {}
    ~Probe() { FreeLibrary(module_); }
    HMODULE Module() const { return module_; }
    template <class F> F* Get(const char* name) const {
        return reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    // The probe's own timer calls, which reach the host through its redirected imports.
    UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure = nullptr) const {
        return Get<UINT_PTR(HWND, UINT_PTR, UINT, TIMERPROC)>("ProbeSetTimer")(window, id, milliseconds,
                                                                               procedure);
    }
    BOOL KillTimer(HWND window, UINT_PTR id) const {
        return Get<BOOL(HWND, UINT_PTR)>("ProbeKillTimer")(window, id);
    }

private:
    HMODULE module_;
};

// A small hidden window of a class of its own, handled by procedure.
HWND MakeWindow(const wchar_t* className, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowW(className, L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// Counts the WM_TIMER messages of a window.
struct TimerWindow {
    static inline int ticks = 0;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_TIMER && wParam == 1)
            ++ticks;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    TimerWindow() { handle = MakeWindow(L"ClockTestTimer", Procedure); }
    ~TimerWindow() { DestroyWindow(handle); }
    HWND handle;
};

using VirtualClock = DocumentFixture;

TEST_F(VirtualClock, TheExtensionsClockCallsSeeVirtualTime) {
    Probe probe;
    ASSERT_TRUE(probe.Module());
    EXPECT_GE(ServeHostClockTo(probe.Module()), 9);

    SYSTEMTIME local{}, utc{};
    probe.Get<void(SYSTEMTIME*)>("ProbeLocalTime")(&local);
    probe.Get<void(SYSTEMTIME*)>("ProbeSystemTime")(&utc);
    FILETIME asFile{};
    probe.Get<void(FILETIME*)>("ProbeFileTime")(&asFile);
    EXPECT_EQ(local.wYear, 2025);
    EXPECT_EQ(local.wMonth, 1);
    EXPECT_EQ(local.wDay, 6);
    EXPECT_EQ(local.wHour, 9);
    EXPECT_EQ(local.wMinute, 0);
    EXPECT_EQ((ULONGLONG(asFile.dwHighDateTime) << 32 | asFile.dwLowDateTime), clock.Now());

    // Sleeping moves the clock on; busy waiting on the tick count sees time pass.
    ULONGLONG before = clock.Now();
    probe.Get<void(DWORD)>("ProbeSleep")(5000);
    EXPECT_EQ(clock.Now() - before, 5 * Second);
    DWORD ticks = probe.Get<DWORD()>("ProbeTickCount")();
    EXPECT_GE(probe.Get<int()>("ProbeBusyWait")(), 900);
    EXPECT_GE(probe.Get<DWORD()>("ProbeTickCount")() - ticks, 1000u);
    LONGLONG counter = probe.Get<LONGLONG()>("ProbeCounter")();
    clock.Run(2);
    EXPECT_GE(probe.Get<LONGLONG()>("ProbeCounter")() - counter, LONGLONG(2 * Second));
    EXPECT_GE(probe.Get<ULONGLONG()>("ProbeTickCount64")(), ticks + 3000u);
}

TEST_F(VirtualClock, AnHourOfSamplingWithASecondTimerRunsInWellUnderASecond) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    TimerWindow window;
    TimerWindow::ticks = 0;
    ASSERT_NE(probe.SetTimer(window.handle, 1, 1000), 0u);
    DataDocument* document = manager->New();
    document->Content().setup.interval = 0.001;

    auto wallStart = std::chrono::steady_clock::now();
    ASSERT_EQ(document->StartSampling(3600), S_OK);
    clock.Run(3600);
    auto wall = std::chrono::steady_clock::now() - wallStart;

    EXPECT_LT(wall, std::chrono::milliseconds(500));
    EXPECT_FALSE(document->Sampling().Active());
    EXPECT_EQ(document->SampleCount(0), 3600000);
    EXPECT_EQ(TimerWindow::ticks, 3600);
    EXPECT_EQ(transcript.back(), "sampling: Data1 stop 2025-01-06 10:00:00");

    // A killed timer does not come again.
    EXPECT_TRUE(probe.KillTimer(window.handle, 1));
    EXPECT_FALSE(probe.KillTimer(window.handle, 1));
    clock.Run(10);
    EXPECT_EQ(TimerWindow::ticks, 3600);
}

TEST_F(VirtualClock, TimersWithAProcedureAreCalledAndThreadTimersGetIdsOfTheirOwn) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    static int calls;
    calls = 0;
    UINT_PTR first = probe.SetTimer(nullptr, 0, 250, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    UINT_PTR second = probe.SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR, DWORD) { calls += 100; });
    EXPECT_NE(first, second);
    clock.Run(1);
    EXPECT_EQ(calls, 104);
    // Setting a thread timer again under its id replaces it.
    probe.SetTimer(nullptr, first, 500, [](HWND, UINT, UINT_PTR, DWORD) { calls += 10000; });
    clock.Run(1);
    EXPECT_EQ(calls, 104 + 100 + 20000);
    probe.KillTimer(nullptr, first);
    probe.KillTimer(nullptr, second);
    // A window that is not one gets no timer.
    EXPECT_EQ(probe.SetTimer(reinterpret_cast<HWND>(0x1234), 1, 100), 0u);
}

// A window whose one-second timer posts, through the probe's imports, a message to itself, as an
// extension's window defers work; it notes the clock when the posted message is handled.
struct PostingWindow {
    using Post = BOOL(HWND, UINT, WPARAM, LPARAM);
    static inline Post* post = nullptr;
    static inline std::vector<ULONGLONG> handled;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_TIMER)
            post(window, WM_APP, 0, 0);
        else if (message == WM_APP)
            handled.push_back(HostClock::Instance().Now());
        return DefWindowProcW(window, message, wParam, lParam);
    }
    explicit PostingWindow(const Probe& probe) {
        post = probe.Get<Post>("ProbePostMessage");
        handled.clear();
        handle = MakeWindow(L"ClockTestPosting", Procedure);
    }
    ~PostingWindow() { DestroyWindow(handle); }
    HWND handle;
};

TEST_F(VirtualClock, WhatATimersWindowPostsIsHandledBeforeTheClockMovesOn) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    PostingWindow window(probe);
    ASSERT_NE(probe.SetTimer(window.handle, 1, 1000), 0u);
    const ULONGLONG start = clock.Now();
    clock.Run(3.5);
    EXPECT_EQ(PostingWindow::handled,
              (std::vector<ULONGLONG>{start + Second, start + 2 * Second, start + 3 * Second}));
    probe.KillTimer(window.handle, 1);
}

// A window whose one-second timer may leave ERROR_INVALID_WINDOW_HANDLE behind, as work that asks about a
// window already gone does; it counts its ticks.
struct ErrorLeavingWindow {
    static inline int ticks = 0;
    static inline bool leaveError = false;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_TIMER)
            return DefWindowProcW(window, message, wParam, lParam);
        ++ticks;
        if (leaveError)
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    ErrorLeavingWindow() {
        ticks = 0;
        handle = MakeWindow(L"ClockTestErrorLeaving", Procedure);
    }
    ~ErrorLeavingWindow() {
        if (IsWindow(handle))
            DestroyWindow(handle);
    }
    HWND handle;
};

TEST_F(VirtualClock, AWindowsTimerRunsWhateverErrorItsWorkLeavesAndEndsWithTheWindow) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    for (bool leaveError : {false, true}) {
        SCOPED_TRACE(leaveError ? "the work leaves ERROR_INVALID_WINDOW_HANDLE" : "the work leaves no error");
        ErrorLeavingWindow::leaveError = leaveError;
        ErrorLeavingWindow window;
        ASSERT_NE(probe.SetTimer(window.handle, 7, 1000), 0u);
        clock.Run(5);
        EXPECT_EQ(ErrorLeavingWindow::ticks, 5);

        // Destroyed with its timer still set: the timer comes no more, and is gone.
        DestroyWindow(window.handle);
        clock.Run(3);
        EXPECT_EQ(ErrorLeavingWindow::ticks, 5);
        EXPECT_FALSE(probe.KillTimer(window.handle, 7));
    }
}

// Windows of a Unicode and of an ANSI class, whose procedures note each WM_TIMER with the procedure
// that took it; the Unicode one is subclassed after two seconds, by either kind of call.
struct SubclassedWindows {
    static inline std::vector<std::string> ticks;
    static LRESULT Note(const char* procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_TIMER) {
            ticks.push_back(procedure + std::string(" ") + std::to_string(wParam) + " " +
                            std::to_string(lParam));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    static LRESULT CALLBACK Wide(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return Note("wide", window, message, wParam, lParam);
    }
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return Note("subclass", window, message, wParam, lParam);
    }
    static LRESULT CALLBACK Narrow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_TIMER)
            return Note("narrow", window, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    SubclassedWindows() {
        ticks.clear();
        unicode = MakeWindow(L"ClockTestWide", Wide);
        WNDCLASSA narrow{};
        narrow.lpfnWndProc = Narrow;
        narrow.lpszClassName = "ClockTestNarrow";
        RegisterClassA(&narrow);
        ansi = CreateWindowA("ClockTestNarrow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ~SubclassedWindows() {
        DestroyWindow(unicode);
        DestroyWindow(ansi);
    }
    HWND unicode, ansi;
};

TEST_F(VirtualClock, ATimersMessageGoesToTheProcedureItsWindowHasNowWhateverItsKind) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    for (bool byAnsiCall : {false, true}) {
        SCOPED_TRACE(byAnsiCall ? "subclassed by SetWindowLongPtrA" : "subclassed by SetWindowLongPtrW");
        SubclassedWindows windows;
        ASSERT_EQ(probe.SetTimer(windows.unicode, 3, 1000), 3u);
        ASSERT_EQ(probe.SetTimer(windows.ansi, 4, 1000), 4u);
        clock.Run(2.5);
        const LONG_PTR subclass = reinterpret_cast<LONG_PTR>(SubclassedWindows::Subclass);
        if (byAnsiCall)
            SetWindowLongPtrA(windows.unicode, GWLP_WNDPROC, subclass);
        else
            SetWindowLongPtrW(windows.unicode, GWLP_WNDPROC, subclass);
        clock.Run(1);
        EXPECT_EQ(SubclassedWindows::ticks,
                  (std::vector<std::string>{"wide 3 0", "narrow 4 0", "wide 3 0", "narrow 4 0",
                                            "subclass 3 0", "narrow 4 0"}));
        probe.KillTimer(windows.unicode, 3);
        probe.KillTimer(windows.ansi, 4);
    }
}

// A window whose one-second timer, on its second tick, kills itself and may set another timer or itself
// again, all through the probe's imports; it notes each tick as id@milliseconds.
struct SelfSettingWindow {
    static inline const Probe* probe = nullptr;
    static inline ULONGLONG start = 0;
    static inline UINT_PTR nextId = 0;    // the timer set on the second tick; 0 for none
    static inline UINT nextPeriod = 0;    // its period in milliseconds
    static inline bool killFirst = false; // the first timer is killed before
    static inline std::vector<std::string> ticks;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_TIMER)
            return DefWindowProcW(window, message, wParam, lParam);
        ticks.push_back(std::to_string(wParam) + "@" +
                        std::to_string((HostClock::Instance().Now() - start) / 10000));
        if (wParam == 1 && ticks.size() == 2) {
            if (killFirst)
                probe->KillTimer(window, 1);
            if (nextId)
                probe->SetTimer(window, nextId, nextPeriod);
        }
        return 0;
    }
    explicit SelfSettingWindow(const Probe& timers) {
        probe = &timers;
        ticks.clear();
        handle = MakeWindow(L"ClockTestSelfSetting", Procedure);
    }
    ~SelfSettingWindow() { DestroyWindow(handle); }
    HWND handle;
};

TEST_F(VirtualClock, ATimersOwnWorkMayKillItOrSetItAgainAndTheClockKeepsTime) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    struct Case {
        const char* what;
        bool killFirst;
        UINT_PTR nextId;
        UINT nextPeriod;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {"killed", true, 0, 0, {"1@1000", "1@2000"}},
        {"set again, faster", false, 1, 500, {"1@1000", "1@2000", "1@2500", "1@3000", "1@3500", "1@4000"}},
        {"set again, as it was", false, 1, 1000, {"1@1000", "1@2000", "1@3000", "1@4000"}},
        {"killed for another", true, 2, 1500, {"1@1000", "1@2000", "2@3500"}},
        {"joined by another", false, 2, 1500, {"1@1000", "1@2000", "1@3000", "2@3500", "1@4000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelfSettingWindow window(probe);
        SelfSettingWindow::killFirst = c.killFirst;
        SelfSettingWindow::nextId = c.nextId;
        SelfSettingWindow::nextPeriod = c.nextPeriod;
        SelfSettingWindow::start = clock.Now();
        ASSERT_EQ(probe.SetTimer(window.handle, 1, 1000), 1u);
        clock.Run(4.2);
        EXPECT_EQ(SelfSettingWindow::ticks, c.ticks);
        EXPECT_EQ(clock.Now() - SelfSettingWindow::start, 4200 * 10000ULL);
        probe.KillTimer(window.handle, 1);
        probe.KillTimer(window.handle, 2);
    }
}

// A visible window with a child; its one-second timer leaves both to paint and posts itself a message,
// through the probe's imports, then works for workMilliseconds of real time. It notes what it handles with
// the second of the clock.
struct PaintingWindows {
    using Post = BOOL(HWND, UINT, WPARAM, LPARAM);
    static inline Post* post = nullptr;
    static inline ULONGLONG start = 0;
    static inline DWORD workMilliseconds = 0;
    static inline std::vector<std::string> handled;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const std::string second =
            std::to_string((HostClock::Instance().Now() - start) / HostClock::UnitsPerSecond);
        const bool child = GetParent(window) != nullptr;
        if (message == WM_TIMER) {
            InvalidateRect(window, nullptr, TRUE);
            InvalidateRect(GetWindow(window, GW_CHILD), nullptr, TRUE);
            post(window, WM_APP, 0, 0);
            Sleep(workMilliseconds);
            return 0;
        }
        if (message == WM_APP) {
            handled.push_back("posted " + second);
            return 0;
        }
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            handled.push_back((child ? "child painted " : "painted ") + second);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    PaintingWindows(const Probe& probe, HostClock& clock, DWORD work) {
        post = probe.Get<Post>("ProbePostMessage");
        workMilliseconds = work;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = L"ClockTestPainting";
        RegisterClassW(&windowClass);
        handle = CreateWindowW(L"ClockTestPainting", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200,
                               nullptr, nullptr, nullptr, nullptr);
        CreateWindowW(L"ClockTestPainting", L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, handle, nullptr,
                      nullptr, nullptr);
        clock.Run(0.5);
        start = clock.Now();
        handled.clear();
        probe.SetTimer(handle, 1, 1000);
        timers = &probe;
    }
    ~PaintingWindows() {
        timers->KillTimer(handle, 1);
        DestroyWindow(handle);
    }
    HWND handle;
    const Probe* timers;
};

TEST_F(VirtualClock,
       WhenASecondsWorkTakesAFrameWhatItLeavesToPaintIsPaintedAfterWhatItPostsBeforeTheClockMovesOn) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    // The real clock moves in steps of about 16 ms.
    PaintingWindows windows(probe, clock, DWORD(HostClock::FrameMilliseconds) + 32);
    clock.Run(2.5);
    EXPECT_EQ(PaintingWindows::handled,
              (std::vector<std::string>{"posted 1", "painted 1", "child painted 1", "posted 2", "painted 2",
                                        "child painted 2"}));
}

TEST_F(VirtualClock, WithinARunTheWindowsArePaintedOncePerFrameOfRealTimeAndAtItsEnd) {
    Probe probe;
    ServeHostClockTo(probe.Module());
    PaintingWindows windows(probe, clock, 0);
    const ULONGLONG before = GetTickCount64();
    clock.Run(600.5);
    const ULONGLONG frames = (GetTickCount64() - before) / HostClock::FrameMilliseconds;

    std::vector<std::string> posted, painted;
    for (const std::string& line : PaintingWindows::handled)
        (line.rfind("posted ", 0) == 0 ? posted : painted).push_back(line);
    std::vector<std::string> eachSecond;
    for (int second = 1; second <= 600; ++second)
        eachSecond.push_back("posted " + std::to_string(second));
    EXPECT_EQ(posted, eachSecond);
    // A paint when the run starts, one for each frame that passed, and the last at its end.
    EXPECT_LE(painted.size() / 2, frames + 2);
    ASSERT_GE(PaintingWindows::handled.size(), 2u);
    EXPECT_EQ(PaintingWindows::handled.back(), "child painted 600");
    EXPECT_EQ(PaintingWindows::handled[PaintingWindows::handled.size() - 2], "painted 600");
}

} // namespace
