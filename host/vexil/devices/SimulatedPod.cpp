/*
 * Plays a pod whose answers depend on how long its settings have stood unchanged. Write restarts
 * the delay when the selection, the on bit or the REMOTE bit changes, and Read compares the host
 * clock with that start. Read also changes state: finding the transmitter ready sets reported_,
 * which keeps the battery code visible until the selection changes.
 */
#include "host/vexil/devices/SimulatedPod.h"

namespace {
constexpr HRESULT DeviceFailure = HRESULT_FROM_WIN32(ERROR_GEN_FAILURE);
}

SimulatedPod::SimulatedPod(std::function<ULONGLONG()> now, std::function<void(const std::string&)> report)
    : now_(std::move(now)), report_(std::move(report)) {}

WORD SimulatedPod::SelectionValue(int tx) {
    // Adding 0.5 before the cast rounds to the nearest value: tx 0 gives 163, tx 11 gives 1953.6
    // and so 1954.
    return static_cast<WORD>(static_cast<int>((tx + 1) * 162.8 + 0.5));
}

BYTE SimulatedPod::BatteryBits(Battery battery) {
    switch (battery) {
    case Battery::Good:
        return 0x80;
    case Battery::Low:
        return 0xC0;
    case Battery::Critical:
        return 0x40;
    default:
        return 0;
    }
}

bool SimulatedPod::HasReported() {
    // The selection test comes first because At(-1) would index outside the array.
    if (selected_ < 0 || !remoteHigh_ || At(selected_).neverReady)
        return false;
    double waited = double(now_() - since_) / 1e7;
    return waited + 1e-9 >= At(selected_).readyDelay;
}

bool SimulatedPod::IsReady() {
    if (!on_ || !HasReported())
        return false;
    reported_ = true;
    return true;
}

HRESULT SimulatedPod::Read(LONG firstRegister, LONG count, BYTE* bytes) {
    if (!bytes || firstRegister != ControlRegister || count != 1)
        return E_INVALIDARG;
    if (faults_.reads)
        return DeviceFailure;
    BYTE status = (on_ ? 0 : 0x01) | (remoteHigh_ ? 0 : 0x02);
    // A ready transmitter with a good battery reads 0x20 | 0x80 = 0xA0. Switched off after such a
    // read it gives 0x81, as reported_ keeps the battery code.
    if (IsReady())
        status |= 0x20;
    // A battery test leaves the transmitter off: its battery is known once it has had its delay.
    if (reported_ || HasReported())
        status |= BatteryBits(At(selected_).battery);
    bytes[0] = status;
    return S_OK;
}

HRESULT SimulatedPod::Write(LONG firstRegister, LONG count, const BYTE* bytes) {
    if (!bytes || !((firstRegister == ControlRegister && count == 1) ||
                    (firstRegister == SelectRegister && count == 2)))
        return E_INVALIDARG;
    if (faults_.writes)
        return DeviceFailure;
    if (firstRegister == SelectRegister) {
        WORD value = static_cast<WORD>(bytes[0] << 8 | bytes[1]);
        int selected = -1;
        for (int tx = 0; tx < Transmitters; ++tx)
            if (SelectionValue(tx) == value)
                selected = tx;
        // Selecting the same transmitter again leaves its delay running and its battery code
        // known.
        if (selected != selected_) {
            selected_ = selected;
            reported_ = false;
            Restart();
            report_(selected < 0 ? "select none" : "select Tx " + std::to_string(selected + 1));
        }
        return S_OK;
    }
    bool on = !(bytes[0] & 0x01), remoteHigh = !(bytes[0] & 0x02);
    // Rewriting the same two bits does not restart the delay.
    if (on != on_ || remoteHigh != remoteHigh_)
        Restart();
    if (on != on_)
        report_(on ? "transmitter on" : "transmitter off");
    if (remoteHigh != remoteHigh_)
        report_(remoteHigh ? "remote high" : "remote low");
    on_ = on;
    remoteHigh_ = remoteHigh;
    return S_OK;
}
