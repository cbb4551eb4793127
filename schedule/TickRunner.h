// The schedule runner: one step of a running schedule per second of the status panel's timer.
#pragma once

#include "utility/String.h"
#include "utility/Time.h"

#include <windows.h>

#include <limits>

struct IHostDataDocument;

namespace VexilHorolan {

class PanelWindow;
class VexilHoroGlobal;

class TickRunner {
public:
    explicit TickRunner(VexilHoroGlobal* global);

    // S_OK when the tick ran to its progress step, E_FAIL when it left early.
    HRESULT Tick();

    // The current hardware type's lead time before a recording.
    double LeadSeconds();
    // The current proxy's status panel; null when it has none.
    PanelWindow* PanelOf();
    // Writes comment 194 with the step number into the document.
    void CommentCommError(IHostDataDocument* document, int step);
    // Switches the pod towards the next transmitter, timing its readings by now; false when a pod operation
    // failed.
    bool SwitchTransmitter(bool sampling, IHostDataDocument* document, const ZEL::Time& now);
    // Moves the rotation on and plans the countdown to the next recording.
    void PlanNextRecording(double length);
    // Skips the pending recording when the next transmitter's battery is critical or the hardware cannot
    // sample.
    void SkipUnusableRecording(IHostDataDocument* document);
    // All three become 0 when the current transmitter's battery is critical.
    void BlankCriticalProgress(int& percent, double& elapsed, double& recording);

    // The runner's own claim of the pod, given back on stop, time-out, skip and document close.
    void ClaimPod(IHostDataDocument* document);
    void ReleasePod();
    IHostDataDocument* PodClaim() const { return podClaim_; }
    // The counters of a new start; a restart keeps the days already used.
    void Reset(bool keepDays);

    VexilHoroGlobal* global;
    double switchSeconds = 0.0;
    double switchSecondsToDeduct = 0.0;
    int dayCount = 0;
    bool samplingFailed = false;

private:
    // The daily window on the date of the timing's window start, in the zone of now.
    void DailyWindow(const ZEL::Time& now, ZEL::Time& from, ZEL::Time& to);
    // Keeps the daily window; false when the tick ends here.
    bool KeepDailyWindow(IHostDataDocument* document, bool sampling, const ZEL::Time& now,
                         const ZEL::Time& from, const ZEL::Time& to);
    // Starts sampling for the recording time cut to the window or the forced end time; the host's result.
    HRESULT TryStart(int slotIndex, bool sampling, const ZEL::Time& now, const ZEL::Time& to, double& length);
    void ShowProgress(const ZEL::Time& now, const ZEL::Time& from, const ZEL::Time& to);
    void Comment(IHostDataDocument* document, const ZEL::String& text);
    // When a schedule for some days without a daily window ends: that many days after its first start.
    ZEL::Time DaysEnd() const;

    IHostDataDocument* podClaim_ = nullptr;
    // The start of the schedule; a restart keeps it, as it keeps the days used.
    ZEL::Time firstStart_;
    // A tick has found the daily window not open since the last tick inside it.
    bool awayFromWindow_ = false;
    // The daily window as last worked out, without a zone offset, and what it was worked out from: it
    // changes only with the window's date or times.
    struct WorkedOutWindow {
        double date = std::numeric_limits<double>::quiet_NaN();
        double fromTime = 0.0;
        double toTime = 0.0;
        ZEL::Time from;
        ZEL::Time to;
    } window_;
};

// The time of day, a blank and the date of now, as comments name the moment.
ZEL::String MomentText(const ZEL::Time& now);

} // namespace VexilHorolan
