// The global object's path to the hardware-type proxy, and the stop after a hardware failure.
#include "schedule/HwTypeProxyBase.h"
#include "schedule/JNHoroPodProxy.h"
#include "schedule/KMStimProxy.h"
#include "schedule/ModuleBox.h"
#include "schedule/PanelWindow.h"
#include "utility/Clock.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

namespace {
constexpr UINT FailureCaption = 195;
constexpr UINT FailureText = 196;
// How long a transmitter is switched off and polled, and how many not-ready answers end it early.
constexpr unsigned long long SwitchOffMilliseconds = 1000;
constexpr int NotReadyLimit = 5;

unsigned long long TickCount() {
    ZEL::ClockValue value;
    ZEL::ReadClock(ZEL::ClockReading::TickCount, value);
    return value.count;
}
} // namespace

void VexilHoroGlobal::SetHwTypeJNPod(HwTypeRecords& records) {
    ReplaceProxy(new JNHoroPodProxy(this, &records));
}

void VexilHoroGlobal::SetHwTypeKMStim(HwTypeRecords& records) {
    ReplaceProxy(new KMStimProxy(this, &records));
}

// -1 says that the proxy could not answer, 0 that there is no hardware. Callers test for more than
// zero, so both mean that there is nothing to drive.
int VexilHoroGlobal::GetHardwareCount(IHostDataDocument* document) {
    int count = 0;
    return hwProxy->GetHardwareCount(document, count) ? count : -1;
}

// The proxy's return value is not looked at: if it writes no status, the caller gets TxNone.
int VexilHoroGlobal::GetTxStatus(int tx) {
    int status = TxNone;
    hwProxy->GetTxStatus(tx, status);
    return status;
}

int VexilHoroGlobal::GetTxLatchedStatus(int tx) {
    int status = TxNone;
    hwProxy->GetTxLatchedStatus(tx, status);
    return status;
}

// A failed call gives a default time, whatever the proxy may have written to the local one.
ZEL::Time VexilHoroGlobal::GetTxStatusTime(int tx) {
    ZEL::Time time;
    return hwProxy->GetTxStatusTime(tx, time) ? time : ZEL::Time();
}

double VexilHoroGlobal::GetVoltageLimit(IHostDataDocument* document, int which) {
    double volts = 0.0;
    return hwProxy->GetVoltageLimit(document, which, volts) ? volts : 0.0;
}

bool VexilHoroGlobal::HwCheckReady(IHostDataDocument* document) {
    bool ready = false;
    return hwProxy->ReadyToRecord(document, ready);
}

bool VexilHoroGlobal::HwIsPodReady() {
    bool ready = false;
    return hwProxy->IsPodReady(ready);
}

// Only S_OK counts as open; S_FALSE, though a success code, does not.
bool VexilHoroGlobal::HasPanel() {
    VARIANT_BOOL open = 0;
    return hwProxy->IsPanelOpen(0, &open) == S_OK;
}

void VexilHoroGlobal::FailureStop() {
    // The schedule is marked as stopped first, so a further failure in Guarded or HwSelectTx
    // during the clean-up finds running false. The message comes last, when the documents, the
    // panel and the host commands are already settled.
    SetState(false, currentTx);
    StopAllDocuments();
    if (HasPanel())
        GetPanel()->ResetStatus();
    MarkHostCommands(false);
    ShowModuleBox(FailureCaption, FailureText, MB_OK | MB_ICONERROR);
}

// True means that the caller may go on: the operation worked, there was nothing to operate on, or
// it failed where that is tolerated. False means that FailureStop has already stopped the schedule
// and told the user, so callers just return.
bool VexilHoroGlobal::Guarded(IHostDataDocument* document, bool stopOutsideSchedule,
                              bool (HwTypeProxyBase::*operation)(IHostDataDocument*)) {
    if (!document || GetHardwareCount(document) <= 0)
        return true;
    if ((hwProxy.get()->*operation)(document))
        return true;
    if (!stopOutsideSchedule && !running)
        return true;
    FailureStop();
    return false;
}

