/*
 * Carries a running schedule forward by one step per call of Tick. The countdown in ScheduleTiming
 * drives it: a tick that gets past the window checks lowers it by a second, and once it is below
 * zero SwitchTransmitter brings the pod to the next transmitter, TryStart starts the host's
 * sampling and PlanNextRecording moves the rotation on and sets a new countdown. With a daily
 * window, KeepDailyWindow runs before all this and can end the tick. The pod claim, the switching
 * counters and the day count live here, while timing, rotation and hardware access belong to
 * VexilHoroGlobal.
 */
#include "schedule/TickRunner.h"
#include "schedule/HostDevice.h"
#include "schedule/HwTypeProxyBase.h"
#include "schedule/ModuleResources.h"
#include "schedule/PanelWindow.h"
#include "schedule/PodOwner.h"
#include "schedule/VexilHoroGlobal.h"
#include "utility/FormatStream.h"

#include <algorithm>
#include <cmath>

namespace VexilHorolan {

namespace {

constexpr UINT CommErrorText = 194;
constexpr UINT BatteryCriticalText = 197;
constexpr UINT NoResponseText = 198;
constexpr UINT CannotSampleText = 217;
constexpr double SecondsPerDay = 86400.0;
constexpr double SwitchLimitSeconds = 120.0;
// A transmitter that is not ready is woken again once in this many switching seconds.
constexpr double WakeEverySeconds = 20.0;

// Only S_OK counts as an answer: S_FALSE is a success code too, but means no here whatever the
// flag holds.
bool FlagIsSet(HRESULT hr, VARIANT_BOOL flag) {
    return hr == S_OK && flag != 0;
}

// The call's result is not looked at; the flag starts at 0, so a failed call that leaves it alone
// reads as not sampling.
bool HardwareIsSampling(IHostRecordingHardware& hardware) {
    VARIANT_BOOL flag = 0;
    hardware.IsSampling(0, &flag);
    return flag != 0;
}

int ClampPercent(int percent) {
    return std::clamp(percent, 0, 100);
}

// The share of part in whole, as a whole percentage; 0 for an empty whole.
int PercentOf(double part, double whole) {
    // Written as a negation so that a NaN whole also gives 0.
    if (!(whole > 0))
        return 0;
    // The value is clamped while still a double, because converting one outside the range of int
    // is undefined. 45 of 60 gives 75; 1 of 300 gives 0.33 and so 0, which is why callers raise a
    // started progress to 1 themselves.
    const double percent = part / whole * 100.0;
    return std::isfinite(percent) ? ClampPercent(static_cast<int>(std::clamp(percent, -1.0, 101.0))) : 0;
}

// Restores the frame of the document's view window and gives it the focus.
void BringToFront(IHostDocumentView* view) {
    // Bringing the window up is optional to the recording: a null view or any step that fails
    // leaves the windows as they are and reports nothing.
    if (!view)
        return;
    ComRef<IUnknown> site;
    view->GetFrameSite(site.Out());
    ComRef<IHostFrameWindow> frame = site.As<IHostFrameWindow>();
    if (!frame)
        return;
    ComRef<IUnknown> object;
    if (FAILED(frame->GetWindowObject(object.Out())) || !object)
        return;
    ComRef<IHostWindowObject> window = object.As<IHostWindowObject>();
    HWND handle = nullptr;
    if (!window || FAILED(window->GetWindowHandle(&handle)) || !handle)
        return;
    if (HWND parent = GetAncestor(handle, GA_PARENT)) {
        ShowWindow(parent, SW_RESTORE);
        SetFocus(parent);
    }
}

} // namespace

ZEL::String MomentText(const ZEL::Time& now) {
    ZEL::String text = now.FormatTimeOfDay();
    text.Append(L' ');
    text.Append(now.FormatDate());
    return text;
}

TickRunner::TickRunner(VexilHoroGlobal* globalObject) : global(globalObject) {}

// The day count and the first start are kept or renewed together, since DaysEnd and the daily
// window each measure the schedule's length by one of them. Keeping both stops a restart from
// lengthening the schedule.
void TickRunner::Reset(bool keepDays) {
    switchSeconds = 0.0;
    switchSecondsToDeduct = 0.0;
    if (!keepDays) {
        dayCount = 0;
        firstStart_ = ZEL::Time::Now();
    }
    awayFromWindow_ = false;
}

double TickRunner::LeadSeconds() {
    // Stands as the lead time when the proxy leaves the value untouched.
    double seconds = 1.0;
    global->Proxy().GetLeadSeconds(seconds);
    return seconds;
}

// With days 3 the end lies 259200 seconds after the first start, not at a midnight.
ZEL::Time TickRunner::DaysEnd() const {
    ZEL::Time end = firstStart_;
    end += global->Timing().days * SecondsPerDay;
    return end;
}

PanelWindow* TickRunner::PanelOf() {
    return global->GetPanel();
}

// The claim is noted only when the pod has an owner afterwards and that owner is this document. An
// earlier claim is not overwritten, so ReleasePod gives back the one that was taken first.
void TickRunner::ClaimPod(IHostDataDocument* document) {
    ClaimPodOwner(document);
    if (!podClaim_ && !IsPodOwnerFree() && IsPodOwnerOrFree(document))
        podClaim_ = document;
}

// Without a claim of its own the runner releases nothing, so an owner it did not set is left
// alone.
void TickRunner::ReleasePod() {
    if (podClaim_)
        ReleasePodOwner(podClaim_);
    podClaim_ = nullptr;
}

void TickRunner::Comment(IHostDataDocument* document, const ZEL::String& text) {
    global->WriteDocumentComment(document, text, false);
}

// The step number tells which operation failed: 1 is the reading during a recording in Tick, 2 to
// 9 are the steps of SwitchTransmitter in their order.
void TickRunner::CommentCommError(IHostDataDocument* document, int step) {
    ZEL::OFormatStringStream text(ModuleText(CommErrorText));
    text << step << MomentText(ZEL::Time::Now());
    Comment(document, text.str());
}

// The result is cached under the three values it depends on; the cache's date starts as NaN, which
// equals nothing, so the first call works it out.
void TickRunner::DailyWindow(const ZEL::Time& now, ZEL::Time& from, ZEL::Time& to) {
    const ScheduleTiming& timing = global->Timing();
    const double date = timing.windowStart.LocalValue();
    const double fromSeconds = timing.fromTime.LocalValue();
    const double toSeconds = timing.toTime.LocalValue();
    if (!(window_.date == date && window_.fromTime == fromSeconds && window_.toTime == toSeconds)) {
        unsigned year = 0, month = 0, day = 0;
        timing.windowStart.GetDate(false, year, month, day);
        // A from time of 30600 seconds gives hour 8 and minute 30; seconds within the minute are
        // dropped.
        const int hour = static_cast<int>(std::fmod(fromSeconds / 3600.0, 24.0));
        const int minute = static_cast<int>(std::fmod(fromSeconds / 60.0, 60.0));
        window_.from = ZEL::Time::FromLocalDateTime(year, month, day, hour, minute, 0.0);
        window_.to = window_.from;
        // The end is set by its distance from the start, not by its own time of day, so it can
        // fall on the next date.
        window_.to += toSeconds - fromSeconds;
        window_.date = date;
        window_.fromTime = fromSeconds;
        window_.toTime = toSeconds;
    }
    from = window_.from;
    to = window_.to;
    // The zone offset goes onto the caller's copies only; the cached window stays without one and
    // can serve a later now with another offset.
    from.SetZoneOffsetOf(now);
    to.SetZoneOffsetOf(now);
}

// Three cases leave the tick no more to do: the window has closed on a recording, has not opened
// yet, or is over and moves to another day. Only a recording inside the window or an open window
// answers true.
bool TickRunner::KeepDailyWindow(IHostDataDocument* document, bool sampling, const ZEL::Time& now,
                                 const ZEL::Time& from, const ZEL::Time& to) {
    ScheduleTiming& timing = global->Timing();
    if (timing.recordingNow) {
        if (!(to <= now))
            return true;
        // The window closed during a recording. The host's report of the stop may already have restarted
        // the schedule, or stopped it on a failure it has shown; a stopped schedule is neither restarted
        // nor its pod asked again.
        if (sampling) {
            document->StopSampling();
            if (PanelWindow* panel = PanelOf()) {
                panel->SetProgress(0);
                panel->UpdateStatus(-1.0, 0.0, 0.0, true, false);
            }
            if (global->IsRunning())
                global->Restart();
        }
        // Asked again because Restart leaves the schedule stopped when the hardware could not be
        // switched off.
        if (global->IsRunning()) {
            global->HwTxOffAndWait(document, false);
            global->HwPrepare(document);
        }
        timing.recordingNow = false;
        return false;
    }
    if (from > now) {
        // With a wait of 3600 seconds and 900 left the bar shows 75. It shows at least 1, also
        // when the wait is not positive and the share is taken as 0.
        const double countdown = std::ceil(from - now);
        const double wait = from - timing.waitBegin;
        int percent = wait > 0 ? PercentOf(wait - countdown, wait) : 0;
        percent = std::max(percent, 1);
        if (PanelWindow* panel = PanelOf()) {
            panel->SetProgress(percent);
            panel->UpdateStatus(countdown, timing.elapsedSeconds, timing.recordSeconds, true, true);
        }
        awayFromWindow_ = true;
        return false;
    }
    if (to <= now) {
        // Holds when the next condition fails: the window is then looked for on the date of now.
        timing.windowStart = now;
        if (from < now && to - from < SecondsPerDay && dayCount < timing.days) {
            // The next day's window, counted from this one's date: a window that ends after midnight moves
            // to the evening of the day it ended on.
            timing.windowStart = from;
            timing.windowStart += SecondsPerDay;
            // Each closed window uses up one day: with days 3 the third closing stops the
            // schedule. A window several days old moves on by one day per tick, and every day
            // passed over is counted.
            ++dayCount;
            if (dayCount == timing.days)
                global->Stop(0);
        }
        awayFromWindow_ = true;
        return false;
    }
    // A new day's window has opened: the day records the same rounds as the first. Its first recording is
    // due at once, for its whole time, in the first document of the rotation, and the recording cycles
    // start from now.
    if (awayFromWindow_) {
        // The countdown restarts at zero, not below the lead time, so the switching steps still
        // run before the recording starts.
        timing.countdownSeconds = 0.0;
        timing.endTime = now;
        timing.endTime += timing.recordSeconds;
        switchSeconds = 0.0;
        switchSecondsToDeduct = 0.0;
        // These are the bounds of the recording cycle held by the global object, not the daily
        // window in the timing. Both move to now with their distance unchanged.
        const double span = global->WindowEnd().LocalValue() - global->WindowStart().LocalValue();
        ZEL::Time end = now;
        end += span;
        global->SetWindowStart(now);
        global->SetWindowEnd(end);
        // A current transmitter of -1 puts the rotation back before its first entry.
        global->SetState(global->IsRunning(), -1);
        awayFromWindow_ = false;
    }
    return true;
}

// An early exit before the countdown is lowered leaves the countdown where it was, so a tick
// without a panel, a usable slot or hardware costs the schedule no time.
HRESULT TickRunner::Tick() {
    VexilHoroGlobal& g = *global;
    ScheduleTiming& timing = g.Timing();
    if (!PanelOf())
        return E_FAIL;
    const int slotIndex = g.NextTx();
    if (slotIndex < 0 || slotIndex >= static_cast<int>(g.DocSlots().size()))
        return E_FAIL;
    const DocSlot& slot = g.DocSlots()[slotIndex];
    if (!slot.used || !slot.document)
        return E_FAIL;
    IHostDataDocument* document = slot.document;
    ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(document);
    if (!hardware)
        return E_FAIL;
    // Taken once for the window check and the switching; TryStart asks the hardware again, because
    // switching can take a while.
    const bool sampling = HardwareIsSampling(*hardware.Get());
    const ZEL::Time now = ZEL::Time::Now();
    const double lead = LeadSeconds();

    // Without a daily window, a schedule for some days ends when they have passed since its start.
    if (!timing.useFromTo && timing.days != EveryDayCount && !(now < DaysEnd())) {
        g.Stop(0);
        return E_FAIL;
    }

    ZEL::Time from, to;
    if (timing.useFromTo) {
        DailyWindow(now, from, to);
        if (!KeepDailyWindow(document, sampling, now, from, to))
            return E_FAIL;
    }

    // The floor lies one second below the negative lead time. With a lead of 5 the countdown rests
    // at -6, which keeps the start condition below -5 true on each tick until a start succeeds or
    // the recording is skipped.
    timing.countdownSeconds = std::max(timing.countdownSeconds - 1.0, -(lead + 1.0));

    if (timing.recordingNow) {
        timing.elapsedSeconds += 1.0;
        // The recording's transmitter answers through the pod of the document that holds it, which is
        // not the next document's when several documents take turns.
        IHostDataDocument* podDocument = podClaim_ ? podClaim_ : document;
        // Transmitter numbers are 1-based, while the hardware calls take 0-based ones.
        const int current = g.CurrentTxNumber() - 1;
        if (!g.HwReadTxStatus(podDocument, current, &now)) {
            CommentCommError(podDocument, 1);
            return E_FAIL;
        }
        if (PanelWindow* panel = PanelOf())
            panel->RefreshTxBattery(current);
    }

    // Runs before the next transmitter's status is looked at, because its readings are what makes
    // that status known.
    if (!SwitchTransmitter(sampling, document, now))
        return E_FAIL;

    // Worked out after the switching, as a time-out there moves the rotation on. It also leaves a
    // countdown of zero or more, so this tick does not start the old recording.
    const int next = g.NextTxNumber() - 1;
    const bool unknown = g.TxStatusIsUnknown(next);
    // The documents time their recording's comments from the state they were last given, so a
    // recording keeps it current even while the next transmitter has not been read.
    if (!unknown || timing.recordingNow)
        g.RefreshState();

    // With autosave on, a start waits for the ready flag, which the previous start cleared; with
    // autosave off the flag has no say.
    const bool allowed = timing.armed && !(g.Autosave() && !g.AutosaveReady());
    // A critical battery passes this test although TryStart refuses it: that is how the tick gets
    // to SkipUnusableRecording. Any other refusal changes no timing, and the next tick tries
    // again.
    if (timing.countdownSeconds < -lead && allowed && !g.MonitorMode() && !unknown &&
        (g.HwCheckReady(document) || g.TxStatusIsCritical(next))) {
        double length = timing.recordSeconds;
        const HRESULT hr = TryStart(slotIndex, sampling, now, to, length);
        SkipUnusableRecording(document);
        if (hr == S_OK) {
            timing.plannedSeconds = length;
            // Set before planning, because PlanNextRecording keeps this value within a round and
            // adds to it when it works out the planned end.
            timing.countdownSeconds = length;
            timing.elapsedSeconds = 0.0;
            // From here the transmitter just started is the current one and the next one is
            // already chosen, so code that runs during the recording must ask for the current
            // number.
            PlanNextRecording(length);
            switchSeconds = 0.0;
            timing.recordingNow = true;
            g.SetAutosaveReady(false);
        }
    }

    ShowProgress(now, from, to);
    return S_OK;
}

// The length is written only after all checks have passed; on a refusal the caller's value stays.
HRESULT TickRunner::TryStart(int slotIndex, bool sampling, const ZEL::Time& now, const ZEL::Time& to,
                             double& length) {
    VexilHoroGlobal& g = *global;
    const ScheduleTiming& timing = g.Timing();
    const DocSlot& slot = g.DocSlots()[slotIndex];
    IHostDataDocument* document = slot.document;
    if (sampling || g.TxStatusIsCritical(g.NextTxNumber() - 1))
        return E_FAIL;
    ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(document);
    if (!hardware || HardwareIsSampling(*hardware.Get()) || samplingFailed)
        return E_FAIL;
    VARIANT_BOOL found = 0;
    BSTR reason = nullptr;
    const HRESULT foundResult = hardware->IsHardwareFound(0, &found, &reason);
    // The reason text is the caller's to free, whatever the result; freeing null does nothing.
    SysFreeString(reason);
    if (!FlagIsSet(foundResult, found))
        return E_FAIL;
    VARIANT_BOOL canStart = 0;
    const HRESULT canResult = hardware->CanStartSampling(0, &canStart);
    if (!FlagIsSet(canResult, canStart))
        return E_FAIL;

    // Cut to what is left of the window and of the recording's planned time, whichever ends first.
    double cut = timing.recordSeconds;
    if (timing.useFromTo)
        cut = std::ceil(to - now);
    if (timing.forceEndTime)
        cut = std::min(cut, std::ceil(timing.endTime - now));
    // The recording time is only ever shortened. For 600 seconds planned and 240.3 left of the
    // window the length is 241; with 3600 left it stays 600. When nothing is left, one second is
    // still recorded.
    const double least = std::max(cut, 1.0);
    length = timing.recordSeconds <= least ? timing.recordSeconds : least;

    const HRESULT hr = document->StartSampling(length);
    g.SetRecordedDocument(document);
    BringToFront(slot.view);
    return hr;
}

void TickRunner::ShowProgress(const ZEL::Time& now, const ZEL::Time& from, const ZEL::Time& to) {
    VexilHoroGlobal& g = *global;
    ScheduleTiming& timing = g.Timing();
    // Checked again because the steps before may have changed the proxy or its panel since the
    // start of the tick.
    if (!g.HasPanel())
        return;
    int percent = PercentOf(timing.elapsedSeconds, timing.recordSeconds);
    if (percent == 0 && timing.elapsedSeconds > 0)
        percent = 1;
    // Once the recording time is over the bar shows the idle gap instead: with a gap of 300 and a
    // countdown of 75 it stands at 75.
    if (timing.elapsedSeconds >= timing.recordSeconds)
        percent = timing.gapSeconds > 0
                      ? PercentOf(timing.gapSeconds - timing.countdownSeconds, timing.gapSeconds)
                      : 100;
    // The countdown has run out and the pod is being switched: nothing is under way to show.
    if (!timing.recordingNow && timing.countdownSeconds < 0)
        percent = 0;
    double elapsed = timing.elapsedSeconds;
    double recording = timing.recordSeconds;
    BlankCriticalProgress(percent, elapsed, recording);
    PanelWindow* panel = PanelOf();
    panel->SetProgress(percent);
    // A recording due after today's window waits for the same window tomorrow.
    if (timing.useFromTo && timing.countdownSeconds > to - now) {
        // This changes the countdown itself, not just its display. At 16:50, with a window of
        // 08:00 to 17:00, a countdown of 900 exceeds the 600 seconds left and becomes 54600, the
        // time until 08:00.
        ZEL::Time tomorrow = from;
        tomorrow += SecondsPerDay;
        timing.countdownSeconds = std::ceil(tomorrow - now);
    }
    panel->UpdateStatus(timing.countdownSeconds, elapsed, recording, timing.useFromTo, false);
}

// The countdown picks the work. With a lead of 5, values between -5 and 0 switch the old
// transmitter off, and values below -5 claim the pod and select, read and wake the next one.
// Otherwise the answer is true with nothing done.
bool TickRunner::SwitchTransmitter(bool sampling, IHostDataDocument* document, const ZEL::Time& now) {
    VexilHoroGlobal& g = *global;
    ScheduleTiming& timing = g.Timing();
    const double countdown = timing.countdownSeconds;
    const double lead = LeadSeconds();
    const bool idle = !timing.recordingNow && timing.armed && !sampling && !g.MonitorMode();
    auto failed = [&](int step) {
        CommentCommError(document, step);
        return false;
    };

    if (idle && -lead < countdown && countdown < 0) {
        if (!g.HwTxOffAndWait(document, g.TxAlwaysActive()))
            return failed(2);
    }
    // While another document owns the pod the switching counters do not rise, so waiting for it
    // uses up none of the time limit.
    if (!idle || !(countdown < -lead) || !IsPodOwnerOrFree(document))
        return true;

    // The first counter times this one switch and starts again for each recording; the second adds
    // up over the round, to be taken off the gap.
    switchSeconds += 1.0;
    switchSecondsToDeduct += 1.0;
    ClaimPod(document);
    if (!g.HwRemoteHigh(document))
        return failed(3);
    const int next = g.NextTxNumber() - 1;
    if (!g.HwSelectTx(document, next))
        return failed(4);
    if (!g.HwReadTxStatus(document, next, &now))
        return failed(5);
    if (!g.TxStatusIsUnknown(next)) {
        if (PanelWindow* panel = PanelOf())
            panel->RefreshTxBattery(next);
        HwTypeProxyBase& proxy = g.Proxy();
        proxy.CountReadyReading(document);
        if (!g.HwReadTxStatus(document, next, &now))
            return failed(6);
        proxy.CountReadyReading(document);
        if (!g.HwReadTxStatus(document, next, &now))
            return failed(7);
        proxy.CountReadyReading(document);
        // The counter is 1 on the first pass, so waking comes at 20, 40 and so on, not at once. An
        // always active transmitter is switched off before it is switched on again.
        if (std::fmod(switchSeconds, WakeEverySeconds) < 1.0 && !g.HwCheckReady(document)) {
            if (g.TxAlwaysActive() && !g.HwTxOffAndWait(document, false))
                return failed(8);
            if (!g.HwTxOn(document))
                return failed(9);
        }
    }

    double limit = SwitchLimitSeconds;
    // A forced end does not wait for the switching, so the limit shrinks to what the recording can
    // lose: 60 seconds with a lead of 5 allow 55.
    if (timing.forceEndTime)
        limit = std::min(SwitchLimitSeconds, timing.recordSeconds - lead);
    if (switchSeconds > limit) {
        ZEL::OFormatStringStream text(ModuleText(NoResponseText));
        text << g.NextTxNumber() << MomentText(ZEL::Time::Now());
        Comment(document, text.str());
        // A time-out is no failure of the schedule: the recording is dropped, the status is marked
        // invalid so that an old reading is not relied on, and the rotation goes on. The countdown
        // must be zero before planning, which keeps it within a round.
        timing.countdownSeconds = 0.0;
        timing.elapsedSeconds = 0.0;
        g.HwSetTxStatusValid(next, false, ZEL::Time());
        if (g.HasPanel())
            PanelOf()->RefreshTxBattery(next);
        PlanNextRecording(0.0);
        switchSeconds = 0.0;
        ReleasePod();
    }
    return true;
}

// The length is that of the recording just started, or 0 when one was skipped.
void TickRunner::PlanNextRecording(double length) {
    VexilHoroGlobal& g = *global;
    ScheduleTiming& timing = g.Timing();
    // The argument selects the interface method with its HRESULT, not the overload that answers a
    // bool.
    if (g.AdvanceTx(0) == S_OK) {
        // A whole round has been recorded: the idle gap follows. The seconds spent switching have delayed
        // the round's recordings and come off the gap, unless the forced end has already taken them off
        // the recordings.
        const double deduct = timing.forceEndTime ? 0.0 : switchSecondsToDeduct;
        // A recording of 60 seconds, a gap of 300 and 20 seconds of switching give 340. When
        // switching took as long as the gap or longer, only the recording itself is waited for.
        timing.countdownSeconds =
            timing.gapSeconds > deduct ? length + timing.gapSeconds - deduct : length;
        const ZEL::Time now = ZEL::Time::Now();
        // The next round starts no later than the end of the current cycle, but never before the
        // recording just started is over.
        if (g.WindowEnd() < now + timing.countdownSeconds)
            timing.countdownSeconds = std::max(length, std::ceil(g.WindowEnd() - now));
        const double span = g.WindowEnd().LocalValue() - g.WindowStart().LocalValue();
        ZEL::Time start = now;
        start += timing.countdownSeconds;
        ZEL::Time end = start;
        end += span;
        g.SetWindowStart(start);
        g.SetWindowEnd(end);
        switchSecondsToDeduct = 0.0;
        g.RefreshState();
    }
    // The next recording's planned time: from when its countdown ends, for the recording time.
    timing.endTime = ZEL::Time::Now();
    // A countdown of 340 and a recording time of 60 put the planned end 400 seconds from now.
    // TryStart cuts to it when the end is forced.
    timing.endTime += timing.countdownSeconds + timing.recordSeconds;
}

void TickRunner::SkipUnusableRecording(IHostDataDocument* document) {
    VexilHoroGlobal& g = *global;
    const bool critical = g.TxStatusIsCritical(g.NextTxNumber() - 1);
    if (!critical && !samplingFailed)
        return;
    g.Timing().countdownSeconds = 0.0;
    g.Timing().elapsedSeconds = 0.0;
    const ZEL::String moment = MomentText(ZEL::Time::Now());
    if (samplingFailed) {
        ZEL::OFormatStringStream text(ModuleText(CannotSampleText));
        text << moment;
        Comment(document, text.str());
    }
    // Both comments are written before planning, because the transmitter number they name changes
    // when the rotation moves on.
    if (g.HwKind() == HwPod && critical) {
        ZEL::OFormatStringStream text(ModuleText(BatteryCriticalText));
        text << g.NextTxNumber() << moment;
        Comment(document, text.str());
    }
    PlanNextRecording(0.0);
    switchSeconds = 0.0;
    ReleasePod();
}

// Works on the caller's display values only; the timing keeps its own.
void TickRunner::BlankCriticalProgress(int& percent, double& elapsed, double& recording) {
    VexilHoroGlobal& g = *global;
    if (g.CurrentTx() >= 0 && g.TxStatusIsCritical(g.CurrentTxNumber() - 1)) {
        percent = 0;
        elapsed = 0.0;
        recording = 0.0;
    }
}

} // namespace VexilHorolan
