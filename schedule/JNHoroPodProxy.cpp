/*
 * Drives the pod through the document's register device and keeps what it last read.
 * DetectHardware fills podInputs, and ReadStatus turns one control byte into readiness,
 * transmitter and battery state. Battery codes are kept twice: the current one, which may be
 * unknown, and the latched one, which is the last known and which CommitStatuses copies back. When
 * OtherOwner holds, register reads and writes are skipped and the operation returns true. SelectTx
 * relies on an earlier detection, while ReadStatus repeats it on each call.
 */
#include "schedule/JNHoroPodProxy.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/HostDevices.h"
#include "schedule/ClassIds.h"
#include "schedule/HostDevice.h"
#include "schedule/PodOwner.h"
#include "schedule/ScheduleWindows.h"

#include <cmath>

namespace VexilHorolan {

namespace {

constexpr int PodPanelResource = 165;
constexpr int PodSubpaneResource = 159;
constexpr LONG ControlRegister = 1;
constexpr LONG SelectionRegister = 0x98;
constexpr BYTE TxOffBit = 0x01;
constexpr BYTE ReadyBit = 0x20;
constexpr BYTE BatteryLowBit = 0x40;
constexpr BYTE BatteryKnownBit = 0x80;
// Control bits of a write: 1 switches the transmitter off, and puts REMOTE low.
constexpr unsigned TxOffControlBit = 0;
constexpr unsigned RemoteBit = 1;
// The control bits the pod takes from a write; the others are always written as 1.
constexpr unsigned ControlBits = 0x03;
constexpr unsigned FixedBits = 0xFC;
// A ready reading counts as ready to record on every fifth one in a row.
constexpr int ReadyReadingsNeeded = 5;

bool HostIsBusy() {
    IKYRHostState* state = KYRGetHostStateService();
    SHORT busy = 0;
    // A missing service or a failed query counts as not busy, so detection goes ahead.
    return state && SUCCEEDED(state->GetBusy(&busy)) && busy != 0;
}

// The two battery bits give four cases: 0x80 is good, 0xC0 low, 0x40 critical, and neither bit
// unknown.
int BatteryStatus(BYTE reading) {
    const bool low = reading & BatteryLowBit;
    const bool known = reading & BatteryKnownBit;
    if (known)
        return low ? TxBatteryLow : TxBatteryGood;
    return low ? TxBatteryCritical : TxUnknown;
}

} // namespace

JNHoroPodProxy::JNHoroPodProxy(VexilHoroGlobal* globalObject, HwTypeRecords* recordVector)
    : HwTypeProxyBase(globalObject, recordVector) {
    for (int tx = 0; tx < PodTransmitterCount; ++tx) {
        status[tx] = TxUnknown;
        statusValid[tx] = false;
        latchedStatus[tx] = TxUnknown;
    }
}

const wchar_t* JNHoroPodProxy::DisplayName() const {
    return L"JN Horolan Pod";
}

PanelWindow* JNHoroPodProxy::NewPanel(ScheduleWindows& windows, HWND parent) {
    return windows.NewPodPanel(parent, *global, PodPanelResource, MsgIdClass<&DocumentCLSID, 1>::Get());
}

SubpaneWindow* JNHoroPodProxy::NewSubpane(ScheduleWindows& windows, HWND parent,
                                          IHoroGlobalSettings* settings) {
    return windows.NewPodSubpane(parent, PodSubpaneResource, *global, settings, records);
}

int JNHoroPodProxy::SelectionValue(int tx) {
    // Adding 0.5 makes the cast round to the nearest integer: tx 0 gives 163 and tx 1 gives 326.
    return static_cast<int>((tx + 1) * 162.8 + 0.5);
}

bool JNHoroPodProxy::OtherOwner(IHostDataDocument* document) {
    return !IsPodOwnerOrFree(document);
}

HRESULT STDMETHODCALLTYPE JNHoroPodProxy::DetectHardware(LONG, IHostDataDocument* document) {
    // Emptied before any check, so a failed detection leaves no inputs from an earlier one.
    podInputs.clear();
    if (!document || HostIsBusy())
        return E_FAIL;
    ComRef<IHostRecordingHardware> hardware = RecordingHardwareOf(document);
    ComRef<IHostRegisterDevice> registers = DeviceInterfaceOf<IHostRegisterDevice>(document);
    if (!hardware || !registers)
        return E_FAIL;
    LONG inputs = 0;
    hardware->GetInputCount(0, &inputs);
    for (LONG input = 0; input < inputs; ++input) {
        HostInputInfo info{};
        info.size = sizeof info;
        if (registers->GetInputInfo(input, 0, &info) == S_OK && info.deviceType == HostPodDeviceType)
            podInputs.push_back(input);
    }
    return S_OK;
}

bool JNHoroPodProxy::GetHardwareCount(IHostDataDocument* document, int& count) {
    // The result can be ignored: a failed detection leaves podInputs empty, which gives a count of
    // 0 and false.
    DetectHardware(0, document);
    count = static_cast<int>(podInputs.size());
    return count > 0;
}

bool JNHoroPodProxy::GetLeadSeconds(double& seconds) {
    seconds = 2.0;
    return true;
}

bool JNHoroPodProxy::GetTxStatus(int tx, int& code) {
    // The range test must come first, because tx indexes the arrays. A stored code is withheld as
    // unknown while its valid flag is off.
    code = !IsTransmitter(tx) ? TxNone : !statusValid[tx] ? TxUnknown : status[tx];
    return true;
}

bool JNHoroPodProxy::GetTxLatchedStatus(int tx, int& code) {
    // The same flag hides the latched code, which nevertheless stays stored for CommitStatuses.
    code = !IsTransmitter(tx) ? TxNone : !statusValid[tx] ? TxUnknown : latchedStatus[tx];
    return true;
}

bool JNHoroPodProxy::GetTxStatusTime(int tx, ZEL::Time& time) {
    if (IsTransmitter(tx) && statusValid[tx]) {
        time = statusTime[tx];
        return true;
    }
    time = ZEL::Time();
    return false;
}

bool JNHoroPodProxy::ReadyToRecord(IHostDataDocument*, bool& ready) {
    // Unlike in the base, the result repeats the answer: not being ready also returns false.
    ready = switched;
    return switched;
}

bool JNHoroPodProxy::IsPodReady(bool& ready) {
    ready = podReady && txOn;
    return ready;
}

bool JNHoroPodProxy::Attach(IHostDataDocument* document) {
    if (OtherOwner(document))
        return true;
    // Cleared before the device is looked up, so a failed attach also leaves the pod reported as
    // not ready.
    switched = podReady = txOn = false;
    ComRef<IHostRegisterDevice> registers = DeviceInterfaceOf<IHostRegisterDevice>(document);
    if (!registers)
        return false;
    const BYTE none[2] = {0, 0};
    return registers->WriteRegisters(PodInput(), 0, SelectionRegister, 2, none) == S_OK;
}

// Changes one control bit by reading the register, replacing that bit and writing the byte back,
// so the other control bit keeps its state. Clearing bit 1 with 0x23 read: the mask is 0x02, 0x21
// is kept, and the fixed bits make it 0xFD.
HRESULT JNHoroPodProxy::WriteControl(IHostDataDocument* document, unsigned bit, bool set) {
    ComRef<IHostRegisterDevice> registers = DeviceInterfaceOf<IHostRegisterDevice>(document);
    if (!registers)
        return E_FAIL;
    BYTE old = 0;
    if (registers->ReadRegisters(PodInput(), 0, ControlRegister, 1, &old) != S_OK)
        return E_FAIL;
    const unsigned mask = (1u << bit) & ControlBits;
    const unsigned values = set ? mask : 0;
    const BYTE written = static_cast<BYTE>(values | (old & ~mask & 0xFF) | FixedBits);
    return registers->WriteRegisters(PodInput(), 0, ControlRegister, 1, &written);
}

bool JNHoroPodProxy::RemoteLow(IHostDataDocument* document) {
    // The || stops before WriteControl when OtherOwner is true, so no register is touched. Low is
    // the set bit and high the cleared one.
    return OtherOwner(document) || WriteControl(document, RemoteBit, true) == S_OK;
}

bool JNHoroPodProxy::RemoteHigh(IHostDataDocument* document) {
    return OtherOwner(document) || WriteControl(document, RemoteBit, false) == S_OK;
}

bool JNHoroPodProxy::TxOff(IHostDataDocument* document) {
    return OtherOwner(document) || WriteControl(document, TxOffControlBit, true) == S_OK;
}

bool JNHoroPodProxy::TxOn(IHostDataDocument* document) {
    return OtherOwner(document) || WriteControl(document, TxOffControlBit, false) == S_OK;
}

bool JNHoroPodProxy::SetSwitched(bool value) {
    switched = value;
    return true;
}

// Lets switched stand only on the fifth ready reading in a row. The first four raise readyCount to
// 4 and turn switched off again; the fifth resets the count and leaves switched on. A reading that
// is not ready restarts the count. It must follow a status read, which sets switched afresh.
bool JNHoroPodProxy::CountReadyReading(IHostDataDocument* document) {
    if (OtherOwner(document))
        return true;
    if (!switched) {
        readyCount = 0;
        return true;
    }
    if (readyCount + 1 >= ReadyReadingsNeeded) {
        readyCount = 0;
        return true;
    }
    ++readyCount;
    switched = false;
    return true;
}

bool JNHoroPodProxy::SelectTx(IHostDataDocument* document, int tx) {
    if (!document || OtherOwner(document))
        return true;
    // Nothing can be selected outside the pod's transmitters or without a pod input.
    if (!IsTransmitter(tx) || podInputs.empty())
        return true;
    ComRef<IHostRegisterDevice> registers = DeviceInterfaceOf<IHostRegisterDevice>(document);
    if (!registers)
        return false;
    const int value = SelectionValue(tx);
    // The high byte goes first: 326 is 0x0146 and is written as 0x01, 0x46.
    const BYTE bytes[2] = {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value & 0xFF)};
    return registers->WriteRegisters(PodInput(), 0, SelectionRegister, 2, bytes) == S_OK;
}

