// The device behind a document's recording hardware: its inputs, a pod on any of them, and the
// stimulator output once one is attached. One object per document, so its address identifies the device.
#pragma once

#include "framework/interfaces/HostDevices.h"
#include "utility/ComObject.h"
#include "host/vexil/devices/SimulatedPod.h"
#include "host/vexil/devices/SimulatedStimulator.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class RecordingUnit final
    : public ZEL::HeapObject<IHostRegisterDevice, IHostStimulatorControl, IHostStimulatorStatus> {
public:
    static constexpr LONG Inputs = 4;

    // now gives the host clock; report(device, text) takes the devices' state changes.
    RecordingUnit(std::function<ULONGLONG()> now,
                  std::function<void(const char*, const std::string&)> report);

    // A new pod on the input, in place of one there; null for an input the unit does not have.
    SimulatedPod* AttachPod(LONG input);
    SimulatedPod* PodAt(LONG input);
    // The first pod on the unit, or null.
    SimulatedPod* FirstPod();
    SimulatedStimulator& AttachStimulator();
    SimulatedStimulator* Stimulator() { return stimulator_.get(); }

    HRESULT STDMETHODCALLTYPE GetInputInfo(LONG input, LONG reserved, HostInputInfo* info) override;
    HRESULT STDMETHODCALLTYPE WriteRegisters(LONG input, LONG reserved, LONG firstRegister, LONG count,
                                             const BYTE* bytes) override;
    HRESULT STDMETHODCALLTYPE ReadRegisters(LONG input, LONG reserved, LONG firstRegister, LONG count,
                                            BYTE* bytes) override;

    HRESULT STDMETHODCALLTYPE SetLowerVolts(double volts) override;
    HRESULT STDMETHODCALLTYPE GetLowerVolts(double* volts) override;
    HRESULT STDMETHODCALLTYPE SetUpperVolts(double volts) override;
    HRESULT STDMETHODCALLTYPE GetUpperVolts(double* volts) override;
    HRESULT STDMETHODCALLTYPE GetState(LONG* state) override;
    HRESULT STDMETHODCALLTYPE GetHoldFlag(SHORT* hold) override;

protected:
    bool Offers(REFIID iid) override;

private:
    std::function<ULONGLONG()> now_;
    std::function<void(const char*, const std::string&)> report_;
    std::map<LONG, std::unique_ptr<SimulatedPod>> pods_;
    std::unique_ptr<SimulatedStimulator> stimulator_;
};
