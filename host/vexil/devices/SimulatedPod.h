// A simulated JN Horolan Pod on an input of a recording unit. It answers two registers:
// - register 1, one byte. Read: bit 0 transmitter off, bit 1 REMOTE low, bit 5 ready, bits 6 and 7 the
//   battery code of the selected transmitter once it has reported. Write: bit 0 1 = off, 0 = on; bit 1
//   1 = REMOTE low, 0 = REMOTE high; the other bits are ignored.
// - register 0x98, two bytes high first, written: the selection value of a transmitter, (tx + 1) x 162.8
//   rounded; any other value (0 included) selects none.
// The selected transmitter is ready once it has been on, selected and under REMOTE high for its delay; it
// reports its battery after that delay under REMOTE high, whether it is on or off.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

class SimulatedPod {
public:
    static constexpr int Transmitters = 12;
    static constexpr LONG ControlRegister = 1;
    static constexpr LONG SelectRegister = 0x98;

    enum class Battery { Unknown, Good, Low, Critical };
    struct Transmitter {
        Battery battery = Battery::Good;
        double readyDelay = 2.0; // seconds
        bool neverReady = false;
    };
    struct Faults {
        bool reads = false;  // every register read fails
        bool writes = false; // every register write fails
        bool hidden = false; // the input does not report the pod
    };

    // now gives the host clock (FILETIME units); report takes the pod's state changes for the transcript.
    SimulatedPod(std::function<ULONGLONG()> now, std::function<void(const std::string&)> report);

    HRESULT Read(LONG firstRegister, LONG count, BYTE* bytes);
    HRESULT Write(LONG firstRegister, LONG count, const BYTE* bytes);

    Transmitter& At(int tx) { return transmitters_[static_cast<size_t>(tx)]; }
    Faults& GetFaults() { return faults_; }
    int Selected() const { return selected_; }
    bool IsOn() const { return on_; }
    bool IsRemoteHigh() const { return remoteHigh_; }

    static WORD SelectionValue(int tx);
    static BYTE BatteryBits(Battery battery);

private:
    // The selected transmitter, under REMOTE high, has had its delay: it reports its battery, on or off.
    bool HasReported();
    bool IsReady();
    // The selected transmitter starts its delay again.
    void Restart() { since_ = now_(); }

    std::function<ULONGLONG()> now_;
    std::function<void(const std::string&)> report_;
    std::array<Transmitter, Transmitters> transmitters_{};
    Faults faults_;
    int selected_ = -1;
    bool on_ = false;
    bool remoteHigh_ = false;
    bool reported_ = false; // the selected transmitter has been ready since it was selected
    ULONGLONG since_ = 0;
};
