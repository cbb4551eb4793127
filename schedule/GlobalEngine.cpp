// The global object's engine, and its reactions to recordings that end and to hardware that changes.
#include "schedule/HwTypeProxyBase.h"
#include "schedule/PanelWindow.h"
#include "schedule/TickRunner.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

// The result of StartSchedule is dropped, so S_OK does not prove that the schedule runs: the user
// may have cancelled at the daily window.
HRESULT STDMETHODCALLTYPE VexilHoroGlobal::Start(LONG) {
    KYRGuarded(S_OK, [&] {
        autosaveReady = true;
        return StartSchedule(true);
    });
    return S_OK;
}

// Works on a stopped schedule too: the switch-off is skipped, but the runner, the state and the
// host commands are still reset.
HRESULT STDMETHODCALLTYPE VexilHoroGlobal::Stop(LONG) {
    KYRGuarded(S_OK, [&] {
        autosaveReady = true;
        return StartSchedule(false);
    });
    return S_OK;
}

// E_FAIL here is not an error. S_OK says that the step landed on the last transmitter of the
// rotation, E_FAIL that it did not. The step also clears the flag that OnSamplingStatusEvent sets.
HRESULT STDMETHODCALLTYPE VexilHoroGlobal::AdvanceTx(LONG) {
    return KYRGuarded(E_FAIL, [&] {
        runner->samplingFailed = false;
        return AdvanceTx() ? S_OK : E_FAIL;
    });
}

// Unlike Start, this passes restart as true, so SettleDailyStart asks the user nothing.
void VexilHoroGlobal::Restart() {
    autosaveReady = true;
    StartOrStop(true, true);
}

void VexilHoroGlobal::RedetectHardware() {
    if (recordedDocument)
        hwProxy->DetectHardware(0, recordedDocument);
}

void VexilHoroGlobal::RefreshPanelState(LONG) {
    if (!HasPanel() || !showPanel)
        return;
    PanelWindow* panel = GetPanel();
    if (running)
        panel->ShowRunning();
    else
        panel->ShowStopped();
    panel->InvalidatePanelWindow(true);
}

void VexilHoroGlobal::OnRecordingStopped(LONG value) {
    // Stays false while the stop is handled. The early returns below leave it false: either there
    // is no recorded document, or FailureStop has already run.
    timing.armed = false;
    if (!recordedDocument)
        return;
    // StartOrStop sets stopping_ around its own StopAllDocuments, so a recording ended by that
    // stop is not taken for one the schedule should follow up.
    const bool goesOn = running && !stopping_;
    if (goesOn) {
        if (monitorMode) {
            if (HasPanel())
                GetPanel()->OnScheduleStopped();
        } else {
            if (!HwTxOffAndWait(recordedDocument, txAlwaysActive))
                return;
            StopAllDocuments();
        }
    }
    timing.recordingNow = false;
    // Needed besides the call above, which monitor mode and a stopped schedule do not reach.
    if (!HwTxOffAndWait(recordedDocument, txAlwaysActive))
        return;
    if (goesOn) {
        // Cut short means ended before the length the recording was started with.
        if (EndedShort(timing.plannedSeconds, timing.elapsedSeconds)) {
            // Cut short: the schedule starts afresh, keeping its days.
            bool stopped = true;
            // stopped begins as true, so a panel that gives no answer does not cause a restart.
            if (HasPanel())
                GetPanel()->IsStopped(stopped);
            if (HasPanel() && !stopped && !monitorMode)
                Restart();
            timing.elapsedSeconds = 0.0;
        } else if (HasPanel()) {
            GetPanel()->OnScheduleStarted();
        }
    }
    RefreshPanelState(value);
    timing.armed = true;
}

} // namespace VexilHorolan
