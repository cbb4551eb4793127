/*
 * Reads and sets the stimulator's two voltage levels and reports whether it is present and ready.
 * Calls that need the device fetch its interface from the document anew, so no interface is kept
 * between calls. Level and readiness calls first turn away a document while another one owns the
 * pod; detection checks only that the host is not busy and that the control interface exists.
 */
#include "schedule/KMStimProxy.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/HostDevices.h"
#include "schedule/HostDevice.h"
#include "schedule/PodOwner.h"
#include "schedule/ScheduleWindows.h"

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr int StimSubpaneResource = 168;
constexpr int LowerLevel = 1;
constexpr int UpperLevel = 2;
constexpr LONG ReadyState = 2;
// Volts closer than this count as equal: 0.1 + 0.2 differs from 0.3 by about 6e-17 and is not
// written again, while a change of 0.001 is.
constexpr double SameLevel = 1e-9;

// Without the state service, or when its query fails, the host counts as not busy.
bool HostIsBusy() {
    IKYRHostState* state = KYRGetHostStateService();
    SHORT busy = 0;
    return state && SUCCEEDED(state->GetBusy(&busy)) && busy != 0;
}

bool OtherOwner(IHostDataDocument* document) {
    return !IsPodOwnerOrFree(document);
}

} // namespace

KMStimProxy::KMStimProxy(VexilHoroGlobal* globalObject, HwTypeRecords* recordVector)
    : HwTypeProxyBase(globalObject, recordVector) {}

const wchar_t* KMStimProxy::DisplayName() const {
    return L"Pulse Stim";
}

SubpaneWindow* KMStimProxy::NewSubpane(ScheduleWindows& windows, HWND parent, IHoroGlobalSettings* settings) {
    return windows.NewStimSubpane(parent, StimSubpaneResource, *global, settings, records);
}

HRESULT STDMETHODCALLTYPE KMStimProxy::DetectHardware(LONG, IHostDataDocument* document) {
    // Cleared first, so a failed detection does not leave an earlier success standing.
    stimulatorFound = false;
    if (HostIsBusy() || !DeviceInterfaceOf<IHostStimulatorControl>(document))
        return E_FAIL;
    stimulatorFound = true;
    return S_OK;
}

bool KMStimProxy::GetHardwareCount(IHostDataDocument* document, int& count) {
    count = 0;
    // The HRESULT can be dropped because the flag tested next carries the same answer.
    DetectHardware(0, document);
    if (!stimulatorFound)
        return false;
    count = 1;
    return true;
}

bool KMStimProxy::ReadLevel(IHostDataDocument* document, int which, double& volts) {
    volts = 0.0;
    if (OtherOwner(document))
        return false;
    ComRef<IHostStimulatorControl> control = DeviceInterfaceOf<IHostStimulatorControl>(document);
    if (!control)
        return false;
    // Any value but 1 reads the upper level; the public methods let only 1 and 2 through to here.
    const HRESULT hr = which == LowerLevel ? control->GetLowerVolts(&volts) : control->GetUpperVolts(&volts);
    if (FAILED(hr)) {
        volts = 0.0;
        return false;
    }
    return true;
}

HRESULT KMStimProxy::WriteLevel(IHostDataDocument* document, int which, double volts) {
    if (OtherOwner(document))
        return S_OK;
    ComRef<IHostStimulatorControl> control = DeviceInterfaceOf<IHostStimulatorControl>(document);
    if (!control)
        return E_FAIL;
    double current = 0.0;
    ReadLevel(document, which, current);
    if (std::fabs(current - volts) > SameLevel) {
        if (which == LowerLevel)
            control->SetLowerVolts(volts);
        else
            control->SetUpperVolts(volts);
    }
    return S_OK;
}

bool KMStimProxy::GetVoltageLimit(IHostDataDocument* document, int which, double& volts) {
    volts = 0.0;
    return (which == LowerLevel || which == UpperLevel) && ReadLevel(document, which, volts);
}

bool KMStimProxy::ReadyToRecord(IHostDataDocument* document, bool& ready) {
    ready = false;
    if (OtherOwner(document))
        return false;
    ComRef<IHostStimulatorStatus> status = DeviceInterfaceOf<IHostStimulatorStatus>(document);
    if (!status)
        return false;
    // Both start at values that mean not ready; only a hold flag of 0 together with state 2
    // passes.
    SHORT hold = 1;
    LONG state = 0;
    if (FAILED(status->GetHoldFlag(&hold)) || FAILED(status->GetState(&state)) || hold != 0 ||
        state != ReadyState)
        return false;
    ready = true;
    return true;
}

bool KMStimProxy::SetOutputLevel(IHostDataDocument* document, int which, double volts) {
    if (which != LowerLevel && which != UpperLevel)
        return false;
    // Also true when another document owns the pod, since WriteLevel then returns S_OK without
    // touching the device.
    return WriteLevel(document, which, volts) == S_OK;
}

} // namespace VexilHorolan