bool JNHoroPodProxy::ReadTxStatus(IHostDataDocument* document, int tx) {
    return ReadStatus(document, tx, nullptr);
}

bool JNHoroPodProxy::ReadTxStatusAt(IHostDataDocument* document, int tx, const ZEL::Time& now) {
    return ReadStatus(document, tx, &now);
}

bool JNHoroPodProxy::ReadStatus(IHostDataDocument* document, int tx, const ZEL::Time* now) {
    // A busy host leaves podInputs empty, so the call then returns true with the stored state
    // unchanged; true does not prove that a new reading was taken.
    DetectHardware(0, document);
    if (!document || OtherOwner(document) || podInputs.empty())
        return true;
    ComRef<IHostRegisterDevice> registers = DeviceInterfaceOf<IHostRegisterDevice>(document);
    if (!registers)
        return false;
    BYTE reading = 0;
    if (registers->ReadRegisters(PodInput(), 0, ControlRegister, 1, &reading) != S_OK)
        return false;
    // These flags concern the pod as a whole and are updated even when tx is out of range. A
    // reading of 0xA0 means ready, transmitter on and battery good.
    podReady = reading & ReadyBit;
    txOn = !(reading & TxOffBit);
    switched = podReady && txOn;
    if (!IsTransmitter(tx))
        return true;
    status[tx] = BatteryStatus(reading);
    // One time serves both the current and the latched entry, so they agree for the same reading.
    const ZEL::Time read = now ? *now : ZEL::Time::Now();
    SetTxStatusValid(tx, true, read);
    // An unknown reading replaces the current code but not the latched one, so the last known code
    // and its time survive.
    if (status[tx] != TxUnknown) {
        latchedStatus[tx] = status[tx];
        latchedTime[tx] = read;
    }
    return true;
}

bool JNHoroPodProxy::SetTxStatusValid(int tx, bool valid, ZEL::Time time) {
    if (!IsTransmitter(tx))
        return false;
    statusValid[tx] = valid;
    // Invalidating leaves the old time stored; GetTxStatusTime withholds it while the flag is off.
    if (valid)
        statusTime[tx] = time;
    return true;
}

bool JNHoroPodProxy::CommitStatuses() {
    for (int tx = 0; tx < PodTransmitterCount; ++tx) {
        // After a good reading followed by an unknown one, this turns the status from 1 back to 2
        // with the time of the good reading. statusValid is not changed, so an invalidated
        // transmitter still reads as unknown.
        if (latchedStatus[tx] != TxUnknown) {
            status[tx] = latchedStatus[tx];
            statusTime[tx] = latchedTime[tx];
        }
    }
    return true;
}

} // namespace VexilHorolan