bool VexilHoroGlobal::HwPrepare(IHostDataDocument* document) {
    return Guarded(document, false, &HwTypeProxyBase::Attach);
}

bool VexilHoroGlobal::HwRemoteLow(IHostDataDocument* document) {
    return Guarded(document, false, &HwTypeProxyBase::RemoteLow);
}

bool VexilHoroGlobal::HwRemoteHigh(IHostDataDocument* document) {
    return Guarded(document, false, &HwTypeProxyBase::RemoteHigh);
}

// The one wrapper here that passes true: a transmitter that cannot be switched on is reported even
// when no schedule runs.
bool VexilHoroGlobal::HwTxOn(IHostDataDocument* document) {
    return Guarded(document, true, &HwTypeProxyBase::TxOn);
}

// Follows the rule of Guarded, but SelectTx takes a second argument and does not fit its operation
// pointer. The proxy is called only once a document with hardware is known, and its failure counts
// only while the schedule runs.
bool VexilHoroGlobal::HwSelectTx(IHostDataDocument* document, int tx) {
    if (!document || GetHardwareCount(document) <= 0 || hwProxy->SelectTx(document, tx) || !running)
        return true;
    FailureStop();
    return false;
}

bool VexilHoroGlobal::HwReadTxStatus(IHostDataDocument* document, int tx, const ZEL::Time* now) {
    // Only HwPod hardware is read; other kinds pass as good. A failed read stops the schedule even
    // when it is not running, unlike in HwSelectTx.
    if (!document || hwKind != HwPod || GetHardwareCount(document) <= 0 ||
        (now ? hwProxy->ReadTxStatusAt(document, tx, *now) : hwProxy->ReadTxStatus(document, tx)))
        return true;
    FailureStop();
    return false;
}

// True does not prove that the transmitter is off, only that no call failed before the polling
// ended. A negative currentTx, as set right after a start, means that there is none to switch off.
bool VexilHoroGlobal::HwTxOffAndWait(IHostDataDocument* document, bool alwaysActive) {
    if (alwaysActive || !document || GetHardwareCount(document) <= 0 || currentTx < 0)
        return true;
    // CurrentTxNumber counts from 1 and gives 0 for none, so this is the number held in txList, or
    // -1. For hardware other than HwPod it is -1, but HwReadTxStatus then returns before using it.
    const int tx = CurrentTxNumber() - 1;
    if (!HwReadTxStatus(document, tx))
        return false;
    const unsigned long long start = TickCount();
    int notReady = 0;
    // Each pass sends the switch-off again and reads the status anew, until one of the two limits
    // is met or a call fails.
    for (;;) {
        const unsigned long long now = TickCount();
        if (!hwProxy->TxOff(document)) {
            FailureStop();
            return false;
        }
        if (!HwReadTxStatus(document, tx))
            return false;
        // A ready answer sets the count back to 0, so only answers in a row add up. The test is
        // greater than the limit of 5, so the sixth one in a row ends the polling.
        if (HwIsPodReady())
            notReady = 0;
        else if (++notReady > NotReadyLimit)
            return true;
        // now was read at the top of the pass, so at least one full pass is made. With start at
        // 1000, a pass begun at 1990 leads to another, and one begun at 2005 is the last.
        if (static_cast<DWORD>(now - start) >= SwitchOffMilliseconds)
            return true;
    }
}

bool VexilHoroGlobal::HwSetTxStatusValid(int tx, bool valid, ZEL::Time time) {
    const bool ok = hwProxy->SetTxStatusValid(tx, valid, time);
    // The battery display is refreshed only when the proxy has accepted a valid status.
    if (ok && valid && HasPanel())
        GetPanel()->RefreshTxBattery(tx);
    return ok;
}

void VexilHoroGlobal::HwSetOutputLevel(IHostDataDocument* document, int which, double volts) {
    hwProxy->SetOutputLevel(document, which, volts);
}

} // namespace VexilHorolan
